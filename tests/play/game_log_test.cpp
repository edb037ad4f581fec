// The game log's burst count of the tap penalty, and what a save makes of a game's finds
// against the scene's earlier ones.
#include "play/game_log.h"
#include "core/player/level_states.h"
#include "engine/testing/cases.h"
#include "play/game_state.h"
#include "play/scr.h"
#include "play/sprite_manager.h"
#include "tests/play/play_test_level.h"
#include "tests/support/recording_db_access.h"

#include <gtest/gtest.h>

#include <vector>

namespace playtest {
namespace {

// These tests drive a GameLog directly, without a running play scene: they feed it misses and
// finds by hand, then look at its penalty fields or at the writes that SaveGameDetails sends to a
// recording database. The save tests also fill the class-wide state it works with, namely
// scr::level and the user's level scores, before the log is given its level. Saved results are
// checked on both sides, in the database records and in the level states kept in memory. Since
// that state is class-wide, the fixture resets scr around each test.
class GameLogTest : public PlayTest {
  protected:
    // The base set-up comes first; the class-wide fields are then cleared so that no level from an
    // earlier test is seen.
    void SetUp() override {
        PlayTest::SetUp();
        scr::ResetClassState();
        SpriteManager::ResetClassState();
    }
    // Lets go of scr::level, which some tests fill, before the base fixture is taken down.
    void TearDown() override {
        scr::ResetClassState();
        PlayTest::TearDown();
    }
};

struct BurstCase {
    const char* name;
    std::vector<float> misses;  // game times, in order; the last is the one just made
    float findAt;               // -1: no find
    bool locked;
};

class Bursts : public GameLogTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(Bursts, LockWhenTheBurstIsFull) {
    const BurstCase& c = GetParam();
    GameLog gl;
    // A negative findAt means no find, so the step counts as done from the start.
    bool findDone = c.findAt < 0;
    for (float t : c.misses) {
        // Applies the find once, just before the first miss later than it. With findAt 21.2 that
        // is the miss at 21.5, leaving only 21.5, 22 and 22.5 after the find, too few to lock.
        if (!findDone && t > c.findAt) {
            gl.PlayerTapPenaliseEndTime[0] = c.findAt;  // what a find does to the window
            findDone = true;
        }
        gl.AddGameClickMissedEvent(-1, t, 0, 0, 0, 0, false, false, nullptr, 0, 0);
        if (gl.PlayerTapPenalise[0])
            break;
    }
    EXPECT_EQ(gl.PlayerTapPenalise[0], c.locked);
    if (c.locked) {
        // The lock lasts 2 s from the miss that caused it, and that has to be the last one listed.
        // For misses up to 12.5 the end is 14.5; a lock one miss too early, at 12, would give 14
        // and fail here.
        EXPECT_FLOAT_EQ(gl.PlayerTapPenaliseEndTime[0], c.misses.back() + 2);
        EXPECT_EQ(gl.PlayerTapPenCount[0], 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    TapPenalty, Bursts,
    ::testing::Values(
        BurstCase{"FiveFirstMissesOfTheLevel", {10, 10.5f, 11, 11.5f, 12}, -1, false},
        BurstCase{"TheSixthLocks", {10, 10.5f, 11, 11.5f, 12, 12.5f}, -1, true},
        BurstCase{"SpreadOverMoreThanTheWindow", {10, 11, 12, 13, 14, 15, 16}, -1, false},
        BurstCase{"AFindBeforeTheBurst", {19, 20.5f, 21, 21.5f, 22, 22.5f}, 20, true},
        BurstCase{"AFindInsideTheBurst", {19, 20.5f, 21, 21.5f, 22, 22.5f}, 21.2f, false},
        // A level resumed after 100 s of earlier play: the same rule on game time.
        BurstCase{"AfterEarlierPlay", {100, 100.5f, 101, 101.5f, 102, 102.5f}, -1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The sixth miss, at 12.5, locks until 14.5. The one at 13 falls inside the lock: it is still
// logged, but under tracker number -2, and it neither counts as a second penalty nor moves the end
// to 15.
TEST_F(GameLogTest, OneLockPerBurstAndNoLongerLock) {
    GameLog gl;
    for (float t : {10.f, 10.5f, 11.f, 11.5f, 12.f, 12.5f})
        gl.AddGameClickMissedEvent(-1, t, 0, 0, 0, 0, false, false, nullptr, 0, 0);
    ASSERT_TRUE(gl.PlayerTapPenalise[0]);
    gl.AddGameClickMissedEvent(-1, 13.f, 0, 0, 0, 0, false, false, nullptr, 0, 0);
    EXPECT_EQ(gl.PlayerMissClicksTrackers[0].back().trackerno, -2) << "made while locked";
    EXPECT_EQ(gl.PlayerTapPenCount[0], 1);
    EXPECT_FLOAT_EQ(gl.PlayerTapPenaliseEndTime[0], 14.5f);
}

TEST_F(GameLogTest, ASaveRecordsOnlyTheFindsNewToTheScene) {
    RecordingDbAccess db;
    db.Register();
    db.answers.DBConnected = db.answers.DBAvailable = true;
    levelobj level =
        HLevel(100, {Still(1, 100, 100, 100), Still(2, 200, 100, 100), Still(3, 300, 100, 100),
                     Still(4, 400, 100, 100), Still(5, 500, 100, 100), Still(6, 600, 100, 100),
                     Still(7, 700, 100, 100)});
    level.scenecode = "TEST";
    level.ProcessJSONLevel();
    // The shared level is a copy, so it has to be made after the scene code is set and the level
    // processed.
    scr::level = std::make_shared<levelobj>(level);
    App::UserLevelScores = std::make_shared<LevelStates>();
    LevelState scene("TEST", "Scene");
    // Trackers 5 and 7 were found in earlier games. This game finds 3 and 5, so only 3 is new.
    scene.FoundTrackers = "5,7";
    // Indexed by tracker number: slot 0 belongs to the scene-motion tracker and holds -1, slots 1
    // to 7 hold 10 points each.
    scene.MaxTrackerPoints = std::vector<int>{-1, 10, 10, 10, 10, 10, 10, 10};
    App::UserLevelScores->Add("TEST", scene);
    App::CurrUserData = std::make_shared<UserData>();
    App::CurrLevelPoints = 10;

    GameLog gl;
    gl.SetLevel(scr::level);
    // A find is kept in three places, the count, the found event and the list of found trackers,
    // and the test has to fill them all itself.
    for (int id : {3, 5}) {
        gl.FoundTrackerCount += 1;
        gl.TFEL.CreateTrackerFoundEvent(*scr::level, TrackerFind{.TrackerNo = id});
        gl.FoundTrackersGCE.push_back({id, 1, 0, 0, 0, false});
    }
    gl.SaveGameDetails(false, nullptr, nullptr);

    const auto games = db.WritesTo("PlayedGames");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].Object["NewFoundTrackers"], "3");
    // The new find goes behind the earlier ones, whose order is kept; the list is not sorted.
    EXPECT_EQ(games[0].Object["SceneFoundTrackers"], "5,7,3");
    EXPECT_EQ(games[0].Object["FoundTrackers"], "3,5");
    // The save drops the event of tracker 5 from the log, leaving one of the two.
    ASSERT_EQ(gl.TFEL.TrackerFoundEventsArr.size(), 1u);
    EXPECT_EQ(gl.TFEL.TrackerFoundEventsArr[0].TrackerNo, 3);
    // The order counts over the whole scene, not this game: two earlier finds make tracker 3 the
    // third.
    EXPECT_EQ(gl.TFEL.TrackerFoundEventsArr[0].OrderFound, 3);
    // Only the new find earns points.
    EXPECT_EQ(App::UserLevelScores->Item("TEST")->Points, 10);

    // The same game on a level that records no found events: the same played game, no events.
    db.Clear();
    scr::level->DontRecordFoundTrackers = true;
    GameLog quiet;
    quiet.SetLevel(scr::level);
    // Tracker 4 is new to the scene, so if no event is written, that is due to the level's flag
    // and not to a lack of new finds.
    quiet.FoundTrackersGCE.push_back({4, 1, 0, 0, 0, false});
    quiet.TFEL.CreateTrackerFoundEvent(*scr::level, TrackerFind{.TrackerNo = 4});
    quiet.SaveGameDetails(false, nullptr, nullptr);
    EXPECT_EQ(db.WritesTo("PlayedGames").size(), 1u);
    // Event writes are a separate operation, so every recorded call is looked at, not just those
    // to PlayedGames.
    for (const auto& c : db.Calls())
        EXPECT_NE(c.Op, "SaveTrackerFoundEvents");
}

// A level finished at 5.5 s and saved at 8.0 s (the well-done screen in between): the level
// and scene states count the play up to the finish, the played-game record up to the save.
struct FinishedSaveCase {
    const char* name;
    float earlierPlay;  // -1: no states yet; else an unfinished attempt of that many seconds
    float toFinish;     // PlayTimeToFinish and TotalPlayTime of both states
};

class FinishedSaves : public GameLogTest, public ::testing::WithParamInterface<FinishedSaveCase> {};

TEST_P(FinishedSaves, ACompletedLevelsStatesCountThePlayUpToItsFinish) {
    const FinishedSaveCase& c = GetParam();
    RecordingDbAccess db;
    db.Register();
    db.answers.DBConnected = db.answers.DBAvailable = true;
    levelobj level = HLevel(100, {Still(1, 100, 100, 100)});
    level.scenecode = "TEST";
    level.ProcessJSONLevel();
    scr::level = std::make_shared<levelobj>(level);
    App::UserLevelScores = std::make_shared<LevelStates>();
    // Gives both the scene and the level an earlier state with play time but no completion. In the
    // first-play case neither exists and the save has to create them.
    if (c.earlierPlay >= 0)
        for (const auto& [code, type] : {std::pair<std::string, std::string>{"TEST", "Scene"},
                                         {level.FullLevelCode(), "Level"}}) {
            LevelState earlier(code, type);
            earlier.TotalPlayTime = c.earlierPlay;
            earlier.TimesPlayed = 1;
            App::UserLevelScores->Add(code, earlier);
        }
    App::CurrUserData = std::make_shared<UserData>();

    GameLog gl;
    gl.SetLevel(scr::level);
    // Read once, so that start and finish lie exactly 5.5 s apart: 8.0 s ago and 2.5 s ago.
    const auto now = engine::Clock::Now();
    gl.starttime = now - std::chrono::milliseconds(8000);
    gl.finishtime = now - std::chrono::milliseconds(2500);
    gl.finished = gl.FinishEvent = true;
    gl.FoundTrackerCount = 1;
    gl.FoundTrackersGCE.push_back({1, 5.5f, 0, 0, 0, false});
    gl.SaveGameDetails(false, nullptr, nullptr);

    for (const std::string& code : {std::string("TEST"), level.FullLevelCode()}) {
        const LevelState* st = App::UserLevelScores->Item(code);
        ASSERT_NE(st, nullptr) << c.name << " " << code;
        EXPECT_TRUE(st->Completed) << c.name << " " << code;
        // With 10 s of earlier play this is 10 + 5.5 = 15.5; counting up to the save would give
        // 18. The tolerance covers the time that passes between reading the clock above and the
        // save.
        EXPECT_NEAR(st->PlayTimeToFinish, c.toFinish, 0.05) << c.name << " " << code;
        EXPECT_NEAR(st->TotalPlayTime, c.toFinish, 0.05) << c.name << " " << code;
    }
    const auto games = db.WritesTo("PlayedGames");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_NEAR(games[0].Object["PlayTime"].get<float>(), 8.0, 0.05) << c.name;
}

INSTANTIATE_TEST_SUITE_P(GameLog, FinishedSaves,
                         ::testing::Values(FinishedSaveCase{"first play", -1, 5.5f},
                                           FinishedSaveCase{"after an unfinished attempt", 10,
                                                            15.5f}),
                         engine::testing::CaseName());

TEST_F(GameLogTest, ALogWithoutALevelOfItsOwnWritesNoLevelStates) {
    RecordingDbAccess db;
    db.Register();
    db.answers.DBConnected = db.answers.DBAvailable = true;
    // A level left in the class-wide field, which the log must not take for its own.
    scr::level = std::make_shared<levelobj>(HLevel(100, {Still(1, 100, 100, 100)}));
    scr::level->scenecode = "STALE";
    App::UserLevelScores = std::make_shared<LevelStates>();
    GameLog grid;  // the video-grid game's log: no level set
    grid.SaveGameDetails(false, nullptr, nullptr);
    EXPECT_EQ(db.WritesTo("PlayedGames").size(), 1u);
    EXPECT_TRUE(db.WritesTo("LevelStates").empty());
    EXPECT_EQ(App::UserLevelScores->Item("STALE"), nullptr);
    // Adds up the games over all calls, as the totals may arrive in several; a call without that
    // key counts as 0.
    int games = 0;
    for (const auto& c : db.Calls())
        if (c.Op == "IncrementUserDataTotals")
            games += c.Object.value("TotalGamesPlayed", 0);
    EXPECT_EQ(games, 1);
}

}  // namespace
}  // namespace playtest
