#pragma once
// The small scale-and-rotate animation of the miss markers (and of other screens' busy
// signs): every 0.03 s the object's scale goes from StartZoom to EndZoom (a third of it) and
// its rotation turns once over SecondsOnScreen, or turns on continuously. It runs until its
// object is deactivated or IsMoving is cleared.
#include "engine/core/behaviour.h"
#include "engine/core/clock.h"

class ChgSpriteTransform : public engine::Behaviour {
  public:
    bool RotateX = false, RotateY = false, RotateZ = false;
    bool ContinuousRotate = false;
    bool Zoom = true;
    int ContinuousRotateAmtSec = 360;
    float StartZoom = 200, EndZoom = 10;
    float StartRotate = 0, EndRotate = 360;
    float SecondsOnScreen = 1;
    float SecondsRotateWait = 0.5f;
    engine::Clock::time_point StartTime = engine::Clock::Now();
    bool IsMoving = false;

    // Activates the object and starts the animation unless it runs already.
    void StartMoveMent();
    void OnDisable() override { IsMoving = false; }

  private:
    engine::Routine Move();
};
