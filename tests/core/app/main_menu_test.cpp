/*
 * Checks that one main menu object survives scene changes and that it gives the screen its
 * configured sleep timeout back after a delay. The fixture registers a scene that creates a
 * MainMenu and one that does not, and resets the static state of App, MainMenu and the screen
 * around each test.
 */
#include "core/app/main_menu.h"

#include "core/app/app.h"
#include "engine/core/device.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"

#include <gtest/gtest.h>

namespace {

class MainMenuTest : public ::testing::Test {
  protected:
    MainMenuTest() {
        App::ResetClassState();
        MainMenu::ResetClassState();
        // The start value differs from the -1 and 120 that the tests look for, so those can only
        // come from the code under test.
        engine::Screen::SetSleepTimeout(-2);
        h.Register("Menu", [](engine::Scene&) {
            engine::Object::Create("MainMenu")->AddComponent<MainMenu>();
        });
        h.Register("Other", [](engine::Scene&) { engine::Object::Create("Nothing"); });
    }
    ~MainMenuTest() override {
        App::ResetClassState();
        MainMenu::ResetClassState();
        engine::Screen::SetSleepTimeout(-2);
    }
    engine::testing::Harness h;
};

TEST_F(MainMenuTest, TheFirstObjectIsKeptAndLaterOnesRemoveThemselves) {
    h.LoadScene("Menu");
    h.RunFrames(1);
    MainMenu* first = MainMenu::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(RTSManager::RSTDict.contains("GAMESTART"));
    h.LoadScene("Other");
    h.RunFrames(1);
    EXPECT_EQ(MainMenu::instance.get(), first) << "kept across the scene load";
    h.LoadScene("Menu");
    // The newly created second menu gets a frame in which to find the first and remove itself.
    h.RunFrames(1);
    EXPECT_EQ(MainMenu::instance.get(), first);
    EXPECT_EQ(engine::FindAll<MainMenu>().size(), 1u);
}

TEST_F(MainMenuTest, TheFirstSwitchWaitsLongerThanReturnsFromGames) {
    App::CSI->InitScreensleepTimeout = 120;
    h.LoadScene("Menu");
    h.RunFrames(1);
    MainMenu* menu = MainMenu::instance.get();
    ASSERT_NE(menu, nullptr);

    struct Case {
        const char* when;
        double wait;
    };
    for (const Case c :
         {Case{"first start", 30}, Case{"back from a game", 15}, Case{"again", 15}}) {
        MainMenu::SetSceneLoadsleepTimeout();
        EXPECT_EQ(engine::Screen::sleepTimeout(), -1) << c.when;
        menu->SwitchToSleepTimeoutSystemSettingMainMenu();
        // Looks half a second before and after the expected moment: at 29.5 s and 30.5 s for the
        // first wait, at 14.5 s and 15.5 s for the later ones.
        h.RunFor(c.wait - 0.5);
        EXPECT_EQ(engine::Screen::sleepTimeout(), -1) << c.when;
        h.RunFor(1.0);
        EXPECT_EQ(engine::Screen::sleepTimeout(), 120) << c.when;
    }
}

TEST_F(MainMenuTest, AGameStartedMeanwhileKeepsTheScreenAwake) {
    h.LoadScene("Menu");
    h.RunFrames(1);
    MainMenu::SetSceneLoadsleepTimeout();
    MainMenu::instance->SwitchToSleepTimeoutSystemSettingMainMenu();
    h.RunFor(10);
    // The flag changes 10 s into a 30 s wait. At 40 s the switch is overdue and the timeout is
    // still -1, so InGame must count when the wait ends, not just when it starts.
    MainMenu::InGame = true;
    h.RunFor(30);
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
}

}  // namespace
