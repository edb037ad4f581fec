#pragma once
// Making tweens, and the facility's defaults. Tweens of interface elements (scale, colour,
// fill, fade, text) are in tween_targets.h.
#include "engine/core/math.h"
#include "engine/ui/tween.h"

#include <functional>
#include <string>

namespace engine::ui::tween {

// A float from get() (read when the tween starts) to `to`, written through set().
Tween Float(std::function<float()> get, std::function<void(float)> set, float to, double duration);
Tween Vector2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, double duration);
Tween Vector3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, double duration);
Tween ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color to,
              double duration);
// Calls fn once after the delay; a tween so that it can be killed or awaited.
Tween DelayedCall(double seconds, std::function<void()> fn);
Sequence NewSequence();

// Back to the defaults (curve OutQuad, auto-kill on); running tweens keep playing.
void Init();
void SetDefaultAutoKill(bool autoKill);
// Kills every tween without running its callbacks (a new engine, a reset).
void KillAll();
// Kills the tweens linked to this object; returns how many.
int KillLinked(Object* object);
// Tweens that play on their own (not inside a sequence) and are not killed.
int ActiveCount();
// Advances every tween by this frame's time. Called once per frame by the frame systems.
void Tick();

}  // namespace engine::ui::tween
