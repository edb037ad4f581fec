// The earlier single-component magnifier control: the same pass and circles as the control
// with its runners for every state of the glass and the zoom, written by itself each frame,
// and the screen's effect only while it is enabled.
#include "engine/core/device.h"
#include "engine/gfx/image_effect.h"
#include "engine/gfx/magnifier.h"
#include "engine/testing/cases.h"
#include "engine/testing/harness.h"
#include "engine/ui/builders.h"
#include "play/draw_objects.h"
#include "play/magn_gl_properties.h"
#include "play/magnifier_shader_control.h"
#include "play/magnifier_shader_runners.h"
#include "play/scr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// One row of the table: whether the glass and the zoom are on, and the shader pass both controls
// must then choose. No row turns on glass and pinch together.
struct StateCase {
    const char* name;
    bool glass, pinch, mirror;
    LevelType type;
    int pass;
};

class OldControl : public ::testing::TestWithParam<StateCase> {};

// The two controls run one after the other on cameras of their own, fed the same inputs. The old
// one's effect is kept and compared with what the new one writes.
TEST_P(OldControl, WritesWhatTheControlWithRunnersWrites) {
    const StateCase& c = GetParam();
    engine::testing::Harness h;
    engine::Screen::Set(1280, 720, 96);
    scr::level = std::make_shared<levelobj>("", "");
    DrawObjects::ScrResChged();
    engine::Object* canvas = engine::ui::CreateCanvas("MagCanvas", 1)->object();
    engine::ui::Image* ring = engine::ui::CreateImage("MagnifyGlassSurround", canvas);
    engine::ui::RectTransform* rt = engine::ui::RectOf(ring->object());
    // With both anchors on one point the ring does not stretch with the canvas, so sizeDelta is
    // its real size, 200 by 150, which the radius checks rely on.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = {200, 150};
    rt->SetAnchoredPosition({400, 300});

    auto glass = std::make_shared<MagnGlProperties>();
    // The lens centre differs from the ring's position: 300 / 1280 is 0.234, while the ring's 400
    // would give 0.3125, so a centre taken from the ring fails the check below.
    glass->m_MouseX = 300;
    glass->m_MouseY = 360;
    glass->m_Amount = 0.4f;
    glass->UseMirror = c.mirror;
    glass->Type = c.type;
    glass->Offset = {640, 0, 0};
    // The amount and centre differ from the glass's, so a control that swaps the two circles
    // writes different numbers.
    auto zoom = std::make_shared<MagnGlProperties>();
    zoom->m_MouseX = 50;
    zoom->m_MouseY = 20;
    zoom->m_Amount = 0.5f;
    zoom->Type = c.type;
    zoom->Offset = {-320, 0, 0};

    const auto setUp = [&](MagnifierShaderParams& p) {
        p.MgGlProp = glass;
        p.ZoomMgGlProp = zoom;
        p.useMagnifyingGlass = c.glass;
        p.UsePinchZooom = c.pinch;
        p.MGCircle = ring;
    };
    engine::Object* oldCamera = engine::Object::Create("OldMagnifierCamera");
    auto* old = oldCamera->AddComponent<OldMagnifyingGlassShaderControl>();
    setUp(*old);
    h.RunFrames(2);
    // Copied by value, because the effect is still compared after the old camera has been
    // destroyed.
    const engine::ImageEffect written = *old->effect();
    EXPECT_TRUE(written.enabled);
    EXPECT_EQ(written.pass, c.pass);
    ASSERT_TRUE(engine::ScreenEffect::Current());
    EXPECT_EQ(engine::ScreenEffect::Current().get(), old->effect().get());
    old->SetEnabled(false);
    h.RunFrames(1);
    EXPECT_FALSE(engine::ScreenEffect::Drawn()) << "disabled, the frame is drawn as it is";
    // The old control goes before the new camera is made, so the effect read in the second half
    // comes from the new control alone.
    engine::Destroy(oldCamera);
    h.RunFrames(1);

    engine::Object* camera = engine::Object::Create("MagnifierCamera");
    auto* control = camera->AddComponent<MagnifyingGlassShaderControl>();
    auto* fast = camera->AddComponent<MagnGlassShaderRunnerFast>();
    fast->MGSC = control;
    setUp(*control);
    h.RunFrames(2);
    const engine::ImageEffect& now = *control->effect();
    EXPECT_EQ(now.pass, written.pass);
    // Both circles are compared in every state, including one that is switched off.
    for (const char* n : {"1", "2"}) {
        EXPECT_FLOAT_EQ(written.GetFloat(std::string("_SimpleAmount") + n),
                        now.GetFloat(std::string("_SimpleAmount") + n))
            << n;
        EXPECT_EQ(written.GetVector(std::string("_SimpleCenterRadial") + n),
                  now.GetVector(std::string("_SimpleCenterRadial") + n))
            << n;
    }
    if (c.glass) {
        // The radius from the ring's on-screen size: 0.48 x 200 / 1280 and 0.48 x 150 / 720.
        const engine::Vec4 first = written.GetVector("_SimpleCenterRadial1");
        EXPECT_NEAR(first.x, 300.f / 1280, 1e-5f);
        // The results are 0.075 across and 0.1 down: each axis is divided by its own screen
        // dimension.
        EXPECT_NEAR(first.z, 0.48f * 200 / 1280, 1e-5f);
        EXPECT_NEAR(first.w, 0.48f * 150 / 720, 1e-5f);
        EXPECT_FLOAT_EQ(written.GetFloat("_SimpleAmount1"), 0.4f);
    } else if (c.pinch) {
        EXPECT_FLOAT_EQ(written.GetFloat("_SimpleAmount2"), 0.5f);
    }
}

// With neither switched on, Lens is still the expected pass, and the circles are checked only for
// agreement between the two controls.
INSTANTIATE_TEST_SUITE_P(
    Magnifier, OldControl,
    ::testing::Values(
        StateCase{"glass", true, false, false, LevelType::Horz, engine::magnifier::Lens},
        StateCase{"glass mirrored", true, false, true, LevelType::Horz,
                  engine::magnifier::LensMirrored},
        StateCase{"zoom side by side", false, true, false, LevelType::Horz,
                  engine::magnifier::PinchSideBySide},
        StateCase{"zoom above", false, true, false, LevelType::Vert, engine::magnifier::PinchAbove},
        StateCase{"neither", false, false, false, LevelType::Horz, engine::magnifier::Lens}),
    engine::testing::CaseName());

}  // namespace
