#pragma once
// The main menu's application-wide flags and the screen's sleep policy. Level loading sets
// the flags when it leaves the menu for a game; the menu and sign-in controllers read and
// clear them when their scene starts, and they decide whether the menu starts afresh or
// comes back from a game. One MainMenu object is kept across scene loads (instance); a
// later one removes its own object when it wakes.
//
// Sleep time-outs follow the platform: seconds, -1 never sleep, -2 the system's setting.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <string>

class MainMenu : public engine::Behaviour {
  public:
    // A level or the video-grid game was started from the menu.
    static inline bool GoneToPlayGame = false;
    // Sign-in treats the start as a first run.
    static inline bool ForceFirstRunLogin = false;
    // A level is being loaded or played.
    static inline bool InGame = false;
    // The interface skin the older menu controller chose; empty for the default.
    static inline std::string DefGUISkin;
    // The one kept object.
    static inline engine::Ref<MainMenu> instance;

    // The next sleep switch of this object is its first.
    bool InitStart = true;

    void Awake() override;
    // Keeps the object and starts the run's "GAMESTART" timer.
    void Start() override;
    void OnDestroy() override;

    // The screen never sleeps while scenes load (menu and sign-in controllers, at start).
    static void SetSceneLoadsleepTimeout();
    // The menu has finished starting: after InitScreenWaitsleepTimeout seconds the first
    // time, InitScreenBackGamesleepTimeout every later time, the screen may sleep again.
    void SwitchToSleepTimeoutSystemSettingMainMenu();
    // After WaitSecs, unless a level is being played by then, the sleep time-out becomes
    // the settings' InitScreensleepTimeout.
    engine::Routine SwitchToSleepTimeoutSystemSetting(float WaitSecs);

    // The flags back to their first values (a new run; used by tests).
    static void ResetClassState() {
        GoneToPlayGame = ForceFirstRunLogin = InGame = false;
        DefGUISkin.clear();
    }

  private:
    bool duplicate_ = false;
};
