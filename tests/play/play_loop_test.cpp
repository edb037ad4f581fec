// The play loop: frame numbers, loops and skips, the game types' ends, the success with the
// chain to the next level, leaving with each exit status, the back key, the application's
// pause (a mid-game save, counted once) and quit.
#include "play_scene_test_env.h"

#include "core/menu_system/menu_system_item.h"
#include "core/menu_system/menu_system_list.h"
#include "core/player/level_states.h"
#include "core/transitions/iris_transition.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "engine/ui/testing.h"

#include <nlohmann/json.hpp>

namespace {

using namespace playscene;
namespace uit = engine::ui::testing;

// The level is in place before a test body starts, Play brings it to the playing state, and the
// tests then drive the game through its log, its video or the input while running frames.
class PlayLoop : public PlaySceneTest {
  protected:
    PlayLoop() {
        UseLocal();
        PutLevel(localRoot, 1);
    }
    // The fixture level playing from the local folder with these play settings.
    void Play(PlaySettings ps = PlaySettings(true)) {
        StartGame(ps);
        ASSERT_TRUE(Playing());
        // The shared pointer keeps this game's log readable after App::GL moves on to the next
        // level's log.
        log_ = App::GL;
    }
    // The key goes down in one frame and up in the next, so each call takes two frames and a
    // second call is a press of its own.
    void PressBack() {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::KeyDown;
        e.key = engine::Key::Escape;
        engine::Input::Queue(e);
        h.RunFrames(1);
        e.kind = engine::InputEvent::Kind::KeyUp;
        engine::Input::Queue(e);
        h.RunFrames(1);
    }
    // A second level of the scene, BOXES-2: the same clip and trackers.
    void AddSecondLevel() {
        auto json = nlohmann::json::parse(
            ReadAll(fs::path(ZARVO_FIXTURES_DIR) / "levels/level-BOXES-1-1.json"));
        json["levelcode"] = "BOXES-2";
        const fs::path folder = localRoot / "BOXES" / "BOXES-2";
        WriteAll(folder / "level-BOXES-2-1.json", json.dump());
        // Loaded by the program's level loading: the device's quality.
        fs::copy_file(
            LevelClip(),
            folder / ("BOXES-2-" + std::to_string(App::DeviceMaxMovieQuality()) + "-1.mp4"));
        auto list = App::MS->RetMenuList("BOXES");
        // A copy of the first level's item, since changing the listed item's code in place would
        // rename the first level too.
        auto second = std::make_shared<MenuListItem>(*App::MS->FindLevel(kCode));
        second->LevelCode = "BOXES-2";
        second->title = "More boxes";
        list->MenuListItems->push_back(second);
    }
    std::shared_ptr<GameLog> log_;
};

TEST_F(PlayLoop, FrameNumbersFromThePlayersFrame) {
    Play();
    struct Case {
        const char* what;
        float correction;
        int entry;    // the offset entry of the game's quality
        int quality;  // the game's quality code
        bool byHQ;    // high-quality codes have entries of their own
        int sceneOffset;
        std::int64_t playerFrame;
        int frame;
    };
    // The expected frame is the player's frame times the correction plus the offsets, with halves
    // going to the even number and nothing below zero: 10 x 1 + 2 = 12, 25 x 0.5 = 12.5 gives 12,
    // 27 x 0.5 = 13.5 gives 14, and 120 x 500 / 600 = 100.
    for (const Case& c : {Case{"offset entry", 1, 2, 1, false, 0, 10, 12},
                          Case{"below one is frame 0", 1, -3, 1, false, 0, 0, 0},
                          Case{"a half rounds down to even", 0.5f, 0, 1, false, 0, 25, 12},
                          Case{"a half rounds up to even", 0.5f, 0, 1, false, 0, 27, 14},
                          Case{"high quality shares its code's entry", 1, 4, 13, false, 0, 10, 14},
                          Case{"scene offset", 1, 0, 1, false, 5, 10, 15},
                          Case{"correction", 500.f / 600.f, 0, 1, false, 0, 120, 100}}) {
        App::CSI->FrameCalcOffsetArr.assign(30, 0);
        // With FrameCalcOffsetByHQ off, codes above ten share the entry of the code ten lower, so
        // quality 13 uses entry 3.
        App::CSI->FrameCalcOffsetArr[static_cast<std::size_t>(
            c.quality > 10 ? c.quality - 10 : c.quality)] = c.entry;
        App::CSI->FrameCalcOffsetByHQ = c.byHQ;
        App::CG->Moviequality = c.quality;
        controller->WebGlFrameRateCorrection = c.correction;
        controller->FrameCalcOffset = c.sceneOffset;
        EXPECT_EQ(controller->FrameFor(c.playerFrame), c.frame) << c.what;
    }
    App::CSI->UseFrameCalcOffset = false;
    // Every entry is 7, so a frame of 17 would show that the switch was ignored.
    App::CSI->FrameCalcOffsetArr.assign(30, 7);
    controller->WebGlFrameRateCorrection = 1;
    controller->FrameCalcOffset = 0;
    EXPECT_EQ(controller->FrameFor(10), 10) << "offsets switched off";
}

TEST_F(PlayLoop, LoopsAndSkipsAreCounted) {
    Play();
    ASSERT_TRUE(h.RunUntil([&] { return controller->CurrentFrameNo >= 20; }, 10));
    const int skips = log_->TotalMissedFrames;
    controller->GVP->SetFrame(controller->CurrentFrameNo + 4);
    h.RunFrames(2);
    EXPECT_EQ(log_->TotalMissedFrames, skips + 1) << "one per skip, not per frame skipped";
    ASSERT_TRUE(h.RunUntil([&] { return controller->VidLoopCount == 1; }, 10));
    EXPECT_EQ(log_->TotalFrames, 150);
    EXPECT_LT(controller->CurrentFrameNo, 5);
}

// GameType 1 ends on time, with GameTypeVal as its length in seconds. No difference is found, so
// the clock alone must set FinishEvent.
TEST_F(PlayLoop, ATimedGameEndsWhenItsTimeIsUpWithDifferencesLeft) {
    PlaySettings ps(true);
    ps.GameType = 1;
    ps.GameTypeVal = 3;
    Play(ps);
    auto* time = uit::Find("GameTimeText")->GetComponent<engine::ui::Label>();
    h.RunFor(1.1);
    EXPECT_EQ(time->text, "0:02") << "counts down from 3";
    // Subtracting the seconds already played gives the moment the game clock began, so the 1.1 s
    // run above counts towards the three seconds.
    const double start = engine::Time::time() - log_->CurrentGameSeconds();
    ASSERT_TRUE(h.RunUntil([&] { return log_->FinishEvent; }, 10));
    EXPECT_NEAR(engine::Time::time() - start, 3.0, 0.1);
    EXPECT_TRUE(log_->finished);
    EXPECT_NEAR(log_->finaltime, 3.0, 0.1);
    EXPECT_EQ(log_->FoundTrackerCount, 0);
    // After LevelSuccessExitTime the level is left for the menu, saved once.
    ASSERT_TRUE(InMenu(App::CSI->LevelSuccessExitTime + 2));
    EXPECT_EQ(App::LastGameExitStatus, GMExitStatus::LevelFinished);
    EXPECT_EQ(log_->SaveCount(), 1);
}

TEST_F(PlayLoop, AFindCountGameEndsWhenOnePlayerReachesTheCountWithoutBonuses) {
    PlaySettings ps(true);
    ps.GameType = 2;
    ps.GameTypeVal = 2;
    ps.TwoPlayer = true;
    Play(ps);
    // Together the players have two finds, the target, yet the game must go on: the count is held
    // against each player alone.
    log_->PlayerFoundTrackerCount = {1, 1};
    log_->PlayerBonusTrackerCount = {3, 3};
    h.RunFor(1);
    EXPECT_FALSE(log_->finished) << "bonus finds do not count";
    log_->PlayerFoundTrackerCount[1] = 2;
    h.RunFor(0.2);
    EXPECT_TRUE(log_->FinishEvent);
}

TEST_F(PlayLoop, ANormalGameEndsWhenItsLogIsFinished) {
    Play();
    h.RunFor(1);
    EXPECT_FALSE(log_->FinishEvent);
    // Finishing takes two flags: finished says the log is complete, and the play loop answers it
    // within a frame with FinishEvent, the final time and the message.
    log_->finished = true;
    h.RunFrames(1);
    EXPECT_TRUE(log_->FinishEvent);
    EXPECT_GT(log_->finaltime, 0.9f);
    EXPECT_EQ(uit::Find("WellDoneText")->GetComponent<engine::ui::Label>()->text, "Well Done!!");
}

TEST_F(PlayLoop, ASuccessChainsToTheNextLevelInTheSameScene) {
    AddSecondLevel();
    PlaySettings ps(true);
    ps.NextLevelCodeList = {"BOXES-2"};
    Play(ps);
    log_->finished = true;
    // The save, the new App::CG and the new log must all come within this one frame. The loaded
    // level in scr::level may follow later, hence the wait on its levelcode.
    h.RunFrames(1);
    EXPECT_EQ(log_->SaveCount(), 1) << "saved before the next level loads";
    ASSERT_TRUE(App::CG);
    EXPECT_EQ(App::CG->LevelCode, "BOXES-2");
    EXPECT_NE(App::GL, log_) << "a new game log for the next level";
    // Kept to compare addresses: finding the same scr afterwards shows that the scene was not
    // loaded anew.
    scr* first = controller;
    ASSERT_TRUE(h.RunUntil([&] { return scr::level->levelcode == "BOXES-2"; }, 10));
    EXPECT_TRUE(Playing());
    EXPECT_EQ(engine::FindFirst<scr>(), first) << "the same scene";
    // The iris closed over the finished level opens on the next one.
    ASSERT_TRUE(IrisTransition::instance);
    EXPECT_TRUE(
        h.RunUntil([] { return IrisTransition::instance->CurrStatus == UIEStatus::Open; }, 3));
    EXPECT_EQ(log_->SaveCount(), 1);
    EXPECT_TRUE(engine::Scenes::IsLoaded(kMainGameSceneName));
}

TEST_F(PlayLoop, ASuccessWhoseNextLevelIsMissingStaysAndIsSavedOnce) {
    PlaySettings ps(true);
    // A next level that cannot be found neither chains nor returns to the menu, so leaving is up
    // to the back key, and the exit status is LevelFinished rather than ExitEarly because the game
    // had already ended.
    ps.NextLevelCodeList = {"NOPE-1"};
    Play(ps);
    log_->finished = true;
    h.RunFor(10);
    EXPECT_FALSE(InMenu(0.1)) << "the finished level stays on screen";
    EXPECT_EQ(log_->SaveCount(), 1);
    PressBack();
    ASSERT_TRUE(InMenu());
    EXPECT_EQ(log_->SaveCount(), 1) << "leaving does not save the played game again";
    EXPECT_EQ(App::LastGameExitStatus, GMExitStatus::LevelFinished);
}

TEST_F(PlayLoop, TheBackKeyLeavesALevelEarly) {
    Play();
    h.RunFor(2);
    PressBack();
    PressBack();  // a second back key while leaving starts nothing more
    ASSERT_TRUE(InMenu());
    EXPECT_EQ(App::LastGameExitStatus, GMExitStatus::ExitEarly);
    EXPECT_EQ(log_->SaveCount(), 1);
    EXPECT_TRUE(Errors("Level Start Error").empty());
}

// Both ways out are taken while the level load hangs, so nothing was played: each must leave one
// start error and no played game.
TEST_F(PlayLoop, LeavingWhileLoadingWritesTheStartErrorInstead) {
    struct Case {
        const char* what;
        bool early;  // the scene's load-exit control, else the back key
        GMExitStatus status;
        const char* type;
        const char* tail;
    };
    for (const Case& c :
         {Case{"load exit", true, GMExitStatus::UserLoadCanceled, "User Cancel",
               "s     -   BOXES-1"},
          Case{"back key", false, GMExitStatus::ExitEarly, "Timeout", "s    - BOXES-1"}}) {
        SCOPED_TRACE(c.what);
        // Clears the earlier round's records, so the single record expected below belongs to this
        // round.
        db.Clear();
        StartLoadThatHangs();
        ASSERT_EQ(controller->Initialised, GMProgressStatus::WaitingforLoadLevel);
        if (c.early)
            controller->SceneLoadExit();
        else
            PressBack();
        ASSERT_TRUE(InMenu());
        store->SetHang(false);
        EXPECT_EQ(App::LastGameExitStatus, c.status);
        const auto records = Errors("Level Start Error");
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].Object["EventType"], c.type);
        EXPECT_TRUE(std::string(records[0].Object["EventDesc"]).ends_with(c.tail))
            << records[0].Object["EventDesc"];
        EXPECT_TRUE(db.WritesTo("PlayedGames").empty());
        EXPECT_EQ(App::GL->SaveCount(), 0);
    }
}

TEST_F(PlayLoop, MidGameSavesCountTheLevelOnce) {
    Play();
    h.RunFor(10);
    // These are running totals, 3 now and 5 later. A save must add only what is new since the last
    // one, so the player's total ends at 3 + 2 = 5; adding the whole count at each of the three
    // saves would give 3 + 5 + 5 = 13.
    log_->PlayerMissClicksTrackers[0].resize(3);
    log_->PlayerTapPenCount[0] = 1;
    engine::Application::SetPaused(true);
    h.RunFrames(1);
    engine::Application::SetPaused(false);
    EXPECT_EQ(log_->MidGameSaveCount(), 1);
    EXPECT_EQ(App::CurrUserData->TotalGamesPlayed, 1);
    h.RunFor(10);
    log_->PlayerMissClicksTrackers[0].resize(5);
    engine::Application::SetPaused(true);
    h.RunFrames(1);
    engine::Application::SetPaused(false);
    EXPECT_EQ(log_->MidGameSaveCount(), 2) << "still within the first games";
    h.RunFor(10);
    // Measured from the log's start to just before leaving, about 30 s. Adding the full time at
    // each save would give about 10 + 20 + 30 = 60 s instead.
    const double played =
        std::chrono::duration<double>(engine::Clock::Now() - log_->starttime).count();
    PressBack();
    ASSERT_TRUE(InMenu());
    // Two mid-game saves and the one on leaving.
    EXPECT_EQ(log_->SaveCount(), 3);
    const UserData& totals = *App::CurrUserData;
    EXPECT_EQ(totals.TotalGamesPlayed, 1);
    EXPECT_EQ(totals.TotalMissedClicks, 5);
    EXPECT_EQ(totals.TotalNoTapPen, 1);
    EXPECT_NEAR(totals.TotalPlayTime, played, 0.5) << "each second of play counted once";
    // The level's and the scene's states rise once too.
    for (const char* code : {"BOXES", "BOXES-1-A"}) {
        SCOPED_TRACE(code);
        const LevelState* st = App::UserLevelScores->Item(code);
        ASSERT_NE(st, nullptr);
        EXPECT_EQ(st->TimesPlayed, 1);
        EXPECT_EQ(st->TotalMissedClicks, 5);
        EXPECT_EQ(st->TotalNoTapPen, 1);
        EXPECT_NEAR(st->TotalPlayTime, played, 0.5);
    }
}

TEST_F(PlayLoop, NoMidGameSaveOnceThePlayerHasPlayedEnoughGames) {
    // The count is already at the limit before play starts, and that is enough to stop mid-game
    // saves: the limit itself is excluded.
    App::CurrUserData->TotalGamesPlayed = App::CSI->SaveMidGameDetailsGameCount;
    Play();
    engine::Application::SetPaused(true);
    h.RunFrames(1);
    engine::Application::SetPaused(false);
    EXPECT_EQ(log_->SaveCount(), 0);
}

TEST_F(PlayLoop, QuittingSavesOnceAndThenCloses) {
    Play();
    h.RunFor(1);
    engine::Application::Quit();
    EXPECT_FALSE(engine::Application::isQuitting()) << "refused until the details are saved";
    EXPECT_EQ(log_->SaveCount(), 1);
    engine::Application::Quit();  // a second quit while the exit routine runs
    EXPECT_FALSE(engine::Application::isQuitting());
    EXPECT_EQ(log_->SaveCount(), 1);
    // The exit routine ends in App::CloseGame, whose quit goes through.
    EXPECT_FALSE(h.RunUntil([] { return false; }, 30)) << "the program quit on the way";
    EXPECT_TRUE(engine::Application::isQuitting());
    EXPECT_EQ(log_->SaveCount(), 1);
    EXPECT_FALSE(engine::Scenes::IsLoaded(kMenuScene));
    // Quitting is state of the whole process, not of the fixture, so it is cleared for the tests
    // that follow.
    engine::Application::Reset();
}

}  // namespace

namespace {

// Runs the same level in test mode. These tests call StartGame themselves and wait for the status
// or flag of their run type, where Play would wait for ordinary play.
class PlayTestRun : public PlayLoop {
  protected:
    void SetUp() override { App::TestMode = true; }
};

TEST_F(PlayTestRun, AVideoRunEndsAtItsSecondLoopEnd) {
    App::TestType = enumTestType::VidRun;
    StartGame();
    ASSERT_TRUE(RunUntilStatus(GMProgressStatus::PlayTest, 60));
    // Nothing here asks to leave: the return to the menu within 20 s must come from the run
    // itself, and it must write no played game.
    ASSERT_TRUE(InMenu(20));
    EXPECT_EQ(engine::FindFirst<scr>(), nullptr) << "the scene is gone";
    EXPECT_EQ(App::LastGameExitStatus, GMExitStatus::TestFinished);
    EXPECT_TRUE(db.WritesTo("PlayedGames").empty());
}

TEST_F(PlayTestRun, ARunLeftBeforeItsEndIsCanceled) {
    App::TestType = enumTestType::VidRun;
    StartGame();
    ASSERT_TRUE(RunUntilStatus(GMProgressStatus::PlayTest, 60));
    h.RunFor(2);
    // The same kind of run, left after two seconds, must report TestCanceled instead of
    // TestFinished.
    controller->ExitApp(false);
    ASSERT_TRUE(InMenu());
    EXPECT_EQ(App::LastGameExitStatus, GMExitStatus::TestCanceled);
}

TEST_F(PlayTestRun, AStressRunSucceedsAtOnce) {
    App::TestType = enumTestType::Stress;
    StartGame();
    // A reference and not a copy, because App::GL may be empty or replaced while the level loads;
    // the wait tests it for null before reading the flag.
    auto& log = App::GL;
    ASSERT_TRUE(h.RunUntil([&] { return log && log->FinishEvent; }, 60));
    EXPECT_TRUE(log->finished);
    EXPECT_LT(log->finaltime, 0.1f) << "the success takes the game time";
    ASSERT_TRUE(InMenu(App::CSI->LevelSuccessExitTime + 2));
}

}  // namespace
