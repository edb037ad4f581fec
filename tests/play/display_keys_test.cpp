// The play screen's keys and placements: the back key and the pause through
// GameHandleKeyPresses on the virtual clock, the zoom's divide line, and the half masks'
// rectangles per level type and orientation.
#include "core/app/app.h"
#include "core/settings/current_settings.h"
#include "engine/core/application.h"
#include "engine/core/device.h"
#include "engine/core/input.h"
#include "engine/testing/cases.h"
#include "engine/testing/harness.h"
#include "engine/ui/builders.h"
#include "play/draw_objects.h"
#include "play/game_handle_key_presses.h"
#include "play/magn_gl_properties.h"
#include "play/scr.h"
#include "play/sprite_mask_panels.h"
#include "play/zoom_divide_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::testing::PrintTo;

class Keys : public ::testing::Test {
  protected:
    // The constructor leaves both actions unset, so a test can choose to run without them. The
    // frame lets the component start before any key or pause arrives.
    Keys() {
        keys = engine::Object::Create("Controller")->AddComponent<GameHandleKeyPresses>();
        h.RunFrames(1);
    }
    // Each call is recorded with its argument, so comparing a whole vector checks the number of
    // calls, their order and their values at once.
    void Handlers() {
        keys->BackAction = [this](bool v) { back.push_back(v); };
        keys->PauseAction = [this](bool v) { pause.push_back(v); };
    }
    engine::testing::Harness h;
    GameHandleKeyPresses* keys = nullptr;
    std::vector<bool> back, pause;
};

TEST_F(Keys, TheBackKeyCallsTheBackHandlerOncePerPress) {
    Handlers();
    engine::Input::PressKey(engine::Key::Escape);
    // Five frames follow a single press; a handler that fired on every frame would leave five
    // entries instead of one.
    h.RunFrames(5);
    EXPECT_EQ(back, std::vector<bool>{true});
    engine::Input::PressKey(engine::Key::Escape);
    h.RunFrames(2);
    EXPECT_EQ(back, (std::vector<bool>{true, true}));
    EXPECT_TRUE(pause.empty());
}

TEST_F(Keys, PausingCallsThePauseHandlerAndResumingDoesNot) {
    Handlers();
    // Losing the focus sets isPaused but does not call the pause handler; only the application's
    // pause does that.
    engine::Application::SetFocused(false);
    h.RunFrames(1);
    EXPECT_TRUE(keys->isPaused);
    EXPECT_TRUE(pause.empty());
    // The focus is given back first, so the call recorded next belongs to the pause alone.
    engine::Application::SetFocused(true);
    engine::Application::SetPaused(true);
    h.RunFrames(1);
    EXPECT_EQ(pause, std::vector<bool>{true});
    engine::Application::SetPaused(false);
    h.RunFrames(1);
    EXPECT_FALSE(keys->isPaused);
    // Still one entry: resuming clears isPaused without a second call, not even one with false.
    EXPECT_EQ(pause, std::vector<bool>{true});
}

TEST_F(Keys, WithoutHandlersNothingHappens) {
    engine::Input::PressKey(engine::Key::Escape);
    engine::Application::SetPaused(true);
    // With neither action set, the key press and the pause must pass without a call, while
    // isPaused is still kept up to date.
    h.RunFrames(3);
    EXPECT_TRUE(keys->isPaused);
}

struct MaskCase {
    const char* name;
    const char* leveltype;
    const char* orientation;
    engine::ui::Rect first, second;
};

class MaskRects : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskRects, EachHalfHasItsPanel) {
    const MaskCase& c = GetParam();
    levelobj level("", "");
    level.leveltype = c.leveltype;
    level.orientation = c.orientation;
    // The flag picks the panel: false asks for the first half's rectangle, true for the second's.
    // It is also printed on a failure to show which half was wrong.
    for (auto [second, want] : {std::pair{false, c.first}, {true, c.second}}) {
        const engine::ui::Rect got = SpriteMaskPanels::PanelRect(level, second);
        EXPECT_EQ(got.x, want.x) << second;
        EXPECT_EQ(got.y, want.y) << second;
        EXPECT_EQ(got.width, want.width) << second;
        EXPECT_EQ(got.height, want.height) << second;
    }
}

// The rectangles are in HD pixels, with x and y at the panel's centre, not its corner. For "H" in
// landscape, each half of the 1920 wide frame is 960 wide, so the centres are at 480 and 960 + 480
// = 1440. In portrait the frame is 1080 wide, which gives halves of 540 centred at 270 and 810.
INSTANTIATE_TEST_SUITE_P(
    Levels, MaskRects,
    ::testing::Values(
        MaskCase{"side by side", "H", "L", {480, 540, 960, 1080}, {1440, 540, 960, 1080}},
        MaskCase{"side by side portrait", "H", "P", {270, 960, 540, 1920}, {810, 960, 540, 1920}},
        MaskCase{"above", "V", "L", {960, 270, 1920, 540}, {960, 810, 1920, 540}},
        MaskCase{"above portrait", "V", "P", {545, 480, 1090, 960}, {540, 1440, 1080, 960}}),
    engine::testing::CaseName());

TEST(MaskPanels, PlacedOverTheHalvesOnScreenAtOnceAndAgainNextFrame) {
    engine::testing::Harness h;
    engine::Screen::Set(1280, 720, 96);
    // The level's type is not set here, and the panels come out side by side.
    scr::level = std::make_shared<levelobj>("", "");
    // The panels are placed from the geometry held by DrawObjects, which has to be recomputed
    // after the screen size is set.
    DrawObjects::ScrResChged();
    auto* canvas = engine::ui::CreateCanvas("MagCanvas", 1)->object();
    auto* left = engine::ui::CreateElement("LeftMask", canvas);
    auto* right = engine::ui::CreateElement("RightMask", canvas);
    auto* masks = engine::Object::Create("Game")->AddComponent<SpriteMaskPanels>();
    masks->LeftMaskGO = left->object();
    masks->RightMaskGO = right->object();
    h.RunFrames(1);
    const engine::ui::Rect l = left->screenRect(), r = right->screenRect();
    // 1280x720 has the frame's own shape, so there is no margin and the scale is 2/3: a half of
    // 960 x 1080 becomes 640 x 720 on screen.
    EXPECT_NEAR(l.x, 0, 0.01);
    EXPECT_NEAR(l.width, 640, 0.01);
    EXPECT_NEAR(l.height, 720, 0.01);
    EXPECT_NEAR(r.x, 640, 0.01);
    EXPECT_FALSE(masks->bUpdate);
    // The request only raises bUpdate; the next frame does the placing and lowers it again.
    masks->SetupPanels();
    EXPECT_TRUE(masks->bUpdate);
    h.RunFrames(1);
    EXPECT_FALSE(masks->bUpdate);
}

TEST(DivideLine, PlacedFromTheZoomAndHiddenWithoutIt) {
    engine::testing::Harness h;
    engine::Screen::Set(1280, 720, 96);
    DrawObjects::ScrResChged();
    MagnGlProperties z;
    z.Type = LevelType::Horz;
    std::array<engine::Vec3, 4> pts{};
    // Twice on a side-by-side level filling the screen, no pan: at a quarter and a half.
    z.m_Amount = 0.5f;
    // Points 0 and 1 lie on the first line, 2 and 3 on the second. Without a pan d = 0.5 x 640 =
    // 320, and the second line is a further 320 along.
    ASSERT_TRUE(ZoomDivideLine::DividePoints(z, pts));
    EXPECT_FLOAT_EQ(pts[0].x, 320);
    EXPECT_FLOAT_EQ(pts[0].y, 720);
    EXPECT_FLOAT_EQ(pts[1].x, 320);
    EXPECT_FLOAT_EQ(pts[2].x, 640);
    EXPECT_FLOAT_EQ(pts[3].y, 720);
    // Panned 100 to the right: d = 0.5 x (640 + 100).
    z.m_MouseX = 100;
    ASSERT_TRUE(ZoomDivideLine::DividePoints(z, pts));
    EXPECT_FLOAT_EQ(pts[0].x, 370);
    EXPECT_FLOAT_EQ(pts[2].x, 690);
    // One above the other: across the screen.
    z.Type = LevelType::Vert;
    // The pan of 100 in X is left set and does not move these lines: the heights are 0.5 x 360 =
    // 180 and 180 + 180 = 360.
    z.m_MouseY = 0;
    ASSERT_TRUE(ZoomDivideLine::DividePoints(z, pts));
    EXPECT_FLOAT_EQ(pts[0].x, 1280);
    EXPECT_FLOAT_EQ(pts[0].y, 180);
    EXPECT_FLOAT_EQ(pts[2].y, 360);
    // Hidden: no zoom, the whole-picture layout, or a mirrored level by default.
    z.m_Amount = 0;
    EXPECT_FALSE(ZoomDivideLine::DividePoints(z, pts));
    // The amount is restored before the type changes, so each refusal below has a single cause.
    z.m_Amount = 0.5f;
    z.Type = LevelType::Full;
    EXPECT_FALSE(ZoomDivideLine::DividePoints(z, pts));
    z.Type = LevelType::Horz;
    z.UseMirror = true;
    EXPECT_FALSE(ZoomDivideLine::DividePoints(z, pts));
    App::CSI->ShowZoomDivideMirror = true;
    EXPECT_TRUE(ZoomDivideLine::DividePoints(z, pts));
    // This switch outranks the mirror setting, which is still on.
    App::CSI->ShowZoomDivide = false;
    EXPECT_FALSE(ZoomDivideLine::DividePoints(z, pts));

    // The line itself: shown with the width 2 / (1 - A), hidden again when the zoom ends.
    App::CSI->ShowZoomDivide = true;
    auto* line = engine::Object::Create("ZoomDivideLine")->AddComponent<engine::LineRenderer>();
    auto* divide = engine::Object::Create("Game")->AddComponent<ZoomDivideLine>();
    divide->DivideLine = line;
    h.RunFrames(1);
    // The component hides the line when it starts, before any zoom has been reported.
    EXPECT_FALSE(line->object()->activeSelf());
    z.UseMirror = false;
    // SetDivide is static and reaches the line through the component created above.
    ZoomDivideLine::SetDivide(z);
    EXPECT_TRUE(line->object()->activeSelf());
    // With A = 0.5 the width is 2 / 0.5 = 4.
    EXPECT_FLOAT_EQ(line->startWidth, 4);
    EXPECT_EQ(line->positionCount(), 4);
    z.m_Amount = 0;
    ZoomDivideLine::SetDivide(z);
    EXPECT_FALSE(line->object()->activeSelf());
}

}  // namespace
