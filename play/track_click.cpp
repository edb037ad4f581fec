/*
 * Tells taps from long presses and pans, and feeds the mouse wheel into zooming. PressStart
 * records time and place, OnPointerUp judges the release against them, and HandleButtonDown passes
 * an accepted tap to the controller at the end of the frame. The magnifier properties are shared
 * with the shader control once BindCompanions has run.
 */
#include "play/track_click.h"

#include "core/app/app.h"
#include "core/app/event_manager.h"
#include "core/settings/current_settings.h"
#include "core/zrf/zrf_screen.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "play/draw_objects.h"
#include "play/game_display.h"
#include "play/magn_gl_properties.h"
#include "play/magnifier_shader_control.h"
#include "play/scr.h"

#include <chrono>
#include <cmath>

namespace {

double SecondsSince(engine::Clock::time_point t) {
    return std::chrono::duration<double>(engine::Clock::Now() - t).count();
}

}  // namespace

// MGLP exists from the start, so a press before BindCompanions can use it.
TrackClick::TrackClick() : MGLP(std::make_shared<MagnGlProperties>()) {}

void TrackClick::Awake() {
    SCR = engine::FindFirst<scr>();
}

void TrackClick::BindCompanions() {
    if (bound_)
        return;
    bound_ = true;
    MGShader = engine::FindFirst<MagnifyingGlassShaderControl>();
    if (MGShader) {
        // Both sides must end up with the same properties object: the shader control's own wins,
        // else it receives this one.
        if (MGShader->ZoomMgGlProp)
            MGLP = MGShader->ZoomMgGlProp;
        else
            MGShader->ZoomMgGlProp = MGLP;
    }
    GD = engine::FindFirst<GameDisplay>();
}

void TrackClick::Start() {
    BindCompanions();
    OnDestroy();  // one subscription, never two
    listening_ =
        EventManager::StartListening(EventManager::LEVELCLOSEUNZOOM, this, &TrackClick::ZoomOut);
}

void TrackClick::OnDestroy() {
    if (listening_)
        EventManager::StopListening(EventManager::LEVELCLOSEUNZOOM, this, &TrackClick::ZoomOut);
    listening_ = false;
}

void TrackClick::Update() {
    CheckZoomEnded();
    const engine::Vec2 p = engine::Input::mousePosition();
    MousePosition = {p.x, p.y, 0};
    if (!AllowZoom)
        return;
    const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
    if (wheel != 0 && !GlassInUse()) {
        InitMagShaderProperties();
        const float ratio = App::CSI ? App::CSI->ZoomWheelRatio : 5;
        // The step grows with the magnification: wheel 0.1 at ratio 5 adds 0.75 at magnification 1
        // and 1.0 at 2.
        ZoomPinch(ZoomPosition(p, false, ZoomMagn), p, wheel * ratio * (ZoomMagn * 0.5f + 1));
    }
    checkForMultiTouch();
}

bool TrackClick::GlassInUse() const {
    return MGShader && MGShader->useMagnifyingGlass;
}

bool TrackClick::WasOtherThingClickedFirst() const {
    return SecondsSince(OtherThingClickedStart) < OtherThingClickedIntervalSecs;
}

void TrackClick::PressStart(engine::Vec2 position) {
    if (beingDragged)
        return;
    StartClickTime = engine::Clock::Now();
    _startOffSet = {MGLP->m_MouseX, MGLP->m_MouseY};
    _startPosition = position;
    MGLP->Changed = true;
}

void TrackClick::OnPointerDown(const engine::ui::PointerEventData& e) {
    PressStart(e.position);
}

void TrackClick::OnPointerUp(const engine::ui::PointerEventData& e) {
    // Cleared before the early returns, since PressStart ignores presses while it is set.
    beingDragged = false;
    const float longClick = App::CSI ? App::CSI->LongClickTime : 0.4f;
    if (SecondsSince(StartClickTime) >= longClick || engine::Input::touchCount() > 1)
        return;
    if (IsZoomMode) {
        // A press that moved further than a small distance was a pan.
        DrawObjects::SetCalcs();
        const float diagonal =
            std::hypot(static_cast<float>(DrawObjects::sw), static_cast<float>(DrawObjects::sh));
        // Pixels become inches through the screen diagonal: on a 1600 by 1200 screen of 10 inches,
        // 100 pixels are 0.5 inches, a pan at the limit of 0.25, while 40 pixels are 0.2, a tap.
        const float inches =
            (e.position - _startPosition).Length() / diagonal * ZRF::X::ScreenDiameterInches();
        const float maxDist = App::CSI ? App::CSI->MaxClickDist : 0.25f;
        if (inches >= maxDist)
            return;
        auto used = MGShader && MGShader->UseMgGlProp ? MGShader->UseMgGlProp : MGLP;
        StartRoutine(HandleButtonDown(ZoomPosition(e.position, true, ZoomMagn), true, used));
        return;
    }
    // Unzoomed, the tap is where the pointer was released, however far it moved.
    StartRoutine(HandleButtonDown(e.position, false, nullptr));
}

// Takes the properties as a shared pointer so they stay alive across the wait.
engine::Routine TrackClick::HandleButtonDown(engine::Vec2 ScreenClickLoc, bool MagnGlassUsed,
                                             std::shared_ptr<MagnGlProperties> MgGlProp) {
    // Waiting lets a control pressed in the same frame call OtherThingClicked first, whichever
    // handler runs earlier.
    co_await engine::EndOfFrame();
    if (WasOtherThingClickedFirst())
        co_return;
    if (scr* controller = SCR.get())
        controller->HandleButtonDown(ScreenClickLoc, MagnGlassUsed, MgGlProp.get());
}
