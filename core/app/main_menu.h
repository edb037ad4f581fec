#pragma once
// The main menu's application-wide flags. Level loading sets them when it leaves the menu
// for a game; the menu and sign-in controllers read and clear them when their scene starts,
// and they decide whether the menu starts afresh or comes back from a game.
//
// Only the class-wide flags live here so far: the menu subsystem adds the kept object, its
// start-up and the screen's sleep policy to this class.
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"

class MainMenu : public engine::Behaviour {
  public:
    // A level or the video-grid game was started from the menu.
    static inline bool GoneToPlayGame = engine::ClassWide(GoneToPlayGame, false);
    // Sign-in treats the start as a first run.
    static inline bool ForceFirstRunLogin = engine::ClassWide(ForceFirstRunLogin, false);
    // A level is being loaded or played.
    static inline bool InGame = engine::ClassWide(InGame, false);
};
