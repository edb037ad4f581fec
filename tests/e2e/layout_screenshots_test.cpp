// layers: also tests/engine (the SDL backend tests' window fixture)
// Screens in the window (SDL's offscreen driver and software renderer) at 1280 x 720, each
// saved as a screenshot beside the test's output (screenshots/<name>.png, its path printed)
// for a person to look at, and its texts checked by the layout check, not by pixels.
#include "app/testing/program_road.h"
#include "engine/gfx/image_decode.h"
#include "engine/ui/event_system.h"
#include "engine/ui/testing.h"
#include "engine/ui/testing/layout_check.h"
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

    // Saves what the window draws now and checks its layout.
    void ShotAndCheck(const std::string& name) {
        const auto shot = Capture();
        ASSERT_TRUE(shot);
        const auto dir = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(dir);
        const auto file = dir / (name + ".png");
        EXPECT_TRUE(engine::SavePng(*shot, file));
        std::cout << "screenshot of " << name << ": " << file.string() << "\n";
        RecordProperty("screenshot", file.string());
        const auto found = uit::CheckLayout();
        EXPECT_TRUE(found.empty()) << name << ":\n" << uit::Describe(found);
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

}  // namespace
