#pragma once
// What the records say about the running device and build.
#include <string>

namespace ZRF::X {

// The device's unique identifier, or "InMultiThread" while the settings say the caller may
// be off the main thread (where the platform refuses to answer).
std::string GetdeviceUniqueIdentifier();
std::string BuildVersion();
// The platform's name as the engine reports it ("Android", "LinuxPlayer", ...).
std::string PlatformName();
// PlatformName + " - " + BuildVersion.
std::string BuildIdentifier();

}  // namespace ZRF::X
