#pragma once
// Scales its interface object by the screen's diagonal (ZRF::X::ScaleFactor): larger on
// small phones, smaller on big tablets, from the scale the object had when it started.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

class ScaleWithScreenDiameter : public engine::Behaviour {
  public:
    float ScaleFactor = 1;
    // The object's local scale (x, y) when the component started.
    engine::Vec2 InitScale{1, 1};

    // Records InitScale, takes the factor and applies it.
    void Start() override;
    // Stops listening to the screen-resolution notification.
    void OnDestroy() override;

    // ScaleFactor = ZRF::X::ScaleFactor(false): the run's cached factor.
    void SetScaleFactor();
    // Local scale = (ScaleFactor x InitScale.x, ScaleFactor x InitScale.y, 0).
    void ApplyScaleFactor();
    // The screen's resolution changed: recomputes the factor and applies it.
    void ScrResChged();
};
