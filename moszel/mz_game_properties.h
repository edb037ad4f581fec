#pragma once
// The last game's options on this device: stored as JSON under "MZLastGameProperties", so
// the options open with the previous choices. A stored text that cannot be read gives the
// defaults (logged) rather than stopping the scene.
#include "core/services/moszel_services.h"

namespace MZGamePropertiesStore {

inline constexpr const char* kSettingKey = "MZLastGameProperties";

// The stored options, or the defaults (3 x 3 jigsaw) when none or unreadable.
MZGameProperties GetLastGameSettings();
// Stores the options as the last ones.
void Save(const MZGameProperties& properties);

}  // namespace MZGamePropertiesStore
