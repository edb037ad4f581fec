/*
 * Answers the game's questions about machine, screen and render settings from three function-local
 * statics, each built on first use. Machine facts are read once and then kept, so later calls see
 * the same values until a profile, mutableInfo or a reset changes them. A profile writes the
 * identity and then passes its size through Screen::Set, which also settles the orientation.
 * Ending the engine restores all of it through the registered reset.
 */
#include "engine/core/device.h"
#include "engine/core/class_state.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#ifndef ZARVO_BUILD_VERSION
#define ZARVO_BUILD_VERSION "0.1.0"
#endif

namespace engine {
namespace {

std::string MachineId() {
    std::ifstream in("/etc/machine-id");
    std::string id;
    std::getline(in, id);
    // A missing file leaves id empty too, so both cases fall back to the host name.
    if (id.empty()) {
        // The last byte stays zero, so a host name cut at 255 characters still ends properly.
        char host[256] = {};
        gethostname(host, sizeof host - 1);
        id = host;
    }
    // A stable identifier that does not show the machine id itself.
    std::ostringstream out;
    out << std::hex << std::hash<std::string>{}("zarvo:" + id);
    return out.str();
}

DeviceInfo MachineInfo() {
    DeviceInfo d;
    struct utsname u {};
    if (uname(&u) == 0) {
        d.operatingSystem = std::string(u.sysname) + " " + u.release;
        d.name = u.nodename;
        d.processorType = u.machine;
    }
    d.uniqueIdentifier = MachineId();
    d.buildVersion = ZARVO_BUILD_VERSION;
    // hardware_concurrency may return 0 when the count is unknown; at least one is reported.
    d.processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGE_SIZE);
    // The size is in mebibytes, dividing before multiplying to keep the product small: 4194304
    // pages of 4096 bytes give 4096 * 4096 / 1024 = 16384. sysconf returns -1 on failure, which
    // leaves the size 0.
    if (pages > 0 && page > 0)
        d.systemMemorySize = static_cast<int>(pages / 1024 * page / 1024);
    return d;
}

struct ScreenState {
    int width = 1280, height = 720;
    float dpi = 96;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int sleepTimeout = -2;
};

DeviceInfo& Info() {
    static DeviceInfo d = MachineInfo();
    return d;
}

ScreenState& Scr() {
    static ScreenState s;
    return s;
}

struct RenderState {
    int fps = -1, vsync = 1, quality = 1;
    std::vector<std::string> names{"Low", "Medium", "High"};
};

RenderState& R() {
    static RenderState r;
    return r;
}

const char* PlatformName(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::LinuxEditor:
            return "LinuxEditor";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::WindowsEditor:
            return "WindowsEditor";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::OSXEditor:
            return "OSXEditor";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::WebGLPlayer:
            return "WebGLPlayer";
    }
    return "LinuxPlayer";
}

}  // namespace

const DeviceInfo& Device::info() {
    return Info();
}
// Changes go straight into the shared record; setting platform here leaves platformName as it was.
DeviceInfo& Device::mutableInfo() {
    return Info();
}

bool Device::isEditor() {
    auto p = platform();
    return p == RuntimePlatform::LinuxEditor || p == RuntimePlatform::WindowsEditor ||
           p == RuntimePlatform::OSXEditor;
}

bool Device::isMobile() {
    return platform() == RuntimePlatform::Android || platform() == RuntimePlatform::IPhonePlayer;
}

std::vector<DeviceProfile> Device::Profiles() {
    return {
        {"desktop", RuntimePlatform::LinuxPlayer, 1280, 720, 96, "Linux desktop", "Desktop"},
        {"phone", RuntimePlatform::Android, 2340, 1080, 400, "Test phone", "Handheld"},
        {"tablet", RuntimePlatform::Android, 2048, 1536, 264, "Test tablet", "Handheld"},
        {"iphone", RuntimePlatform::IPhonePlayer, 2532, 1170, 460, "Test iPhone", "Handheld"},
    };
}

bool Device::ApplyProfile(const std::string& name) {
    for (const auto& p : Profiles()) {
        if (p.name != name)
            continue;
        // Only these four identity fields change; the machine's own name, memory and processor
        // stay, so a "phone" still reports this computer's.
        auto& d = Info();
        d.platform = p.platform;
        d.platformName = PlatformName(p.platform);
        d.model = p.model;
        d.deviceType = p.deviceType;
        Screen::Set(p.width, p.height, p.dpi);
        return true;
    }
    return false;
}

void Device::Reset() {
    Info() = MachineInfo();
    Scr() = ScreenState{};
}

int Screen::width() {
    return Scr().width;
}
int Screen::height() {
    return Scr().height;
}
float Screen::dpi() {
    return Scr().dpi;
}
ScreenOrientation Screen::orientation() {
    return Scr().orientation;
}

void Screen::Set(int width, int height, float dpi) {
    auto& s = Scr();
    s.width = width;
    s.height = height;
    // Zero or less keeps the former dpi, so a caller that knows only the size can pass 0.
    if (dpi > 0)
        s.dpi = dpi;
    bool portrait = height > width;
    bool wasPortrait = s.orientation == ScreenOrientation::Portrait ||
                       s.orientation == ScreenOrientation::PortraitUpsideDown;
    // Only a change between upright and wide replaces the orientation, so LandscapeRight survives
    // a resize from 1280x720 to 1920x1080. At 1080x2340 it becomes Portrait, and back at 2340x1080
    // LandscapeLeft. A square counts as landscape.
    if (portrait != wasPortrait)
        s.orientation = portrait ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

// Width and height are not swapped, and the next Set may replace this value when it disagrees with
// the aspect ratio.
void Screen::SetOrientation(ScreenOrientation o) {
    Scr().orientation = o;
}
int Screen::sleepTimeout() {
    return Scr().sleepTimeout;
}
void Screen::SetSleepTimeout(int value) {
    Scr().sleepTimeout = value;
}

int RenderSettings::targetFrameRate() {
    return R().fps;
}
void RenderSettings::SetTargetFrameRate(int fps) {
    R().fps = fps;
}
int RenderSettings::vSyncCount() {
    return R().vsync;
}
void RenderSettings::SetVSyncCount(int count) {
    R().vsync = std::clamp(count, 0, 4);
}
const std::vector<std::string>& RenderSettings::qualityNames() {
    return R().names;
}
int RenderSettings::qualityLevel() {
    return R().quality;
}

void RenderSettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    // With three names the range is 0 to 2: 7 becomes 2 and -1 becomes 0.
    R().quality = std::clamp(level, 0, static_cast<int>(R().names.size()) - 1);
}

void RenderSettings::Reset() {
    R() = RenderState{};
}

namespace {
const bool registered = ClassState::Register(
    [] {
        Device::Reset();
        RenderSettings::Reset();
    },
    ClassState::Scope::Engine);
}  // namespace

}  // namespace engine
