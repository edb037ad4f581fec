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

MagnifyingGlassShaderControl::MagnifyingGlassShaderControl()
    : effect_(std::make_shared<engine::ImageEffect>(engine::magnifier::kShader)) {}

void MagnifyingGlassShaderControl::FindRunners() {
    if (!Fast)
        Fast = object()->GetComponent<MagnGlassShaderRunnerFast>();
    if (!Norm)
        Norm = object()->GetComponent<MagnGlassShaderRunnerNorm>();
}

void MagnifyingGlassShaderControl::Start() {
    if (MGCircle) {
        RT = engine::ui::RectOf(MGCircle->object());
        SR = MGCircle;
    }
    FindRunners();
    if (!engine::Device::info().supportsImageEffects) {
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
    const bool fast = useFast != testing;
    if (Norm)
        Norm->SetEnabled(!fast);
    if (Fast) {
        Fast->SetEnabled(fast);
        Fast->dummy = fast ? 1 : 0;
    }
}

int MagnifyingGlassShaderControl::SetMagnGlassShader() {
    DrawObjects::SetCalcs();
    const float W = static_cast<float>(DrawObjects::sw), H = static_cast<float>(DrawObjects::sh);
    ind = 0;
    pass = 1;
    if (useMagnifyingGlass) {
        if (MGCircle) {
            const engine::ui::Rect ring = engine::ui::RectOf(MGCircle->object())->screenRect();
            r = Scale * std::abs(ring.width) / W;
            ry = Scale * std::abs(ring.height) / H;
        }
        UseMgGlProp = MgGlProp;
        pass = MgGlProp && MgGlProp->UseMirror ? engine::magnifier::LensMirrored
                                               : engine::magnifier::Lens;
    } else if (UsePinchZooom) {
        UseMgGlProp = ZoomMgGlProp;
        pass = ZoomMgGlProp && ZoomMgGlProp->Type == LevelType::Horz
                   ? engine::magnifier::PinchSideBySide
                   : engine::magnifier::PinchAbove;
    }
    if (!UseMgGlProp)
        return pass;
    const MagnGlProperties& p = *UseMgGlProp;
    X = p.m_MouseX / W;
    Y = p.m_MouseY / H;
    SetCircle(0, X, Y, r, ry, p.UseMirror);
    ind = 1;
    if (pass == engine::magnifier::PinchSideBySide || pass == engine::magnifier::PinchAbove) {
        X = p.Offset.x / W;
        Y = p.Offset.y / H;
    } else {
        X = (p.m_MouseX + p.Offset.x) / W;
        Y = (p.m_MouseY + p.Offset.y) / H;
    }
    SetCircle(1, X, Y, r, ry, p.UseMirror);
    return pass;
}

void MagnifyingGlassShaderControl::SetCircle(int id, float cx, float cy, float Rx, float Ry,
                                             bool /*IsMirror*/) {
    const float amount = UseMgGlProp ? UseMgGlProp->m_Amount : 0;
    effect_->SetFloat("_SimpleAmount" + std::to_string(id + 1), amount);
    effect_->SetVector("_SimpleCenterRadial" + std::to_string(id + 1), {cx, cy, Rx, Ry});
}
