#pragma once
// The scene "DataExplorer": the explorer's controls, its tabs and eighteen tables, the user
// list, and the DataExplorer component that owns them (on the object "DataExplorer").
#include "engine/core/scene.h"

inline constexpr const char* kDataExplorerSceneName = "DataExplorer";

void BuildDataExplorerScene(engine::Scene& scene);
