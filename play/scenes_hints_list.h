#pragma once
// The publishing tools' list of scenes with hint bundles. Only the folder of per-scene
// override files lives here so far: hint-order files are written into its subfolder named
// after the scene code. The folder is a setting (it differs per developer machine); empty
// means a "SceneOverRides" folder inside the game's data folder.
#include "engine/core/class_state.h"

#include <string>

struct ScenesHintsList {
    static inline std::string SceneOverRidesDir = engine::ClassWide(SceneOverRidesDir);

    // SceneOverRidesDir, or the default under engine::Paths::DataDir(), ending in "/".
    static std::string OverRidesDir();
};
