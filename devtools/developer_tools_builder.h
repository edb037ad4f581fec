#pragma once
// The developer tools of the main-menu scene: the device test runner with its frame-rate
// meter and the developer gesture, on the menu controller's object, and the developer setup
// panel. Run after the menu's
// own builder.
#include "engine/core/scene.h"

void AddDeveloperTools(engine::Scene& scene);
