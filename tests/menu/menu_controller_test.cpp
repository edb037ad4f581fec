/*
 * Runs the whole menu scene and checks what its controller does around start-up, redraw and exit:
 * which runs save timers, when the screen may sleep, how a redraw event rebuilds the grid and how
 * a quit request is taken over. Much of the input is static state on App and MainMenu, so a test
 * sets it before loading the scene that reads it. Time-dependent checks step the harness clock to
 * just before and just after a limit.
 */
#include "core/app/event_manager.h"
#include "core/app/main_menu.h"
#include "core/services/services.h"
#include "engine/core/application.h"
#include "engine/core/device.h"
#include "menu_scene_env.h"
#include "tests/support/recording_db_access.h"

#include <ostream>

namespace {

using namespace menu_test;

// One row of the timer rules: three inputs and whether a record is expected. In the last row
// backFromGame wins although it is a first run.
struct TimerCase {
    const char* name;
    bool firstRun;
    bool backFromGame;
    bool justFirstRun;
    bool saved;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.name;
}

const TimerCase kTimers[] = {
    {"a first run saves the start-up timers", true, false, true, true},
    {"a later run does not when only first runs save", false, false, true, false},
    {"a later run does when every run saves", false, false, false, true},
    {"a return from a game never does", true, true, false, false},
};

class MenuTimers : public MenuSceneTest, public ::testing::WithParamInterface<TimerCase> {
  protected:
    RecordingDbAccess db;
    // The base constructor has already reset the menu state, so the code lists set here are still
    // in place when the test opens the menu.
    MenuTimers() {
        db.Register();
        App::CSI->RTSSaveALLCodeList = {"STARTUP"};
        App::CSI->RTSSaveCodeList = {"GAMELOAD", "SETUP"};
    }
};

TEST_P(MenuTimers, StartUpTimersAreSavedByTheRules) {
    const TimerCase& c = GetParam();
    App::IsFirstRun = c.firstRun;
    App::CSI->RTSSaveALLJustFirstRun = c.justFirstRun;
    MainMenu::GoneToPlayGame = c.backFromGame;
    UseLevels({"A"});
    ASSERT_TRUE(OpenMenu());
    EXPECT_EQ(!db.WritesTo("RecordTimeSpan").empty(), c.saved);
}

INSTANTIATE_TEST_SUITE_P(Table, MenuTimers, ::testing::ValuesIn(kTimers));

TEST_F(MenuSceneTest, TheScreenStaysAwakeWhileTheMenuStartsAndMaySleepAfterItsDelay) {
    UseLevels({"A"});
    // A start value other than -1, so the -1 read after one frame must have been set by the menu.
    engine::Screen::SetSleepTimeout(60);
    ASSERT_TRUE(LoadMenu());
    h.RunFrames(1);
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1) << "never sleeps while the menu starts";
    ASSERT_TRUE(h.RunUntilWorkDone([this] { return Running(); }));
    ASSERT_TRUE(MainMenu::instance) << "the menu scene brings the kept flags object";
    // 29 s and then 2 s more fall on either side of the 30 s limit.
    h.RunFor(29);
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1) << "the first start waits 30 s";
    h.RunFor(2);
    EXPECT_EQ(engine::Screen::sleepTimeout(), App::CSI->InitScreensleepTimeout);

    // Back from a game: awake again, and the later delay is 15 s.
    MainMenu::GoneToPlayGame = true;
    ASSERT_TRUE(LoadMenu());
    ASSERT_TRUE(h.RunUntilWorkDone([this] { return Running(); }));
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
    // 14 s and then 2 s more straddle the shorter delay of 15 s.
    h.RunFor(14);
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
    h.RunFor(2);
    EXPECT_EQ(engine::Screen::sleepTimeout(), App::CSI->InitScreensleepTimeout);

    // A level started before the delay ends keeps the screen awake.
    MainMenu::GoneToPlayGame = true;
    ASSERT_TRUE(LoadMenu());
    ASSERT_TRUE(h.RunUntilWorkDone([this] { return Running(); }));
    MainMenu::InGame = true;
    // 20 s is well past the 15 s delay, so the timeout would have changed by now had InGame not
    // been set.
    h.RunFor(20);
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
    MainMenu::InGame = false;
    engine::Screen::SetSleepTimeout(-2);
}

TEST_F(MenuSceneTest, ARedrawInTheRunningMenuRebuildsAndFinishesAgain) {
    UseLevels({"A", "B"});
    ASSERT_TRUE(OpenMenu());
    // The setting shows one level fewer; the grid is rebuilt from the event alone.
    App::MS->CurrentMenuList()->MenuListItems->back()->orientation = "P";
    EventManager::TriggerEvent(EventManager::REDRAWGRID);
    // Read before any frame runs, so the event handler itself must move the state back.
    EXPECT_EQ(menu->pInitialised, ZMProgressStatus::SetupScreenForDisplay);
    ASSERT_TRUE(
        h.RunUntilWorkDone([this] { return menu->pInitialised == ZMProgressStatus::RunningMenu; }));
    EXPECT_EQ(IndexOf("B-1"), -1);
    EXPECT_GE(IndexOf("A-1"), 0);
}

TEST_F(MenuSceneTest, TheEnginesQuitRequestBecomesTheMenusExit) {
    int endAdverts = 0;
    App::signInServices().ShowEndVideo = [&](std::function<void()> closed) {
        ++endAdverts;
        closed();
    };
    UseLevels({"A"});
    ASSERT_TRUE(OpenMenu());
    engine::Application::Quit(0);
    EXPECT_TRUE(App::ExitingApplication);
    EXPECT_EQ(endAdverts, 1);
    EXPECT_FALSE(engine::Application::isQuitting()) << "the first request is refused";
    engine::Application::Quit(0);
    EXPECT_EQ(endAdverts, 1) << "a second request does not start a second exit";
    // The hook captures the local counter by reference and must not outlive this test.
    App::signInServices().ShowEndVideo = nullptr;
}

}  // namespace
