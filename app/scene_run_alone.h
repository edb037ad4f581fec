#pragma once
// A scene started alone from the command line (--scene), for development. The play scene
// then plays the level --test-level of the menu-system file --menu-system and closes the
// program at its end; the developer scenes that read the player's cloud data (the data
// explorer, the admin screen) come after the start-up's sign-in.
#include "app/options.h"

namespace zarvo {

// Checks the options the scene needs and hands them over; false (the reason printed) when
// they do not fit.
bool PrepareSceneRunAlone(const Options& o);

}  // namespace zarvo
