// Zoom mode of the tap surface as pointer sequences on the virtual clock: the wheel and a
// two-finger pinch enlarge both halves (straight to filling the screen when the video is
// letterboxed), closing below the fill leaves zoom mode, the magnification stops at 8, the
// glass in use blocks both; and in the play scene a tap while zoomed finds the difference
// shown under it, a press that pans is no tap, "LEVELCLOSEUNZOOM" ends the zoom and its use
// is recorded.
#include "core/app/event_manager.h"
#include "engine/core/device.h"
#include "engine/core/input.h"
#include "engine/gfx/magnifier.h"
#include "engine/testing/cases.h"
#include "engine/testing/harness.h"
#include "play/draw_objects.h"
#include "play/magn_gl_properties.h"
#include "play/magnifier_shader_control.h"
#include "play/scr.h"
#include "play/track_click.h"
#include "tests/play/play_taps_test_env.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::Vec2;
using engine::testing::PrintTo;

struct ZoomCase {
    const char* name;
    int width, height;
    // The pointer sequence, given the harness.
    std::function<void(engine::testing::Harness&)> steps;
    float magnification;
    bool zoomMode;
};

void Wheel(engine::testing::Harness& h, float steps, int times = 1) {
    for (int i = 0; i < times; ++i) {
        engine::Input::Scroll(steps);
        h.RunFrames(1);
    }
}

// Two fingers down, then moved apart (spread > 0) or together, one frame each.
void Pinch(engine::testing::Harness& h, float spread) {
    const Vec2 mid{400, 360};
    engine::Input::PointerDown(0, mid - Vec2{100, 0});
    engine::Input::PointerDown(1, mid + Vec2{100, 0});
    h.RunFrames(1);
    engine::Input::PointerMove(0, mid - Vec2{100 + spread, 0});
    engine::Input::PointerMove(1, mid + Vec2{100 + spread, 0});
    h.RunFrames(1);
    engine::Input::PointerUp(0, mid - Vec2{100 + spread, 0});
    engine::Input::PointerUp(1, mid + Vec2{100 + spread, 0});
    h.RunFrames(2);
}

class ZoomSequences : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomSequences, EndAtTheirMagnification) {
    const ZoomCase& c = GetParam();
    engine::testing::Harness h;
    engine::Screen::Set(c.width, c.height, 96);
    scr::level = std::make_shared<levelobj>("", "");
    DrawObjects::ScrResChged();
    engine::Object::Create("EventManager")->AddComponent<EventManager>();
    auto* taps = engine::Object::Create("TrackClick")->AddComponent<TrackClick>();
    h.RunFrames(1);
    c.steps(h);
    EXPECT_NEAR(taps->ZoomMagn, c.magnification, 0.001f);
    EXPECT_EQ(taps->IsZoomMode, c.zoomMode);
    EXPECT_NEAR(taps->MGLP->m_Amount, c.zoomMode ? 1 - 1 / c.magnification : 0, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(
    Pointers, ZoomSequences,
    ::testing::Values(
        // A tenth of a wheel step at 1: 5 x 0.1 x 1.5.
        ZoomCase{"wheel", 1280, 720, [](auto& h) { Wheel(h, 0.1f); }, 1.75f, true},
        // Back by 0.1 x 5 x (0.875 + 1): below 1, so zoom mode ends.
        ZoomCase{"wheel back out leaves", 1280, 720,
                 [](auto& h) {
                     Wheel(h, 0.1f);
                     Wheel(h, -0.1f);
                 },
                 1, false},
        ZoomCase{"wheel back part way", 1280, 720,
                 [](auto& h) {
                     Wheel(h, 0.2f);   // 1 + 0.2 x 5 x 1.5 = 2.5
                     Wheel(h, -0.1f);  // 2.5 - 0.1 x 5 x 2.25 = 1.375
                 },
                 1.375f, true},
        ZoomCase{"wheel never above 8", 1280, 720, [](auto& h) { Wheel(h, 1, 4); }, 8, true},
        ZoomCase{"wheel out at 1 does nothing", 1280, 720, [](auto& h) { Wheel(h, -0.1f); }, 1,
                 false},
        // Letterboxed (720 of 900 high): the first step jumps to the fill, 1.25.
        ZoomCase{"letterboxed wheel", 1280, 900, [](auto& h) { Wheel(h, 0.01f); }, 1.25f, true},
        ZoomCase{"pillarboxed pinch", 1600, 720, [](auto& h) { Pinch(h, 20); }, 1.25f, true},
        ZoomCase{"pinch", 1280, 720, [](auto& h) { Pinch(h, 20); }, 1.1f, true},
        // Closing below the fill leaves zoom mode.
        ZoomCase{"letterboxed pinch closed", 1280, 900,
                 [](auto& h) {
                     Pinch(h, 20);
                     Pinch(h, -20);
                 },
                 1, false},
        ZoomCase{"pinch together at 1", 1280, 720, [](auto& h) { Pinch(h, -20); }, 1, false}),
    engine::testing::CaseName());

TEST(ZoomBlocked, TheGlassInUseStopsWheelAndPinch) {
    engine::testing::Harness h;
    engine::Screen::Set(1280, 720, 96);
    scr::level = std::make_shared<levelobj>("", "");
    DrawObjects::ScrResChged();
    engine::Object::Create("EventManager")->AddComponent<EventManager>();
    auto* shader = engine::Object::Create("Camera")->AddComponent<MagnifyingGlassShaderControl>();
    shader->useMagnifyingGlass = true;
    auto* taps = engine::Object::Create("TrackClick")->AddComponent<TrackClick>();
    h.RunFrames(1);
    Wheel(h, 0.1f);
    Pinch(h, 20);
    EXPECT_EQ(taps->ZoomMagn, 1);
    EXPECT_FALSE(taps->IsZoomMode);
    taps->SetSngZoomClick(0.5f);
    EXPECT_FALSE(taps->IsZoomMode);
}

}  // namespace

namespace playscene {
namespace {

TEST_F(PlayTaps, ZoomedTapsFindWhatIsShownAndZoomOutRecordsTheUse) {
    StartLevel();
    auto* taps = engine::FindFirst<TrackClick>();
    ASSERT_NE(taps, nullptr);
    // The single-tap magnifier step: twice, about the centre of the left half.
    taps->SetSngZoomClick(1);
    h.RunFrames(2);
    ASSERT_TRUE(taps->IsZoomMode);
    EXPECT_FLOAT_EQ(taps->ZoomMagn, 2);
    EXPECT_EQ(taps->MGLP->SngClckMagCount, 1);
    const auto& drawn = h.backend().lastEffect();
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->pass, engine::magnifier::PinchSideBySide);
    const auto params = engine::magnifier::Read(*drawn);

    // Where difference 3 shows in the zoomed view: the effect's own mapping says.
    const Vec2 d = ScreenOf(3, 0);
    const Vec2 pan{taps->MGLP->m_MouseX, taps->MGLP->m_MouseY};
    const Vec2 shownAt = d * taps->ZoomMagn - pan;
    const Vec2 screen{static_cast<float>(DrawObjects::sw), static_cast<float>(DrawObjects::sh)};
    const Vec2 check = engine::magnifier::SourcePoint(params, shownAt, screen);
    EXPECT_NEAR(check.x, d.x, 0.5f);
    EXPECT_NEAR(check.y, d.y, 0.5f);
    // Unzoomed, that screen point is elsewhere: the tap finds only through the zoom.
    TapAt(shownAt);
    EXPECT_EQ(Log().FoundTrackerCount, 1);

    // A press that moves 100 pixels pans and is no tap; the pan follows the finger from
    // the first step of the drag on (20 pixels from the press).
    const float panX = taps->MGLP->m_MouseX;
    const Vec2 from = Empty();
    engine::Input::PointerDown(engine::Input::kMouse, from);
    h.RunFrames(1);
    for (int i = 1; i <= 5; ++i) {
        engine::Input::PointerMove(engine::Input::kMouse, from + Vec2{-20.0f * i, 0});
        h.RunFrames(1);
    }
    engine::Input::PointerUp(engine::Input::kMouse, from + Vec2{-100, 0});
    h.RunFrames(2);
    EXPECT_NEAR(taps->MGLP->m_MouseX, panX + 80, 0.5f);
    EXPECT_TRUE(Log().PlayerMissClicksTrackers[0].empty());

    h.RunFor(2);
    EventManager::TriggerEvent(EventManager::LEVELCLOSEUNZOOM);
    h.RunFrames(2);
    EXPECT_FALSE(taps->IsZoomMode);
    EXPECT_EQ(taps->ZoomMagn, 1);
    EXPECT_EQ(taps->MGLP->ZoomCount, 1);
    EXPECT_GT(taps->MGLP->TotalZoomTime, 2);
    EXPECT_FALSE(h.backend().lastEffect().has_value());
}

}  // namespace
}  // namespace playscene
