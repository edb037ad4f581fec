// The play scene played by taps: presses on the tap surface become taps, taps find the
// moving differences on either half or miss, bursts of misses lock tapping, the level
// completes and its records are written.
#include "play/chg_sprite_transform.h"
#include "play/miss_sprite.h"
#include "play/sprite_manager.h"
#include "play/success_sprite.h"
#include "play/test_complete_level.h"
#include "play/track_click.h"
#include "tests/play/play_taps_test_env.h"

#include <cmath>

namespace playscene {
namespace {

// A whole one-player game in a fixed order: find 1, bonus 2, a repeat tap, two misses, find 3. The
// record checks below depend on that order, so moving a tap changes the expected numbers.
TEST_F(PlayTaps, ALevelPlayedByTapsCompletesAndWritesItsRecords) {
    StartLevel();
    TapDifference(1, 0);
    EXPECT_EQ(Log().FoundTrackerCount, 1);
    // A find made on one half shows the marker on both.
    for (int half : {0, 1})
        EXPECT_TRUE(SpriteManager::Found(1, half)->object()->activeSelf()) << half;
    EXPECT_FALSE(SpriteManager::Found(3, 0)->object()->activeSelf());
    // The bonus on the second half: counted under player 1 in one-player play.
    TapDifference(2, 1);
    EXPECT_EQ(Log().FoundBonusCount, 1);
    EXPECT_EQ(Log().PlayerBonusTrackerCount[1], 1);
    // A tap on a difference already found: no miss, no second record.
    TapDifference(1, 1);
    EXPECT_TRUE(Log().PlayerMissClicksTrackers[0].empty());
    // The list holds one entry per new find, so the repeat tap leaves it at two.
    EXPECT_EQ(Log().FoundTrackersGCE.size(), 2u);
    // Two misses, then the last difference.
    TapAt(Empty());
    TapAt(Empty());
    EXPECT_EQ(Log().PlayerMissClicksTrackers[0].size(), 2u);
    EXPECT_EQ(SpriteManager::OpenMissedSpriteCount(0), 2);
    EXPECT_FALSE(Log().finished);
    TapDifference(3, 0);
    EXPECT_TRUE(Log().finished);
    // The last tap has already set finished; the frames let the scene react to it before
    // FinishEvent and the score line are checked.
    h.RunFrames(2);
    EXPECT_TRUE(Log().FinishEvent);
    auto* score = engine::FindFirst<ScoreManager>();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->MainScoretext->text, "3/3");
    // The scene goes back to the menu by itself after a win. The records are read only after that,
    // when the game has been closed.
    ASSERT_TRUE(InMenu(120));

    // The played game.
    const auto games = db.WritesTo("PlayedGames");
    ASSERT_EQ(games.size(), 1u);
    const auto& g = games[0].Object;
    EXPECT_TRUE(games[0].InsertNewDoc);
    EXPECT_EQ(g["SceneCode"], "BOXES");
    EXPECT_EQ(g["LevelCode"], "BOXES-1-A");
    EXPECT_EQ(g["FoundTrackers"], "1,2,3");
    EXPECT_EQ(g["NewFoundTrackers"], "1,2,3");
    EXPECT_EQ(g["FoundTrackersCount"], 3);
    EXPECT_EQ(g["NewFoundTrackersCount"], 3);
    // Only the two taps on empty picture count; the repeat tap on difference 1 does not. Two
    // misses are also too few for a lock, hence NoTapPen 0.
    EXPECT_EQ(g["MissedClicks"], 2);
    EXPECT_EQ(g["NoTapPen"], 0);
    EXPECT_EQ(g["Completed"], true);
    EXPECT_EQ(g["AlreadyCompleted"], false);
    EXPECT_EQ(g["FirstLevelGame"], true);
    EXPECT_EQ(g["MaxTrackers"], 3);
    EXPECT_EQ(g["MidGameSave"], false);
    EXPECT_EQ(g["IPaddress"], "ip");
    EXPECT_GT(g["PlayTime"].get<float>(), 0);

    // The found events, numbered in order, with the game's totals.
    std::vector<DbCall> events;
    // All finds of a game travel in one call that carries an array, so the calls are picked by
    // operation name and exactly one is expected.
    for (const auto& c : db.Calls())
        if (c.Op == "SaveTrackerFoundEvents")
            events.push_back(c);
    ASSERT_EQ(events.size(), 1u);
    const auto& arr = events[0].Object["TrackerFoundEventsArr"];
    ASSERT_EQ(arr.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(arr[i]["OrderFound"], i + 1);
        EXPECT_EQ(arr[i]["LevelCode"], "BOXES-1-A");
        // The total is that of the whole game, even on the first two events, which were found
        // before any miss was made.
        EXPECT_EQ(arr[i]["TotalMissClick"], 2);
    }
    EXPECT_EQ(arr[0]["TrackerNo"], 1);
    EXPECT_EQ(arr[1]["TrackerNo"], 2);
    EXPECT_EQ(arr[1]["IsBonus"], true);
    // Sections count from 0, so 1 is the second half, where the bonus was tapped.
    EXPECT_EQ(arr[1]["SectionNo"], 1);
    EXPECT_EQ(arr[2]["TrackerNo"], 3);
    // Both misses fell between the second find and this one.
    EXPECT_EQ(arr[2]["MissClick"], 2);
    EXPECT_EQ(arr[2]["CurrentMissedNo"], 2);

    // The level and scene states.
    for (const char* code : {"BOXES", "BOXES-1-A"}) {
        // The scene's state and the level's state show the same figures because this level is the
        // only one played.
        SCOPED_TRACE(code);
        const LevelState* st = State(code);
        ASSERT_NE(st, nullptr);
        EXPECT_TRUE(st->Completed);
        EXPECT_EQ(st->FoundTrackers, "1,2,3");
        EXPECT_EQ(st->TimesPlayed, 1);
        EXPECT_EQ(st->FoundTrackersCount, 3);
        EXPECT_EQ(st->TotalMissedClicks, 2);
        EXPECT_EQ(st->TimesPlayedToFinish, 1);
    }
    EXPECT_EQ(State("BOXES")->StateType, "Scene");
    bool levelSaved = false;
    // One matching write is enough, wherever it stands among the writes to "LevelStates".
    for (const auto& w : db.WritesTo("LevelStates"))
        levelSaved |= w.PathRoot == "States.BOXES-1-A";
    EXPECT_TRUE(levelSaved);
}

// Plays the level twice: the first game is left with difference 3 still open, the second starts
// from the saved state and finishes it. Earlier finds must count towards completion without being
// recorded again.
TEST_F(PlayTaps, AResumedLevelPreMarksItsEarlierFindsAndCountsThemOnce) {
    StartLevel();
    TapDifference(1, 0);
    TapDifference(2, 1);
    // Leaving early still stores the level's state, with its finds but not as completed.
    controller->HandleBackButton();
    ASSERT_TRUE(InMenu(120));
    ASSERT_NE(State("BOXES-1-A"), nullptr);
    EXPECT_FALSE(State("BOXES-1-A")->Completed);
    // Drops the first game's records, so that the counts of one below refer to the second game
    // alone.
    db.Clear();

    StartLevel();
    // No tap has been made yet in this game: both counts come from the earlier finds.
    EXPECT_EQ(Log().FoundTrackerCount, 1);
    EXPECT_EQ(Log().FoundBonusCount, 1);
    EXPECT_TRUE(scr::level->Trackers()[1].IsFound());
    // Tapping an earlier find again is a hit that records nothing.
    TapDifference(1, 0);
    EXPECT_TRUE(Log().FoundTrackersGCE.empty());
    TapDifference(3, 1);
    h.RunFrames(2);
    ASSERT_TRUE(InMenu(120));
    const auto games = db.WritesTo("PlayedGames");
    ASSERT_EQ(games.size(), 1u);
    // The new finds are listed apart from all finds: "3" against "1,2,3".
    EXPECT_EQ(games[0].Object["NewFoundTrackers"], "3");
    EXPECT_EQ(games[0].Object["FoundTrackers"], "1,2,3");
    std::vector<DbCall> events;
    for (const auto& c : db.Calls())
        if (c.Op == "SaveTrackerFoundEvents")
            events.push_back(c);
    ASSERT_EQ(events.size(), 1u);
    const auto& arr = events[0].Object["TrackerFoundEventsArr"];
    ASSERT_EQ(arr.size(), 1u);
    EXPECT_EQ(arr[0]["TrackerNo"], 3);
    // The numbering goes on from the two earlier finds, so the only event of this game is number
    // 3, not 1.
    EXPECT_EQ(arr[0]["OrderFound"], 3);
    const LevelState* st = State("BOXES-1-A");
    EXPECT_TRUE(st->Completed);
    EXPECT_EQ(st->TimesPlayed, 2);
    EXPECT_EQ(st->FoundTrackersCount, 3);
    EXPECT_EQ(st->TimesPlayedToFinish, 2);
}

// In two-player play the tapped half decides the player: half 0 is index 0, half 1 is index 1.
// Finds, misses and locks are kept per player, while the level is completed by both together.
TEST_F(PlayTaps, TwoPlayersFindOnTheirOwnHalves) {
    StartLevel(true);
    TapDifference(1, 1);
    TapDifference(3, 0);
    EXPECT_EQ(Log().PlayerFoundTrackerCount[0], 1);
    EXPECT_EQ(Log().PlayerFoundTrackerCount[1], 1);
    // Player1Sel tells who made the find, not which half the marker is on: this marker is on the
    // first half, but player 2 found it.
    EXPECT_FALSE(SpriteManager::Found(1, 0)->Player1Sel);
    EXPECT_TRUE(SpriteManager::Found(3, 0)->Player1Sel);
    // Player 2's misses lock only the second half.
    const engine::Vec2 empty2 =
        DrawObjects::ConvertHDtoScreen(HalfPointToHD(*scr::level, 1, {900, 500}));
    // Six, because the first five misses of a level do not lock and the sixth does.
    for (int i = 0; i < 6; ++i)
        TapAt(empty2);
    EXPECT_TRUE(Log().PlayerMissClicksTrackers[0].empty());
    EXPECT_EQ(Log().PlayerMissClicksTrackers[1].size(), 6u);
    EXPECT_TRUE(Log().PlayerTapPenalise[1]);
    EXPECT_FALSE(Log().PlayerTapPenalise[0]);
    // Six misses but no more markers than the ring holds: the sixth reuses the oldest.
    EXPECT_EQ(SpriteManager::OpenMissedSpriteCount(1), SpriteManager::MaxMissSpritesArrayIndex);
    TapDifference(2, 1);
    EXPECT_EQ(Log().FoundBonusCount, 0) << "player 2 is locked";
    // The same difference that the locked player could not take is found from the other half, and
    // as the last one it finishes the level.
    TapDifference(2, 0);
    EXPECT_EQ(Log().PlayerBonusTrackerCount[0], 1);
    EXPECT_TRUE(Log().finished);
    h.RunFrames(2);
    ASSERT_TRUE(InMenu(120));
    const auto games = db.WritesTo("PlayedGames");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].Object["TwoPlayer"], true);
    EXPECT_EQ(games[0].Object["Completed"], true);
}

TEST_F(PlayTaps, ABurstOfMissesLocksTappingForTheWaitAndUnlocks) {
    StartLevel();
    for (int i = 0; i < 5; ++i)
        TapAt(Empty());
    EXPECT_FALSE(Log().PlayerTapPenalise[0]) << "five misses are the first of the level";
    TapAt(Empty());
    ASSERT_TRUE(Log().PlayerTapPenalise[0]);
    EXPECT_EQ(Log().PlayerTapPenCount[0], 1);
    const float end = Log().PlayerTapPenaliseEndTime[0];
    // The lock is counted from the time of the miss that caused it and lasts 2 s.
    EXPECT_NEAR(end - Log().PlayerMissClicksTrackers[0].back().clicktime, 2.f, 1e-4);
    // Locked: a tap on a difference is a miss made while locked, and finds nothing.
    TapDifference(1, 0);
    EXPECT_EQ(Log().FoundTrackerCount, 0);
    EXPECT_EQ(Log().PlayerMissClicksTrackers[0].back().trackerno, -2);
    EXPECT_EQ(Log().PlayerTapPenCount[0], 1);
    EXPECT_FLOAT_EQ(Log().PlayerTapPenaliseEndTime[0], end) << "the lock is not extended";
    auto* score = engine::FindFirst<ScoreManager>();
    // rfind with start position 0 can only match at the beginning, so this checks the prefix and
    // leaves the dots after it free.
    EXPECT_EQ(score->MainScoretext->text.rfind("XX/XX", 0), 0u);
    // The limit of 3 s leaves room beyond the 2 s lock, and nothing but passing time ends it.
    ASSERT_TRUE(h.RunUntil([&] { return !Log().PlayerTapPenalise[0]; }, 3));
    EXPECT_GE(Log().CurrentGameSeconds(), end);
    TapDifference(1, 0);
    EXPECT_EQ(Log().FoundTrackerCount, 1);
}

// Follows one marker from its first showing to its reuse. The ring is indexed by slot, then by
// player, and its sprites are kept and reused, so the pointer taken here stays good for the whole
// test.
TEST_F(PlayTaps, MissMarkersShowWhereTappedForASecondInRingOrder) {
    StartLevel();
    const engine::Vec2 at = Empty();
    TapAt(at);
    MissSprite* first = SpriteManager::MissSpritesArray[0][0].get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->object()->activeSelf());
    const engine::Vec2 shown = engine::ui::RectOf(first->object())->anchoredPosition();
    EXPECT_NEAR(shown.x, at.x, 1.5f);
    EXPECT_NEAR(shown.y, at.y, 1.5f);
    EXPECT_EQ(first->SpriteIm->sprite, first->MaxMissSprite);
    EXPECT_TRUE(first->CST->RotateZ) << "an ordinary miss spins and shrinks";
    h.RunFor(0.8);
    EXPECT_TRUE(first->object()->activeSelf());
    // 0.8 s and 0.3 s make 1.1 s, just past the marker's second.
    h.RunFor(0.3);
    EXPECT_FALSE(first->object()->activeSelf()) << "one second on screen";

    // Five more in a burst: the ring of five wraps round to its first marker.
    for (int i = 0; i < 5; ++i)
        TapAt(at);
    // The first miss took slot 0; the next five take 1, 2, 3, 4 and 0 again, which leaves 1 as the
    // next slot.
    EXPECT_EQ(SpriteManager::PlayerMissSpritesArrayIndex[0], 1);
    EXPECT_EQ(SpriteManager::OpenMissedSpriteCount(0), SpriteManager::MaxMissSpritesArrayIndex);
    EXPECT_TRUE(first->object()->activeSelf()) << "reused, its second starts again";
    ASSERT_TRUE(Log().PlayerTapPenalise[0]);
    // A tap while locked shows the lock picture, flipping and growing.
    TapAt(at);
    // Slot 1, the next in the ring after the wrap above, now serves the tap made while locked.
    MissSprite* locked = SpriteManager::MissSpritesArray[1][0].get();
    EXPECT_EQ(locked->SpriteIm->sprite, locked->MaxDoTellSprite);
    EXPECT_TRUE(locked->CST->RotateY);
    EXPECT_FALSE(locked->CST->RotateZ);
}

TEST_F(PlayTaps, TapsThatAreNotOnThePictureOrNotInPlayDoNothing) {
    StartLevel();
    struct Case {
        const char* name;
        engine::Vec2 screen;
    };
    // The desktop screen letterboxes the 2:1 clip: margins above and below.
    const engine::Vec2 top = DrawObjects::ConvertHDtoScreen({960, -20});
    const Case cases[] = {
        {"above the picture", top},
        {"below the picture", DrawObjects::ConvertHDtoScreen({960, 560})},
        {"far outside the screen", {-1e7f, 1e9f}},
        {"not a number", {std::nanf(""), 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls the controller directly, past the tap surface, so that neither the press timing
        // nor the surface can filter the point first.
        controller->HandleButtonDown(c.screen, false, nullptr);
        EXPECT_TRUE(Log().PlayerMissClicksTrackers[0].empty());
        EXPECT_EQ(Log().FoundTrackerCount, 0);
    }
    // A thousand taps in one frame lock once and never find while locked.
    const engine::Vec2 p = ScreenOf(1, 0);
    // No frame runs in the loop, so the game clock stands still and the lock cannot expire. Misses
    // made while locked add no second penalty.
    for (int i = 0; i < 1000; ++i)
        controller->HandleButtonDown(Empty(), false, nullptr);
    controller->HandleButtonDown(p, false, nullptr);
    EXPECT_EQ(Log().PlayerTapPenCount[0], 1);
    EXPECT_EQ(Log().FoundTrackerCount, 0);
    // After the level ended, taps are ignored.
    Log().finished = true;
    // The player is still locked here, but locked taps are recorded as misses too. An unchanged
    // count therefore comes from the finished flag, not from the lock.
    const auto misses = Log().PlayerMissClicksTrackers[0].size();
    controller->HandleButtonDown(Empty(), false, nullptr);
    EXPECT_EQ(Log().PlayerMissClicksTrackers[0].size(), misses);
}

// Sends real pointer input through the tap surface. Each press is on an empty spot, so a press
// that becomes a tap shows up as one more miss.
TEST_F(PlayTaps, PressesBecomeTapsByTheirTiming) {
    StartLevel();
    struct Case {
        const char* name;
        double holdSeconds;
        bool otherControlPressed;
        bool isTap;
    };
    // The limit lies between the 0.3 s and 0.5 s holds. Only two of the four presses become taps,
    // which stays well below the number of misses that locks.
    const Case cases[] = {
        {"short press", 0, false, true},
        {"just under the long-press time", 0.3, false, true},
        {"long press", 0.5, false, false},
        {"a control pressed with it", 0, true, false},
    };
    auto* surface = engine::FindFirst<TrackClick>();
    ASSERT_NE(surface, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = Log().PlayerMissClicksTrackers[0].size();
        engine::Input::PointerDown(engine::Input::kMouse, Empty());
        h.RunFrames(1);
        h.RunFor(c.holdSeconds);
        // Must come between press and release: it is what makes an otherwise short press no tap.
        if (c.otherControlPressed)
            surface->OtherThingClicked();
        engine::Input::PointerUp(engine::Input::kMouse, Empty());
        h.RunFrames(2);
        EXPECT_EQ(Log().PlayerMissClicksTrackers[0].size(), before + (c.isTap ? 1 : 0));
        h.RunFor(0.5);
    }
}

// Lifting the second finger while the first is still down must not count. For the last finger
// either no tap or one is accepted.
TEST_F(PlayTaps, ATwoFingerTouchThatLiftsOneFingerIsNoTap) {
    StartLevel();
    const engine::Vec2 p = Empty();
    engine::Input::PointerDown(0, p);
    engine::Input::PointerDown(1, p + engine::Vec2{200, 0});
    h.RunFrames(1);
    engine::Input::PointerUp(1, p + engine::Vec2{200, 0});
    h.RunFrames(2);
    EXPECT_TRUE(Log().PlayerMissClicksTrackers[0].empty());
    engine::Input::PointerUp(0, p);
    h.RunFrames(2);
    EXPECT_LE(Log().PlayerMissClicksTrackers[0].size(), 1u) << "never counted twice";
}

TEST_F(PlayTaps, TheAutomaticCompletionTestCompletesTheLevel) {
    // Set before the level starts, because StartComplete is expected to be on as soon as the scene
    // is up.
    App::CSI->RunAutoCompleteTest = true;
    StartLevel();
    auto* test = engine::FindFirst<TestCompleteLevel>();
    ASSERT_NE(test, nullptr);
    EXPECT_TRUE(test->StartComplete);
    // No tap is sent by the test: the component has to find all three differences itself, two
    // ordinary and one bonus, within 120 s.
    ASSERT_TRUE(h.RunUntil([&] { return Log().finished; }, 120));
    EXPECT_EQ(Log().FoundTrackerCount, 2);
    EXPECT_EQ(Log().FoundBonusCount, 1);
    h.RunFrames(2);
    EXPECT_FALSE(test->StartComplete) << "the win stops it";
}

// The counterpart of the test above: the same start without the flag leaves the component in the
// scene but idle.
TEST_F(PlayTaps, TheAutomaticCompletionTestDoesNotStartByDefault) {
    StartLevel();
    EXPECT_FALSE(engine::FindFirst<TestCompleteLevel>()->StartComplete);
}

}  // namespace
}  // namespace playscene
