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

// The device is marked for testing (stored setting "IsTestDevice" = 1): dialogs then show
// their detailed texts.
bool IsTestDevice();
// Stores the mark and adds the device to the database's test devices, or removes it.
void SetIsTestDevice(bool testdevice);

}  // namespace ZRF::X
