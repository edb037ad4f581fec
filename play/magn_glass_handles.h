#pragma once
// The handles of a lens: the lens itself (drag to move it, a short press is a tap through
// it), the size handle and the enlargement knob. Positions are screen pixels, y up.
#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

class MagnGlassControl;
class scr;

class DragMagnGlass : public engine::Behaviour, public engine::ui::PointerHandler {
  public:
    engine::Ref<MagnGlassControl> MGC;
    // On the twin: drags move the lens by the twin's offset (or mirror).
    bool UseOffset = false;
    float ClickTimeWait = 0.2f;
    engine::Clock::time_point StartClick = engine::Clock::Now();
    engine::Ref<scr> SCR;
    engine::Vec2 offset{0, 0};
    bool dragging = false;

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const engine::ui::PointerEventData& e) override;
    void OnDrag(const engine::ui::PointerEventData& e) override;
    void OnPointerUp(const engine::ui::PointerEventData& e) override;

  private:
    engine::Vec2 CentreOnScreen() const;
};

class DragMagGLSize : public engine::Behaviour, public engine::ui::PointerHandler {
  public:
    engine::Ref<MagnGlassControl> MGC;
    bool HandlesDrag() const override { return true; }
    void OnDrag(const engine::ui::PointerEventData& e) override;
};

class DragMagGLMagnification : public engine::Behaviour, public engine::ui::PointerHandler {
  public:
    engine::Ref<MagnGlassControl> MGC;
    float MinAngle = 10, MaxAngle = 80;
    float MinMagnification = 0.2f, MaxMagnification = 0.8f;
    // The knob's turning part; its rotation (degrees about the view axis) shows the amount.
    engine::Ref<engine::ui::RectTransform> RotationPanel;
    float rotation = 0;
    // The lens this knob sits on (the twin's knob measures from the twin).
    bool onTwin = false;
    engine::Vec2 offset{0, 0};
    bool dragging = false;

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const engine::ui::PointerEventData& e) override;
    void OnDrag(const engine::ui::PointerEventData& e) override;
    void OnPointerUp(const engine::ui::PointerEventData&) override { dragging = false; }
    void SetRotation(float amount);
};

// The screen point of a lens element's centre.
engine::Vec2 LensCentreOnScreen(const engine::ui::RectTransform* lens);
