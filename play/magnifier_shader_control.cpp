/*
 * Turns the state of the glass or the pinch zoom into a shader pass and two circles, once per
 * frame. WriteFrame does the sums in screen fractions and SetCircle stores them on the control's
 * effect. In the newer control an enabled runner asks for this through SetMagnGlassShader, while
 * the old control does it in its own LateUpdate. Enabling a control puts its effect on screen,
 * disabling it only switches the effect off, and destroying it takes the effect out.
 */
#include "play/magnifier_shader_control.h"

#include "core/app/app.h"
#include "core/settings/current_settings.h"
#include "engine/core/device.h"
#include "engine/core/object.h"
#include "engine/gfx/magnifier.h"
#include "play/draw_objects.h"
#include "play/magn_gl_properties.h"
#include "play/magnifier_shader_runners.h"

#include <cmath>
#include <string>

MagnifierShaderParams::MagnifierShaderParams()
    : effect_(std::make_shared<engine::ImageEffect>(engine::magnifier::kShader)) {}

void MagnifierShaderParams::TakeRing() {
    if (MGCircle) {
        RT = engine::ui::RectOf(MGCircle->object());
        SR = MGCircle;
    }
}

MagnifierShaderParams::Frame MagnifierShaderParams::WriteFrame() {
    DrawObjects::SetCalcs();
    const float W = static_cast<float>(DrawObjects::sw), H = static_cast<float>(DrawObjects::sh);
    Frame f;
    // The glass wins when both flags are on. With both off, the record chosen on an earlier frame
    // stays in use.
    if (useMagnifyingGlass) {
        if (MGCircle) {
            const engine::ui::Rect ring = engine::ui::RectOf(MGCircle->object())->screenRect();
            w = std::abs(ring.width);
            // The radii are fractions of the screen: with Scale 0.48, a ring 300 wide on a screen
            // 1200 wide gives r = 0.12. The zoom branch doesn't touch them, so it runs with the
            // last values.
            r = Scale * w / W;
            ry = Scale * std::abs(ring.height) / H;
        }
        // The record has to be chosen before SetCircle runs, which takes its amount from it.
        UseMgGlProp = MgGlProp;
        f.pass = MgGlProp && MgGlProp->UseMirror ? engine::magnifier::LensMirrored
                                                 : engine::magnifier::Lens;
    } else if (UsePinchZooom) {
        UseMgGlProp = ZoomMgGlProp;
        f.pass = ZoomMgGlProp && ZoomMgGlProp->Type == LevelType::Horz
                     ? engine::magnifier::PinchSideBySide
                     : engine::magnifier::PinchAbove;
    }
    if (!UseMgGlProp)
        return f;
    const MagnGlProperties& p = *UseMgGlProp;
    SetCircle(0, p.m_MouseX / W, p.m_MouseY / H, r, ry, p.UseMirror);
    if (f.pass == engine::magnifier::PinchSideBySide || f.pass == engine::magnifier::PinchAbove) {
        // For the zoom the offset alone is the second centre. For the glass it is added to the
        // first centre: m_MouseX 400 and Offset.x 100 on a width of 1000 give 0.5.
        f.X = p.Offset.x / W;
        f.Y = p.Offset.y / H;
    } else {
        f.X = (p.m_MouseX + p.Offset.x) / W;
        f.Y = (p.m_MouseY + p.Offset.y) / H;
    }
    SetCircle(1, f.X, f.Y, r, ry, p.UseMirror);
    return f;
}

void MagnifyingGlassShaderControl::FindRunners() {
    if (!Fast)
        Fast = object()->GetComponent<MagnGlassShaderRunnerFast>();
    if (!Norm)
        Norm = object()->GetComponent<MagnGlassShaderRunnerNorm>();
}

void MagnifyingGlassShaderControl::Start() {
    TakeRing();
    FindRunners();
    if (!engine::Device::info().supportsImageEffects) {
        // The return keeps SetShaderRunner below from switching a runner on for a device that
        // can't draw the effect.
        SetEnabled(false);
        return;
    }
    SetShaderRunner();
}

void MagnifyingGlassShaderControl::OnEnable() {
    FindRunners();
    SetShaderRunner();
    effect_->enabled = true;
    engine::ScreenEffect::Set(effect_);
}

void MagnifyingGlassShaderControl::OnDisable() {
    if (Fast)
        Fast->SetEnabled(false);
    if (Norm)
        Norm->SetEnabled(false);
    effect_->enabled = false;
}

void MagnifyingGlassShaderControl::OnDestroy() {
    engine::ScreenEffect::Clear(effect_.get());
}

void MagnifyingGlassShaderControl::SetShaderRunner() {
    const bool useFast = App::CSI ? App::CSI->UseFastPinchZoomShader : true;
    const bool testing = App::CSI ? App::CSI->TestSomethingMode : false;
    // TestSomethingMode flips the choice, so the fast runner is used when exactly one of the two
    // flags is set. Without settings that is true against false, hence fast.
    const bool fast = useFast != testing;
    if (Norm)
        Norm->SetEnabled(!fast);
    if (Fast) {
        Fast->SetEnabled(fast);
        Fast->dummy = fast ? 1 : 0;
    }
}

int MagnifyingGlassShaderControl::SetMagnGlassShader() {
    ind = 0;
    const Frame f = WriteFrame();
    pass = f.pass;
    // Without a record X and Y keep their last values, and ind stays 0 to tell the two cases
    // apart.
    if (UseMgGlProp) {
        ind = 1;
        X = f.X;
        Y = f.Y;
    }
    return pass;
}

void MagnifierShaderParams::SetCircle(int id, float cx, float cy, float Rx, float Ry,
                                      bool /*IsMirror*/) {
    const float amount = UseMgGlProp ? UseMgGlProp->m_Amount : 0;
    effect_->SetFloat("_SimpleAmount" + std::to_string(id + 1), amount);
    effect_->SetVector("_SimpleCenterRadial" + std::to_string(id + 1), {cx, cy, Rx, Ry});
}

void OldMagnifyingGlassShaderControl::Start() {
    TakeRing();
    if (!engine::Device::info().supportsImageEffects)
        SetEnabled(false);
}

void OldMagnifyingGlassShaderControl::OnEnable() {
    effect_->enabled = true;
    engine::ScreenEffect::Set(effect_);
}

void OldMagnifyingGlassShaderControl::OnDisable() {
    effect_->enabled = false;
}

void OldMagnifyingGlassShaderControl::OnDestroy() {
    engine::ScreenEffect::Clear(effect_.get());
}

void OldMagnifyingGlassShaderControl::LateUpdate() {
    effect_->pass = WriteFrame().pass;
}
