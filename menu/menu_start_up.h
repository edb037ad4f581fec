#pragma once
// What both main-menu controllers do alike: hand the scene's camera to the displays kept
// across scenes, finish a start-up, record a start-up the player left, and leave the
// application once.
#include "engine/core/object.h"

#include <functional>
#include <string>

namespace menu_start_up {

// The connecting display, the title banner, the iris transition (activated) and the logo
// circles draw for this camera.
void PointDisplaysAt(engine::Object* camera);
// No game runs now, and the screen does not sleep until the menu has started.
void KeepAwakeWhileStarting();
// The hint refill, the test return in test mode, the screen allowed to sleep again after
// the menu's delay, the "SETUP" timer stopped and, unless this is a return from a game or a
// later run that saves only the first, every timer saved. Back from a game, the title banner
// shows the player's new total score.
void Finish(bool HaveGoneToPlayGame);
// The start-up exit record naming the state the start-up was in.
void RecordStartUpExit(const std::string& state);
// Leaves once: the log line, App::ExitingApplication, recordExit, the closing advert, then
// the application closes (opening the store when asked). Nothing when already leaving.
void LeaveOnce(bool OpenAppStore, const std::function<void()>& recordExit);

}  // namespace menu_start_up
