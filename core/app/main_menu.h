#pragma once
// The main menu's application-wide flags. Level loading sets them when it leaves the menu
// for a game; the menu and sign-in controllers read and clear them when their scene starts,
// and they decide whether the menu starts afresh or comes back from a game.
//
// Only the class-wide flags live here so far: the menu subsystem adds the kept object, its
// start-up and the screen's sleep policy to this class.
#include "engine/core/behaviour.h"

class MainMenu : public engine::Behaviour {
  public:
    // A level or the video-grid game was started from the menu.
    static inline bool GoneToPlayGame = false;
    // Sign-in treats the start as a first run.
    static inline bool ForceFirstRunLogin = false;
    // A level is being loaded or played.
    static inline bool InGame = false;

    // The flags back to their first values (a new run; used by tests).
    static void ResetClassState() { GoneToPlayGame = ForceFirstRunLogin = InGame = false; }
};
