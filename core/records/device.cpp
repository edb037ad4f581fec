/*
 * Fills the full device record from the engine and can write it to UserDevice. The DeviceMin
 * constructor runs first and sets the device id that SaveToGS searches by; the Device constructor
 * then adds the hardware and screen fields and saves last, when the record is complete.
 */
#include "core/records/device.h"

#include "core/app/app.h"
#include "core/db/db_collections.h"
#include "core/records/db_write.h"
#include "engine/core/device.h"

#include <algorithm>
#include <cmath>

namespace {

// NaN (0 pixels at 0 dpi) counts as 0, infinity (dpi 0) as the maximum.
float ClampInches(float v) {
    // Comparisons with NaN are false, so std::clamp would hand it back unchanged; it has to be
    // caught first.
    if (std::isnan(v))
        return 0.0f;
    return std::clamp(v, 0.0f, DeviceMin::MaxInches);
}

}  // namespace

Device::Device(bool AndSave) {
    const auto& info = engine::Device::info();
    deviceType = info.deviceType;
    graphicsDeviceName = info.graphicsDeviceName;
    graphicsDeviceVendor = info.graphicsDeviceVendor;
    graphicsMemorySize = info.graphicsMemorySize;
    maxTextureSize = info.maxTextureSize;
    processorType = info.processorType;
    processorCount = info.processorCount;
    processorFrequency = info.processorFrequency;
    supports2DArrayTextures = info.supports2DArrayTextures;
    supportsImageEffects = info.supportsImageEffects;
    systemMemorySize = info.systemMemorySize;

    // The base constructor ran DeviceMin's SetScreen, which does not know the dpi and side length
    // fields of this type.
    SetScreen(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi());

    // With App::CSI still null the record is filled but not saved.
    if (App::CSI && App::CSI->SaveDeviceLogs && AndSave)
        SaveToGS();
}

void Device::SetScreen(int width, int height, float dpi) {
    DeviceMin::SetScreen(width, height, dpi);
    if (!(DScrI <= MaxInches))
        DScrI = -1.0f;
    ScreenDPI = ClampInches(dpi);
    // 1920 by 1080 pixels at 96 dpi gives 20 by 11.25 inches. At 0 dpi the division gives
    // infinity, stored as MaxInches.
    WScrI = ClampInches(static_cast<float>(width) / dpi);
    HScrI = ClampInches(static_cast<float>(height) / dpi);
}

void Device::SaveToGS() const {
    DbWrite::ObjToGS(*this, DbCollections::UserDevice, "", false, "deviceUniqueIdentifier",
                     deviceUniqueIdentifier, true, true, "");
}
