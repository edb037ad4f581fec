#pragma once
// The scene "Admin", the makers' publishing desk, built in code.
#include "engine/core/scene.h"

inline constexpr const char* kAdminSceneName = "Admin";

void BuildAdminScene(engine::Scene& scene);
