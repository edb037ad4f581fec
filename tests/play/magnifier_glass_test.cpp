// The magnifying glass on the headless engine: the parameters its shader control gives the
// screen effect for every layout (side by side and one above the other, mirrored or not,
// landscape and portrait, two enlargements), read back as the frame points the lens and its
// twin show; opening and closing with the pop and the use counted; taps through the lens.
#include "core/app/event_manager.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/device.h"
#include "engine/gfx/magnifier.h"
#include "engine/json/json.h"
#include "engine/testing/cases.h"
#include "engine/testing/harness.h"
#include "engine/ui/testing.h"
#include "play/draw_objects.h"
#include "play/game_display.h"
#include "play/magn_gl_properties.h"
#include "play/magn_glass_control.h"
#include "play/magn_glass_handles.h"
#include "play/magnifier_builder.h"
#include "play/magnifier_shader_control.h"
#include "play/scr.h"
#include "play/track_click.h"
#include "tests/play/play_taps_test_env.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vec2;
using engine::testing::PrintTo;

struct LayoutCase {
    const char* name;
    const char* leveltype;
    bool mirror;
    bool portrait;
    float amount;
};

// The glass alone on a headless engine, over a level of the case's layout.
class GlassLayout : public ::testing::TestWithParam<LayoutCase> {
  protected:
    void Open(const LayoutCase& c) {
        engine::Screen::Set(c.portrait ? 720 : 1280, c.portrait ? 1280 : 720, 96);
        scr::level = std::make_shared<levelobj>("", "");
        scr::level->leveltype = c.leveltype;
        scr::level->includesmirror = c.mirror;
        scr::level->orientation = c.portrait ? "P" : "L";
        DrawObjects::ScrResChged();
        engine::Object* game = engine::Object::Create("GameController");
        auto* display = game->AddComponent<GameDisplay>();
        mgc = BuildMagnifier(game, display, nullptr);
        h.RunFrames(1);
        mgc->SwitchMagnifyGlass();
        h.RunFor(0.6);  // the opening pop
        mgc->MgGlProp->m_Amount = c.amount;
        mgc->MgGlProp->Changed = true;
        h.RunFrames(2);
    }
    engine::testing::Harness h;
    MagnGlassControl* mgc = nullptr;
};

TEST_P(GlassLayout, LensAndTwinShowTheEnlargedPictureUnderThem) {
    const LayoutCase& c = GetParam();
    Open(c);
    const auto& drawn = h.backend().lastEffect();
    ASSERT_TRUE(drawn.has_value());
    const auto params = engine::magnifier::Read(*drawn);
    EXPECT_EQ(params.pass, c.mirror ? 4 : 1);

    const float W = static_cast<float>(DrawObjects::sw), H = static_cast<float>(DrawObjects::sh);
    const float VW = DrawObjects::VidWidthScreen(), VH = DrawObjects::VidHeightScreen();
    const Vec2 screen{W, H};
    const MagnGlProperties& p = *mgc->MgGlProp;
    const bool vert = std::string(c.leveltype) == "V";
    // The lens starts at the centre of the first half of the picture; the twin is the same
    // place in the other half (mirrored across the screen for mirrored side-by-side levels).
    const Vec2 lens = vert ? Vec2{std::floor(W / 2), std::floor(H / 2) - VH * 0.25f}
                           : Vec2{std::floor(W / 2) - VW * 0.25f, std::floor(H / 2)};
    EXPECT_NEAR(p.m_MouseX, lens.x, 0.5f);
    EXPECT_NEAR(p.m_MouseY, lens.y, 0.5f);
    const Vec2 twin = vert       ? Vec2{lens.x, lens.y + VH * 0.5f}
                      : c.mirror ? Vec2{W - lens.x, lens.y}
                                 : Vec2{lens.x + VW * 0.5f, lens.y};
    // The circle is 0.48 of the ring, which is 1.12 times the lens's diameter.
    const Vec2 radius{0.48f * 1.12f * 2 * p.m_RadiusX * W, 0.48f * 1.12f * 2 * p.m_RadiusY * H};

    for (const Vec2 centre : {lens, twin}) {
        for (const Vec2 dir : {Vec2{0.6f, 0}, Vec2{0, -0.6f}, Vec2{-0.4f, 0.4f}}) {
            const Vec2 at = centre + Vec2{dir.x * radius.x, dir.y * radius.y};
            const Vec2 shown = engine::magnifier::SourcePoint(params, at, screen);
            const Vec2 want = centre + (at - centre) * (1 - c.amount);
            EXPECT_NEAR(shown.x, want.x, 0.5f) << at.x << "," << at.y;
            EXPECT_NEAR(shown.y, want.y, 0.5f) << at.x << "," << at.y;
        }
        // Just outside the circle: the picture as it is.
        const Vec2 outside = centre + Vec2{radius.x * 1.05f, 0};
        const Vec2 shown = engine::magnifier::SourcePoint(params, outside, screen);
        EXPECT_NEAR(shown.x, outside.x, 0.01f);
        EXPECT_NEAR(shown.y, outside.y, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, GlassLayout,
    ::testing::Values(LayoutCase{"side by side", "H", false, false, 0.5f},
                      LayoutCase{"side by side strong", "H", false, false, 0.75f},
                      LayoutCase{"side by side mirrored", "H", true, false, 0.5f},
                      LayoutCase{"side by side mirrored strong", "H", true, false, 0.75f},
                      LayoutCase{"above", "V", false, false, 0.5f},
                      LayoutCase{"above strong", "V", false, false, 0.75f},
                      LayoutCase{"side by side portrait", "H", false, true, 0.5f},
                      LayoutCase{"side by side mirrored portrait", "H", true, true, 0.75f},
                      LayoutCase{"above portrait", "V", false, true, 0.5f},
                      LayoutCase{"above portrait strong", "V", false, true, 0.75f}),
    engine::testing::CaseName());

TEST(GlassUse, ClosingAClosedGlassCountsNothingAndTheUseTimeIsCounted) {
    engine::testing::Harness h;
    engine::Screen::Set(1280, 720, 96);
    scr::level = std::make_shared<levelobj>("", "");
    DrawObjects::ScrResChged();
    engine::Object* game = engine::Object::Create("GameController");
    auto* display = game->AddComponent<GameDisplay>();
    MagnGlassControl* mgc = BuildMagnifier(game, display, nullptr);
    h.RunFrames(1);
    // Closed at the start, with no effect on the screen.
    EXPECT_FALSE(mgc->useMagnifyingGlass);
    h.RunFrames(1);
    EXPECT_FALSE(h.backend().lastEffect());
    h.RunFor(3);
    mgc->HideMagnGlass();
    h.RunFor(1);
    EXPECT_EQ(mgc->MgGlProp->TotalZoomTime, 0);
    EXPECT_EQ(mgc->MgGlProp->ZoomCount, 0);

    // Open for two seconds (the pop included), then closed.
    mgc->SwitchMagnifyGlass();
    EXPECT_TRUE(mgc->InPop);
    // Pressed again during the pop: nothing.
    mgc->SwitchMagnifyGlass();
    EXPECT_TRUE(mgc->useMagnifyingGlass);
    h.RunFor(2);
    EXPECT_FALSE(mgc->InPop);
    const float amount = mgc->MgGlProp->m_Amount, rx = mgc->MgGlProp->m_RadiusX;
    EXPECT_FLOAT_EQ(amount, 0.5f);
    mgc->HideMagnGlass();
    h.RunFor(1);
    EXPECT_FALSE(mgc->useMagnifyingGlass);
    EXPECT_EQ(mgc->MgGlProp->ZoomCount, 1);
    // Two seconds open and the closing pop (0.41 s) until the glass was switched off.
    EXPECT_NEAR(mgc->MgGlProp->TotalZoomTime, 2.41f, 0.05f);
    // The lens comes back as it was.
    EXPECT_FLOAT_EQ(mgc->MgGlProp->m_Amount, amount);
    EXPECT_FLOAT_EQ(mgc->MgGlProp->m_RadiusX, rx);
    h.RunFrames(1);
    EXPECT_FALSE(h.backend().lastEffect());
    // A second close adds nothing.
    mgc->HideMagnGlass();
    h.RunFor(1);
    EXPECT_NEAR(mgc->MgGlProp->TotalZoomTime, 2.41f, 0.05f);
}

}  // namespace

namespace playscene {
namespace {

TEST_F(PlayTaps, ATapThroughTheLensFindsTheDifferenceUnderTheEnlargedPoint) {
    StartLevel();
    MagnGlassControl* mgc = controller->MGC.get();
    ASSERT_NE(mgc, nullptr);
    mgc->SwitchMagnifyGlass();
    h.RunFor(0.6);
    // The lens at its largest, centred 50 pixels below difference 1, enlarging twice.
    const Vec2 d = ScreenOf(1, 0);
    MagnGlProperties& p = *mgc->MgGlProp;
    p.m_RadiusX = 1;
    p.m_RadiusY = 1;
    mgc->CheckMgGlProp();
    p.m_MouseX = d.x;
    p.m_MouseY = d.y - 50;
    p.m_Amount = 0.5f;
    p.Changed = true;
    h.RunFrames(1);
    // 100 pixels below the centre shows a point 50 pixels below it: nothing there.
    TapAt({d.x, d.y - 150});
    EXPECT_EQ(Log().FoundTrackerCount, 0);
    EXPECT_EQ(Log().PlayerMissClicksTrackers[0].size(), 1u);
    // 100 pixels above the centre shows the difference; a press held 0.25 s there is no
    // tap, one of 0.15 s is.
    engine::Input::PointerDown(engine::Input::kMouse, {d.x, d.y + 50});
    h.RunFor(0.25);
    engine::Input::PointerUp(engine::Input::kMouse, {d.x, d.y + 50});
    h.RunFrames(2);
    EXPECT_EQ(Log().FoundTrackerCount, 0);
    EXPECT_EQ(Log().PlayerMissClicksTrackers[0].size(), 1u);
    // The difference moves on: the lens follows it first.
    const Vec2 now = ScreenOf(1, 0);
    p.m_MouseX = now.x;
    p.m_MouseY = now.y - 50;
    p.Changed = true;
    h.RunFrames(1);
    engine::Input::PointerDown(engine::Input::kMouse, {now.x, now.y + 50});
    h.RunFor(0.15);
    engine::Input::PointerUp(engine::Input::kMouse, {now.x, now.y + 50});
    h.RunFrames(2);
    EXPECT_EQ(Log().FoundTrackerCount, 1);
    EXPECT_EQ(Log().FoundWithMagnGlassCount, 1);
    EXPECT_EQ(Log().OpenMagnGlassCount, 1);
    // The find and the miss keep a copy of the lens as it was.
    ASSERT_EQ(Log().FoundTrackersGCE.size(), 1u);
    ASSERT_TRUE(Log().FoundTrackersGCE[0].MGProp.has_value());
    EXPECT_FLOAT_EQ(Log().FoundTrackersGCE[0].MGProp->m_Amount, 0.5f);
    EXPECT_EQ(Log().FoundTrackersGCE[0].MGProp->ZoomCount, 1);
    ASSERT_TRUE(Log().PlayerMissClicksTrackers[0][0].MGProp.has_value());
    ASSERT_EQ(Log().TFEL.TrackerFoundEvents.size(), 1u);
    ASSERT_TRUE(Log().TFEL.TrackerFoundEvents[0].MGProp.has_value());
    EXPECT_NEAR(Log().TFEL.TrackerFoundEvents[0].MGProp->m_MouseX, p.m_MouseX, 0.01f);
    const auto json = engine::json::ToJsonValue(Log().TFEL.TrackerFoundEvents[0]);
    EXPECT_EQ(json["MGProp"]["m_Amount"], 0.5);
    EXPECT_FALSE(json["MGProp"].contains("Changed"));
    EXPECT_TRUE(json["MGProp"]["Offset"].contains("x"));
}

}  // namespace
}  // namespace playscene

namespace {

// The glass open on a 1280 x 720 side-by-side level, for its handles.
class GlassHandles : public ::testing::Test {
  protected:
    explicit GlassHandles(float dpi = 96) {
        engine::Screen::Set(1280, 720, dpi);
        scr::level = std::make_shared<levelobj>("", "");
        DrawObjects::ScrResChged();
        engine::Object* game = engine::Object::Create("GameController");
        mgc = BuildMagnifier(game, game->AddComponent<GameDisplay>(), nullptr);
        h.RunFrames(1);
        mgc->SwitchMagnifyGlass();
        h.RunFor(0.6);
    }
    static engine::ui::PointerEventData At(Vec2 p) { return {0, p, p, {}}; }
    Vec2 Centre() const { return {mgc->MgGlProp->m_MouseX, mgc->MgGlProp->m_MouseY}; }
    engine::testing::Harness h;
    MagnGlassControl* mgc = nullptr;
};

TEST_F(GlassHandles, TheKnobSetsTheAmountOnlyUpAndRightOfTheCentre) {
    auto* knob = mgc->MGCircle.Knob.get();
    ASSERT_NE(knob, nullptr);
    knob->offset = {0, 0};
    const Vec2 c = Centre();
    // At 45 degrees: 0.2 + 0.6 x 35 / 70.
    knob->OnDrag(At(c + Vec2{50, 50}));
    EXPECT_NEAR(mgc->MgGlProp->m_Amount, 0.5f, 1e-4f);
    knob->SetRotation(mgc->MgGlProp->m_Amount);
    EXPECT_NEAR(knob->rotation, 45, 1e-3f);
    // Nearly straight up is below the least angle (10): the least amount; nearly level to
    // the right beyond the largest (80): the largest.
    knob->OnDrag(At(c + Vec2{1, 100}));
    EXPECT_NEAR(mgc->MgGlProp->m_Amount, 0.2f, 1e-4f);
    knob->OnDrag(At(c + Vec2{100, 1}));
    EXPECT_NEAR(mgc->MgGlProp->m_Amount, 0.8f, 1e-4f);
    // Below or left of the centre: nothing changes.
    for (Vec2 d : {Vec2{50, -50}, Vec2{-50, 50}, Vec2{-50, -50}}) {
        knob->OnDrag(At(c + d));
        EXPECT_NEAR(mgc->MgGlProp->m_Amount, 0.8f, 1e-4f);
    }
}

TEST_F(GlassHandles, DraggingKeepsTheLensOverTheFirstHalfAndTheSizeInItsLimits) {
    auto* drag = mgc->MGCircle.Circle->object()->GetComponent<DragMagnGlass>();
    ASSERT_NE(drag, nullptr);
    const Vec2 c = Centre();
    drag->OnPointerDown(At(c));
    drag->OnDrag(At(c + Vec2{100, 40}));
    EXPECT_NEAR(mgc->MgGlProp->m_MouseX, c.x + 100, 0.5f);
    EXPECT_NEAR(mgc->MgGlProp->m_MouseY, c.y + 40, 0.5f);
    // Into the second half: ignored.
    drag->OnDrag(At(Vec2{700, 300}));
    EXPECT_NEAR(mgc->MgGlProp->m_MouseX, c.x + 100, 0.5f);
    h.RunFor(0.5);
    drag->OnPointerUp(At(Vec2{700, 300}));

    auto* size = engine::ui::testing::FindComponent<DragMagGLSize>("MagSizeHandle");
    ASSERT_NE(size, nullptr);
    const Vec2 now = LensCentreOnScreen(mgc->MGCircle.Circle.get());
    size->OnDrag(At(now + Vec2{1000, 1000}));
    EXPECT_NEAR(mgc->MgGlProp->m_RadiusX, 0.2f, 1e-4f);
    EXPECT_NEAR(mgc->MgGlProp->m_RadiusY, 0.35f, 1e-4f);
    size->OnDrag(At(now + Vec2{1, 1}));
    EXPECT_NEAR(mgc->MgGlProp->m_RadiusX, 0.1f, 1e-4f);
    EXPECT_NEAR(mgc->MgGlProp->m_RadiusY, 0.1f, 1e-4f);
}

class GlassOnASmallScreen : public GlassHandles {
  protected:
    // 1280 x 720 over 8 inches.
    GlassOnASmallScreen() : GlassHandles(183.6f) {}
};

TEST_F(GlassOnASmallScreen, TheFirstLensIsAQuarterLarger) {
    // 0.15 x 1.25 (x 720 / 1280 across).
    EXPECT_NEAR(mgc->MgGlProp->m_RadiusY, 0.1875f, 1e-4f);
    EXPECT_NEAR(mgc->MgGlProp->m_RadiusX, 0.1875f * 720 / 1280, 1e-4f);
}

}  // namespace

namespace playscene {
namespace {

TEST_F(PlayTaps, TheGlassCountsItsUseAndItClosesForTheHints) {
    StartLevel();
    MagnGlassControl* mgc = controller->MGC.get();
    mgc->SwitchMagnifyGlass();
    h.RunFor(1);
    mgc->SwitchMagnifyGlass();
    h.RunFor(0.6);
    ASSERT_FALSE(mgc->useMagnifyingGlass);
    const float used = mgc->MgGlProp->TotalZoomTime;
    EXPECT_NEAR(used, 1.41f, 0.05f);

    // Opened again, the hints button closes it.
    mgc->SwitchMagnifyGlass();
    h.RunFor(0.6);
    controller->ShowHints();
    h.RunFor(0.6);
    EXPECT_FALSE(mgc->useMagnifyingGlass);
    EXPECT_EQ(mgc->MgGlProp->ZoomCount, 2);
}

TEST_F(PlayTaps, TheGlassAndZoomUsesAreStoredWithThePlayedGame) {
    StartLevel();
    MagnGlassControl* mgc = controller->MGC.get();
    mgc->SwitchMagnifyGlass();
    h.RunFor(1);
    mgc->SwitchMagnifyGlass();
    h.RunFor(0.6);
    auto* taps = engine::FindFirst<TrackClick>();
    taps->SetSngZoomClick(1);
    h.RunFor(1);
    EventManager::TriggerEvent(EventManager::LEVELCLOSEUNZOOM);
    h.RunFrames(2);
    TapDifference(1, 0);
    TapDifference(2, 1);
    TapDifference(3, 0);
    ASSERT_TRUE(Log().finished);
    ASSERT_TRUE(InMenu(120));
    const auto games = db.WritesTo("PlayedGames");
    ASSERT_EQ(games.size(), 1u);
    const auto& g = games[0].Object;
    EXPECT_EQ(g["MagUseCount"], 1);
    EXPECT_NEAR(g["MagUseTime"].get<float>(), 1.41f, 0.05f);
    EXPECT_EQ(g["SngClckMagCount"], 1);
    EXPECT_EQ(g["ZoomUseCount"], 0);  // the one zoom was a single-tap step
    EXPECT_NEAR(g["ZoomUseTime"].get<float>(), 1.0f, 0.1f);
    EXPECT_EQ(g["OpenMagnGlassCount"], 1);
}

}  // namespace
}  // namespace playscene
