#pragma once
// What the video-grid game adds to the main menu when the run offers it: the main menu
// loads this scene over itself. It holds the scene-icon registry, which so wakes beside
// the menu's screen controller.
#include "engine/core/scene.h"

inline constexpr const char* kMoszelExtrasSceneName = "Moszel Extras";

void BuildMoszelExtrasScene(engine::Scene& scene);
