#pragma once
// The play scene "Main Game", built in code: the controller object with its companions
// (score line, markers, display, stutter monitor, frame-rate meter, loop watchdog,
// geometry), the video image, the two halves' marker panels, the score line and the
// developer texts, the scene's dialog service and event bus, and the shared overlays when
// the scene is the first one (run alone).
#include "engine/core/scene.h"

inline constexpr const char* kMainGameSceneName = "Main Game";

void BuildMainGameScene(engine::Scene& scene);
