/*
 * Collects the short device description at construction from the engine and the ZRF helpers.
 * SetScreen keeps the pixel sizes and leaves the diagonal to ScreenDiagonalInches, which is static
 * and depends on its arguments alone.
 */
#include "core/records/device_min.h"

#include "core/zrf/zrf_dates.h"
#include "core/zrf/zrf_device.h"
#include "core/zrf/zrf_screen.h"
#include "engine/core/device.h"

#include <cmath>

DeviceMin::DeviceMin() {
    const auto& info = engine::Device::info();
    deviceModel = info.model;
    SetScreen(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi());
    VidSize = ZRF::X::VideoDiameterInches();
    ZRVersion = ZRF::X::BuildVersion();
    graphicsDeviceType = info.graphicsDeviceType;
    operatingSystem = info.operatingSystem;
    DevPlatForm = engine::Device::platformName();
    deviceUniqueIdentifier = ZRF::X::GetdeviceUniqueIdentifier();
    Created = ZRF::X::NowDateToString();
    PlayerID = "NGS";
    UID = "NFS";
    Language = info.systemLanguage;
}

void DeviceMin::SetScreen(int width, int height, float dpi) {
    WRes = width;
    HRes = height;
    DScrI = ScreenDiagonalInches(width, height, dpi);
}

float DeviceMin::ScreenDiagonalInches(int width, int height, float dpi) {
    // The division is in float, so 0 dpi yields infinity or NaN, which the test at the end turns
    // into -1. 300 by 400 pixels at 100 dpi gives sides of 3 and 4 and a diagonal of 5.
    const float w = static_cast<float>(width) / dpi;
    const float h = static_cast<float>(height) / dpi;
    const float d = std::sqrt(w * w + h * h);
    // Written so that NaN (0 pixels at 0 dpi) fails the test as well as infinity.
    return d <= MaxInches ? d : -1.0f;
}
