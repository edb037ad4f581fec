/*
 * Passes on what the engine reports about device and build, and keeps the test mark in the stored
 * settings.
 */
#include "core/zrf/zrf_device.h"

#include "core/app/app.h"
#include "core/records/test_device.h"
#include "engine/core/device.h"
#include "engine/prefs/prefs.h"

namespace ZRF::X {

std::string GetdeviceUniqueIdentifier() {
    // Needs App::CSI to be set; the flag is tested before the engine is asked.
    if (App::CSI->InMultiThread)
        return "InMultiThread";
    return engine::Device::info().uniqueIdentifier;
}

std::string BuildVersion() {
    return engine::Device::info().buildVersion;
}

std::string PlatformName() {
    return engine::Device::platformName();
}

std::string BuildIdentifier() {
    return PlatformName() + " - " + BuildVersion();
}

bool IsTestDevice() {
    return engine::Prefs::GetInt("IsTestDevice", 0) == 1;
}

void SetIsTestDevice(bool testdevice) {
    engine::Prefs::SetInt("IsTestDevice", testdevice ? 1 : 0);
    // Constructing the temporary with true is the whole adding step; removal needs the explicit
    // call.
    if (testdevice)
        TestDevice(true);
    else
        TestDevice(false).RemoveFromGS();
}

}  // namespace ZRF::X
