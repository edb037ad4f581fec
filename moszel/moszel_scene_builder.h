#pragma once
// The video-grid game's scene "Moszel", built in code: the controller object with the clip
// player, the playback control, the in-scene menu and the frame-rate meter; the video
// image; the base canvas (developer panel, frame counter) and the game canvas (the solved
// message, the menu panel); the scene's dialog service and event bus.
#include "engine/core/scene.h"

inline constexpr const char* kMoszelSceneName = "Moszel";

void BuildMoszelScene(engine::Scene& scene);
