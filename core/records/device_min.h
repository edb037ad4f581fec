#pragma once
// The short description of this device, sent with every sign-in and the base of the full
// device record. It carries the same three identity keys as DataBaseIDs ("now", "NGS",
// "NFS") without deriving from it, so its JSON has those keys in the device's own order.
#include <boost/describe.hpp>

#include <string>

struct DeviceMin {
    std::string deviceModel;
    int WRes = 0, HRes = 0;
    // Screen diagonal in inches; -1 when the screen gives no usable dpi.
    float DScrI = 0;
    // Diameter of the video area in inches.
    float VidSize = 0;
    std::string ZRVersion;
    std::string graphicsDeviceType;
    std::string operatingSystem;
    std::string DevPlatForm;
    std::string deviceUniqueIdentifier;
    std::string Created, PlayerID, UID;
    std::string Language;

    // Fills every field from the engine's device and screen information.
    DeviceMin();

    // The screen fields from pixels and dpi (the constructor passes the engine's screen).
    void SetScreen(int width, int height, float dpi);

    // Above this an inch value is not a real screen (no dpi reported).
    static constexpr float MaxInches = 10000000.0f;
    // The diagonal in inches of a width x height pixel screen at dpi; -1 above MaxInches
    // (an infinite or undefined result when dpi is 0).
    static float ScreenDiagonalInches(int width, int height, float dpi);
};
BOOST_DESCRIBE_STRUCT(DeviceMin, (),
                      (deviceModel, WRes, HRes, DScrI, VidSize, ZRVersion, graphicsDeviceType,
                       operatingSystem, DevPlatForm, deviceUniqueIdentifier, Created, PlayerID, UID,
                       Language))
