/*
 * Steps an object's scale and rotation from a routine, with IsMoving both as the guard against a
 * second routine and as the signal that stops the running one.
 */
#include "play/chg_sprite_transform.h"

#include "engine/core/object.h"

#include <chrono>

namespace {
constexpr double kStep = 0.03;
}

void ChgSpriteTransform::StartMoveMent() {
    object()->SetActive(true);
    if (IsMoving)
        return;
    IsMoving = true;
    StartRoutine(Move());
}

engine::Routine ChgSpriteTransform::Move() {
    float nextStop = 360;
    auto& tr = object()->transform;
    if (ContinuousRotate)
        tr.localEulerAngles = {0, 0, 0};
    while (true) {
        if (!object()->activeInHierarchy() || !IsMoving) {
            IsMoving = false;
            co_return;
        }
        const double elapsed =
            std::chrono::duration<double>(engine::Clock::Now() - StartTime).count();
        // Goes from 1 at StartTime to 0 after SecondsOnScreen. With the defaults the scale runs
        // from 200 / 3 to 10 / 3 and the angle from -360 to 0, one full turn.
        const float r = static_cast<float>((SecondsOnScreen - elapsed) / SecondsOnScreen);
        const float a = ContinuousRotate ? static_cast<float>(ContinuousRotateAmtSec / 30)
                                         : r * (StartRotate - EndRotate) + StartRotate;
        if (Zoom) {
            const float s = (EndZoom + (StartZoom - EndZoom) * r) / 3;
            tr.localScale = {s, s, 0};
        }
        const engine::Vec3 amount{RotateX ? a : 0, RotateY ? a : 0, RotateZ ? a : 0};
        if (!ContinuousRotate) {
            tr.localEulerAngles = amount;
            co_await engine::Seconds(kStep);
            continue;
        }
        const auto& e = tr.localEulerAngles;
        // For 360 a continuous turn adds 12 degrees a step (whole division by 30). From 348 on,
        // the next step would complete the turn, so the angles go back to 0 and rest for
        // SecondsRotateWait first.
        const auto past = [&](float v) { return v < 0 || v >= nextStop - a; };
        if (SecondsRotateWait > 0 && (past(e.x) || past(e.y) || past(e.z))) {
            tr.localEulerAngles = {0, 0, 0};
            co_await engine::Seconds(SecondsRotateWait);
        }
        tr.localEulerAngles = tr.localEulerAngles + amount;
        co_await engine::Seconds(kStep);
    }
}
