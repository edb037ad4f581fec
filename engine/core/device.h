#pragma once
// What the game may ask about the device and platform, and the few render settings it
// changes. On Linux the identity is the desktop player; a profile ("phone", "tablet",
// "desktop") sets identity, screen and dpi so phone-only behaviour can be run and tested.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform {
    LinuxPlayer,
    LinuxEditor,
    WindowsPlayer,
    WindowsEditor,
    OSXPlayer,
    OSXEditor,
    IPhonePlayer,
    Android,
    WebGLPlayer,
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct DeviceProfile {
    std::string name;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    int width = 1280, height = 720;
    float dpi = 96;
    std::string model = "Linux desktop";
    std::string deviceType = "Desktop";  // "Handheld" on phones and tablets
};

struct DeviceInfo {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    // The platform's name as reported; overridable because file-store folders use it.
    std::string platformName = "LinuxPlayer";
    std::string model = "Linux desktop";
    std::string name = "linux";
    std::string deviceType = "Desktop";
    std::string uniqueIdentifier;
    std::string operatingSystem;
    std::string systemLanguage = "English";
    std::string buildVersion;
    std::string graphicsDeviceName = "software", graphicsDeviceVendor = "zarvo",
                graphicsDeviceType = "Null";
    int graphicsMemorySize = 0, systemMemorySize = 0, processorCount = 1, processorFrequency = 0;
    std::string processorType;
    int maxTextureSize = 8192;
    bool supports2DArrayTextures = true, supportsImageEffects = true;
};

class Device {
  public:
    static const DeviceInfo& info();
    static DeviceInfo& mutableInfo();
    static RuntimePlatform platform() { return info().platform; }
    static const std::string& platformName() { return info().platformName; }
    static bool isEditor();
    static bool isMobile();
    static bool isWebPlayer() { return platform() == RuntimePlatform::WebGLPlayer; }

    // Applies a named profile; false (nothing changed) when the name is unknown.
    static bool ApplyProfile(const std::string& name);
    static std::vector<DeviceProfile> Profiles();
    // Fresh values read from this machine (the desktop profile).
    static void Reset();
};

class Screen {
  public:
    static int width();
    static int height();
    static float dpi();
    static ScreenOrientation orientation();
    // Set by backends on resize and by profiles; orientation follows the aspect ratio.
    static void Set(int width, int height, float dpi);
    static void SetOrientation(ScreenOrientation o);

    // Sleep time-out: -1 never sleep, -2 the system's setting, else seconds.
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
};

// Render settings the game changes: frame rate, vertical sync, quality level.
class RenderSettings {
  public:
    static int targetFrameRate();  // -1: the platform default
    static void SetTargetFrameRate(int fps);
    static int vSyncCount();
    static void SetVSyncCount(int count);
    static const std::vector<std::string>& qualityNames();
    static int qualityLevel();
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static void Reset();
};

}  // namespace engine
