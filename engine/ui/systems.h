#pragma once
// The interface's per-frame work, installed once per engine by the app, the test harness
// and tests: pointer routing from engine::Input into the interface (during input), and the
// tweens (among the frame systems, after the routines).
#include "engine/core/engine.h"

namespace engine::ui {

// Installing twice on the same engine does nothing the second time. The interface's own
// state (tweens, presses, selection, modal keys) is class-wide state: an engine that ends
// resets it (engine/core/class_state.h).
void InstallSystems(Engine& engine);

}  // namespace engine::ui
