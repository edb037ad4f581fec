#pragma once
// The tap surface of the play scene: a screen-covering element on the play canvas that
// turns a short press into a tap and hands it, at the end of the frame, to the play
// controller's tap test, unless a control of the play screen was pressed at the same
// moment. A long press, or a press while more than one finger touches, is no tap.
#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_handler.h"

#include <chrono>

class scr;

class TrackClick : public engine::Behaviour, public engine::ui::PointerHandler {
  public:
    bool AllowZoom = true;
    bool IsZoomMode = false;
    float ZoomMagn = 1;
    engine::Vec2 _startPosition{0, 0};
    engine::Clock::time_point StartClickTime = engine::Clock::Now();
    bool beingDragged = false;
    engine::Vec3 MousePosition{0, 0, 0};
    engine::Clock::time_point OtherThingClickedStart =
        engine::Clock::Now() - std::chrono::hours(24 * 365);
    float OtherThingClickedIntervalSecs = 0.1f;
    engine::Ref<scr> SCR;

    // A control of the play screen was pressed now: a tap handed over just after is dropped.
    void OtherThingClicked() { OtherThingClickedStart = engine::Clock::Now(); }
    bool WasOtherThingClickedFirst() const;

    void Awake() override;
    void Update() override;
    void OnPointerDown(const engine::ui::PointerEventData& e) override;
    void OnPointerUp(const engine::ui::PointerEventData& e) override;

  private:
    void PressStart(engine::Vec2 position);
    engine::Routine HandleButtonDown(engine::Vec2 ScreenClickLoc);
};
