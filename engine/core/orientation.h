#pragma once
// Screen orientation as the game sees it: which orientations the device may turn the screen
// to, and one notification whenever the screen's orientation changes, whatever changed it.
//
// The rules:
//   - A device rotation (Rotate, from a backend's sensor or a test) turns the screen only to
//     an allowed orientation; a rotation to a disallowed one is ignored, though remembered
//     as where the device points.
//   - A window resize (Resize) always applies: the user shaped the window, so permissions do
//     not stop it; the orientation follows the aspect ratio (see Screen::Set).
//   - After a change of permissions the screen turns to where the device points when that
//     is allowed now. Otherwise, when the screen's orientation is no longer allowed, it
//     turns to the other orientation of the same axis, else to the first allowed one (in
//     the order of ScreenOrientation). With nothing allowed the screen stays (locked).
//   - Turning between portrait and landscape swaps the screen's width and height, as a
//     phone's screen does.
//   - Changed() is raised once per change, after Screen::orientation() holds the new value,
//     so listeners may read the screen. Changes made straight through Screen::Set (device
//     profiles) are noticed by Sync(), which the system from InstallOrientationSystem runs
//     every frame.
#include "engine/core/device.h"
#include "engine/core/event.h"

#include <optional>

namespace engine {

class Engine;

class Orientation {
  public:
    static ScreenOrientation current() { return Screen::orientation(); }
    static bool IsPortrait(ScreenOrientation o) {
        return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
    }

    // Auto-rotation permissions; all four are allowed at start.
    static bool IsAllowed(ScreenOrientation o);
    static void SetAllowed(ScreenOrientation o, bool allowed);
    static void SetAutorotation(bool portrait, bool portraitUpsideDown, bool landscapeLeft,
                                bool landscapeRight);

    // The device turned to o. True when the screen turned with it.
    static bool Rotate(ScreenOrientation o);
    // The window's size changed (a backend's resize event).
    static void Resize(int width, int height, float dpi = 0);
    // Where the device last said it points; empty before any rotation.
    static std::optional<ScreenOrientation> deviceOrientation();

    // Raised with the new orientation.
    static Event<ScreenOrientation>& Changed();
    // Raises Changed() when the screen's orientation differs from the last one seen.
    static void Sync();

    // All allowed, no device orientation, no listeners (a new engine).
    static void Reset();
};

// Runs Orientation::Sync() every frame of this engine.
EventToken InstallOrientationSystem(Engine& engine);

}  // namespace engine
