#include "play/track_click.h"

#include "core/app/app.h"
#include "core/settings/current_settings.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "play/scr.h"

#include <chrono>

namespace {

double SecondsSince(engine::Clock::time_point t) {
    return std::chrono::duration<double>(engine::Clock::Now() - t).count();
}

}  // namespace

void TrackClick::Awake() {
    SCR = engine::FindFirst<scr>();
}

void TrackClick::Update() {
    const engine::Vec2 p = engine::Input::mousePosition();
    MousePosition = {p.x, p.y, 0};
}

bool TrackClick::WasOtherThingClickedFirst() const {
    return SecondsSince(OtherThingClickedStart) < OtherThingClickedIntervalSecs;
}

void TrackClick::PressStart(engine::Vec2 position) {
    if (beingDragged)
        return;
    StartClickTime = engine::Clock::Now();
    _startPosition = position;
}

void TrackClick::OnPointerDown(const engine::ui::PointerEventData& e) {
    PressStart(e.position);
}

void TrackClick::OnPointerUp(const engine::ui::PointerEventData& e) {
    beingDragged = false;
    const float longClick = App::CSI ? App::CSI->LongClickTime : 0.4f;
    if (SecondsSince(StartClickTime) >= longClick || engine::Input::touchCount() > 1)
        return;
    // Unzoomed, the tap is where the pointer was released, however far it moved.
    StartRoutine(HandleButtonDown(e.position));
}

engine::Routine TrackClick::HandleButtonDown(engine::Vec2 ScreenClickLoc) {
    co_await engine::EndOfFrame();
    if (WasOtherThingClickedFirst())
        co_return;
    if (scr* controller = SCR.get())
        controller->HandleButtonDown(ScreenClickLoc, false, nullptr);
}
