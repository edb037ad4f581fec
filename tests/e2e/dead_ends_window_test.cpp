// layers: also tests/engine (the window tests' fixture)
// A failure at start-up in the window (SDL's offscreen driver): the dialog is drawn on the
// screen with its cause, and the picture holds its text.
#include "app/scenes.h"
#include "app/testing/program_road.h"
#include "core/dialogs/dialog.h"
#include "core/dialogs/error_report.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/gfx/image_decode.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/backend/sdl/sdl_fixture.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using road::Road;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class DeadEndsInTheWindow : public sdltest::SdlTest {
  protected:
    DeadEndsInTheWindow()
        : SdlTest(sdltest::WindowOptions{kWidth, kHeight}), road(engine(), [](engine::Vec2) {}) {
        fs::copy(road::BuiltContent(), content.path() / "store",
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        road::UseDataFolder(data_.path());
        road::ResetProgram();
    }
    ~DeadEndsInTheWindow() override {
        road.Settle();
        road::ResetProgram();
    }

    sdltest::TempDir content;
    Road road;
};

// The dialog on the screen and its message label.
engine::ui::Label* ShownMessage() {
    for (Dialog* d : engine::FindAll<Dialog>())
        if (!d->isTemplate && !d->returned() && d->object()->activeInHierarchy() && d->contentText)
            return d->contentText.get();
    return nullptr;
}

TEST_F(DeadEndsInTheWindow, AMissingDeviceAccountFileIsNamedOnTheScreen) {
    ASSERT_TRUE(opened_);
    const fs::path store = content.path() / "store";
    fs::remove(store / "device-account.json");
    road::InstallProgram(store);
    engine::Scenes::Load(zarvo::FirstScene());
    ASSERT_TRUE(road.Until([] {
        auto* label = ShownMessage();
        return label && label->text.find("device-account.json") != std::string::npos;
    }));
    road.RunFor(1);  // the dialog's opening animation
    auto* label = ShownMessage();
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->text.find("Device Account Not Configured\n"), std::string::npos)
        << "the sign-in's own text, then the cause on its own line: " << label->text;
    EXPECT_NE(ErrorReport::AtEnd().find("device-account.json"), std::string::npos);

    const auto shot = Capture();
    ASSERT_TRUE(shot);
    std::string error;
    ASSERT_TRUE(engine::SavePng(*shot, (data_.path() / "dead-end.png").string(), &error)) << error;
    // The message's letters are drawn (light on the dark panel), above the overlays of the
    // start-up (the closed iris is black, the logo circles blue, yellow and red).
    const auto r = engine::ui::RectOf(label->object())->screenRect();
    ASSERT_GT(r.width, 50);
    ASSERT_GT(r.height, 10);
    int light = 0, all = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            const auto p = sdltest::At(*shot, x, y);
            if (p[0] < 0)
                continue;
            ++all;
            light += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    ASSERT_GT(all, 0);
    EXPECT_GT(light, all / 100) << "the message's letters in the picture";
}

}  // namespace
