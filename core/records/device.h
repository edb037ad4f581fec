#pragma once
// The full description of this device: one document per device id in "UserDevice",
// written when the player account changes, and carried (unsaved) inside error records.
// Names it shares with DeviceMin (graphicsDeviceType, operatingSystem, Created, PlayerID,
// UID) are DeviceMin's fields, so each JSON key has one value.
#include "core/records/device_min.h"

#include <boost/describe.hpp>

#include <string>

struct Device : DeviceMin {
    std::string deviceType;
    std::string graphicsDeviceName;
    std::string graphicsDeviceVendor;
    int graphicsMemorySize = 0;
    // The engine reports no fill rate: always 0.
    int graphicsPixelFillrate = 0;
    int maxTextureSize = 0;
    std::string processorType;
    int processorCount = 0;
    int processorFrequency = 0;
    bool supports2DArrayTextures = false;
    bool supportsImageEffects = false;
    int systemMemorySize = 0;
    // Dots per inch, screen width and height in inches; each clamped to 0 ... MaxInches.
    float ScreenDPI = 0;
    float WScrI = 0;
    float HScrI = 0;

    // Filled from the engine; not saved.
    Device() : Device(false) {}
    // Filled from the engine; saved at once when AndSave and the device-log switch is on.
    explicit Device(bool AndSave);

    // The screen fields of both parts from pixels and dpi (the constructor passes the
    // engine's screen): the diagonal as DeviceMin's, dpi and side lengths clamped.
    void SetScreen(int width, int height, float dpi);

    // Into the "UserDevice" document whose "deviceUniqueIdentifier" is this device's id.
    void SaveToGS() const;
};
BOOST_DESCRIBE_STRUCT(Device, (DeviceMin),
                      (deviceType, graphicsDeviceName, graphicsDeviceVendor, graphicsMemorySize,
                       graphicsPixelFillrate, maxTextureSize, processorType, processorCount,
                       processorFrequency, supports2DArrayTextures, supportsImageEffects,
                       systemMemorySize, ScreenDPI, WScrI, HScrI))
