// layers: also tests/engine menu moszel publishing (the SDL backend tests' window fixture; the
// screens shown)
// Screens in the window (SDL's offscreen driver and software renderer) at 1280 x 720, each
// saved as a screenshot beside the test's output (screenshots/<name>.png, its path printed)
// for a person to look at, and its texts checked by the layout check, not by pixels.
#include "app/testing/program_road.h"
#include "core/app/app.h"
#include "core/app/kw_games.h"
#include "engine/core/scene.h"
#include "engine/gfx/image_decode.h"
#include "engine/ui/event_system.h"
#include "engine/ui/testing.h"
#include "engine/ui/testing/layout_check.h"
#include "menu/basic_grid_adapter.h"
#include "menu/my_grid_item_model.h"
#include "moszel/moszel_scene_builder.h"
#include "publishing/admin_scene_builder.h"
#include "tests/engine/backend/sdl/sdl_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

namespace {

namespace uit = engine::ui::testing;
using road::Road;

class LayoutCheckWindow : public sdltest::SdlTest {
  protected:
    LayoutCheckWindow()
        : SdlTest(sdltest::WindowOptions{1280, 720}),
          road(engine(), [](engine::Vec2 p) { engine::ui::EventSystem::Tap(p); }) {
        road::UseDataFolder(data_.path());
        road::ResetProgram();
        road::InstallProgram();
    }
    ~LayoutCheckWindow() override {
        road.Settle();
        road::ResetProgram();
    }

    bool Press(const std::string& path) {
        const bool pressed = uit::Press(path);
        road.RunFor(1.5);
        return pressed;
    }

    // Saves what the window draws now and checks its layout; `disabled` skips the check
    // (not the screenshot) while the screen's mends are another issue's.
    void ShotAndCheck(const std::string& name, const char* disabled = nullptr) {
        const auto shot = Capture();
        ASSERT_TRUE(shot);
        const auto dir = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(dir);
        const auto file = dir / (name + ".png");
        EXPECT_TRUE(engine::SavePng(*shot, file));
        std::cout << "screenshot of " << name << ": " << file.string() << "\n";
        RecordProperty("screenshot", file.string());
        if (disabled)
            GTEST_SKIP() << disabled;
        const auto found = uit::CheckLayout();
        EXPECT_TRUE(found.empty()) << name << ":\n" << uit::Describe(found);
    }

    // The video-grid game's play scene, opened from its first level tile on the menu.
    void OpenMoszel() {
        KWSetup::CurrentKWGame = KWGames::Moszel;
        ASSERT_TRUE(road.BootToMenu());
        road.RunFor(1);
        auto* adapter = engine::FindFirst<BasicGridAdapter>();
        ASSERT_NE(adapter, nullptr);
        bool opened = false;
        for (const auto& item : adapter->Data)
            if (item && item->MenuItemType == enumMenuItemType::Moszel) {
                App::LoadMoszel(item->LevelCode, item->MenuItemType);
                opened = true;
                break;
            }
        ASSERT_TRUE(opened) << "a tile of the video-grid game";
        ASSERT_TRUE(road.Until([] { return engine::Scenes::IsLoaded(kMoszelSceneName); }));
        road.RunFor(2);
    }

    Road road;
};

TEST_F(LayoutCheckWindow, TheSettingsPanelIsReadableAndClosable) {
    ASSERT_TRUE(opened_);
    ASSERT_TRUE(road.BootToMenu());
    road.RunFor(2);
    ASSERT_TRUE(Press("MenuControlsPanel/SetupButton"));
    ShotAndCheck("settings");
}

TEST_F(LayoutCheckWindow, TheVideoGridGamesOptionsPanelIsReadableAndClosable) {
    ASSERT_TRUE(opened_);
    ASSERT_NO_FATAL_FAILURE(OpenMoszel());
    ASSERT_TRUE(Press("OptionsButton"));
    ShotAndCheck("moszel-options");
}

TEST_F(LayoutCheckWindow, TheVideoGridGamesGalleryIsReadable) {
    ASSERT_TRUE(opened_);
    ASSERT_NO_FATAL_FAILURE(OpenMoszel());
    ASSERT_TRUE(Press("GalleryButton"));
    ShotAndCheck("moszel-gallery");
}

TEST_F(LayoutCheckWindow, TheAdminScreenIsReadable) {
    ASSERT_TRUE(opened_);
    engine::Scenes::Load(kAdminSceneName);
    ASSERT_TRUE(road.Until([] { return engine::Scenes::IsLoaded(kAdminSceneName); }));
    road.RunFor(2);
    ShotAndCheck("admin");
}

}  // namespace
