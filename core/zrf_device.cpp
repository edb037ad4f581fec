#include "core/zrf_device.h"

#include "core/app.h"
#include "engine/core/device.h"

namespace ZRF::X {

std::string GetdeviceUniqueIdentifier() {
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

}  // namespace ZRF::X
