/*
 * Keeps one shared record of the permissions, where the device points and the orientation last
 * seen, and turns the screen to agree with it. Rotating, resizing and changing permissions each
 * begin with Sync, so a change made earlier through Screen is reported on its own before the new
 * one is applied; a second Sync then reports the result. Listeners are told only from Sync, which
 * compares the screen with the last value seen.
 */
#include "engine/core/orientation.h"
#include "engine/core/class_state.h"

#include "engine/core/engine.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<ScreenOrientation, 4> kAll{
    ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown,
    ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight};

struct OrientationState {
    std::array<bool, 4> allowed{true, true, true, true};
    std::optional<ScreenOrientation> device;
    // The orientation listeners were last told about (or that was first seen).
    std::optional<ScreenOrientation> seen;
    Event<ScreenOrientation> changed;
};

OrientationState& S() {
    static OrientationState s;
    return s;
}

// The enumerator's value is the slot in allowed, so the values must run from 0 to 3 in the order
// SetAutorotation fills them.
std::size_t Index(ScreenOrientation o) {
    return static_cast<std::size_t>(o);
}

ScreenOrientation SameAxisPartner(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait:
            return ScreenOrientation::PortraitUpsideDown;
        case ScreenOrientation::PortraitUpsideDown:
            return ScreenOrientation::Portrait;
        case ScreenOrientation::LandscapeLeft:
            return ScreenOrientation::LandscapeRight;
        case ScreenOrientation::LandscapeRight:
            return ScreenOrientation::LandscapeLeft;
    }
    return o;
}

// Turns the screen, making its shape match the orientation's axis.
void Turn(ScreenOrientation o) {
    int w = Screen::width(), h = Screen::height();
    bool portrait = Orientation::IsPortrait(o);
    // A 1080 by 1920 screen turned to LandscapeLeft becomes 1920 by 1080. A square screen fits
    // both axes and keeps its size.
    if ((portrait && w > h) || (!portrait && h > w))
        Screen::Set(h, w, 0);
    // Comes after Set, which lets the orientation follow the aspect ratio and so cannot choose
    // between the two of one axis.
    Screen::SetOrientation(o);
}

// After the permissions changed: follows the device when it may, and leaves a disallowed
// orientation when anything is allowed.
void Enforce() {
    auto& s = S();
    auto now = Screen::orientation();
    std::optional<ScreenOrientation> to;
    if (s.device && Orientation::IsAllowed(*s.device))
        to = s.device;
    else if (Orientation::IsAllowed(now))
        return;
    else if (Orientation::IsAllowed(SameAxisPartner(now)))
        to = SameAxisPartner(now);
    else
        for (auto o : kAll)
            if (Orientation::IsAllowed(o)) {
                to = o;
                break;
            }
    // Nothing is chosen when all four are disallowed, and the choice equals the current
    // orientation when the device already points there.
    if (!to || *to == now)
        return;
    Turn(*to);
    Orientation::Sync();
}

}  // namespace

bool Orientation::IsAllowed(ScreenOrientation o) {
    return S().allowed[Index(o)];
}

void Orientation::SetAllowed(ScreenOrientation o, bool allowed) {
    Sync();
    S().allowed[Index(o)] = allowed;
    Enforce();
}

void Orientation::SetAutorotation(bool portrait, bool portraitUpsideDown, bool landscapeLeft,
                                  bool landscapeRight) {
    Sync();
    S().allowed = {portrait, portraitUpsideDown, landscapeLeft, landscapeRight};
    Enforce();
}

bool Orientation::Rotate(ScreenOrientation o) {
    Sync();
    // Stored before the permission check, so that Enforce can turn here once the orientation is
    // allowed.
    S().device = o;
    if (!IsAllowed(o) || o == Screen::orientation())
        return false;
    Turn(o);
    Sync();
    return true;
}

void Orientation::Resize(int width, int height, float dpi) {
    Sync();
    Screen::Set(width, height, dpi);
    Sync();
}

std::optional<ScreenOrientation> Orientation::deviceOrientation() {
    return S().device;
}

Event<ScreenOrientation>& Orientation::Changed() {
    return S().changed;
}

void Orientation::Sync() {
    auto& s = S();
    auto now = Screen::orientation();
    // The first call only records a starting point; there is no earlier value to have changed
    // from.
    if (!s.seen) {
        s.seen = now;
        return;
    }
    if (*s.seen == now)
        return;
    // Updated before raising, so a listener that calls back into Sync finds nothing new and does
    // not raise the same change again.
    s.seen = now;
    s.changed.Raise(now);
}

void Orientation::Reset() {
    auto& s = S();
    s.allowed = {true, true, true, true};
    s.device.reset();
    s.seen.reset();
    s.changed.Clear();
}

namespace {
const bool registered = ClassState::Register(&Orientation::Reset, ClassState::Scope::Engine);
}  // namespace

EventToken InstallOrientationSystem(Engine& engine) {
    return engine.AddSystem([] { Orientation::Sync(); });
}

}  // namespace engine
