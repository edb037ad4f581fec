#pragma once
// The App operations of level loading and of leaving the application that the dialog
// service's buttons call (App::ReLogin, App::ExitApplication, App::ResetGameTimes). They
// are not part of App yet: until they are, each call goes to a replaceable function whose
// default is a MINIMAL version doing the part the dialogs rely on. When App carries them,
// point the defaults at App and delete the minimal versions. Tests replace the functions
// to see the calls.
#include "core/game_enums.h"
#include "core/user_login.h"

#include <functional>
#include <memory>

struct DialogAppCalls {
    using ReLoginFn = std::function<void(std::shared_ptr<UserLogin> NewUL, LoginMenuType LoginType,
                                         bool ResetLoginAttempts, bool ClearUserData)>;
    using ExitApplicationFn = std::function<void(float Pause, bool OpenAppStore)>;
    using ResetGameTimesFn = std::function<void()>;

    // Minimal: leaves the request in App::ReLoginDetails and loads the sign-in scene
    // "Initial Login", whose controller takes it.
    static inline ReLoginFn ReLogin;
    // Minimal: once per run (App::ExitingApplication), opens the store page when asked and
    // quits; Pause is not waited (the dialogs pass 0).
    static inline ExitApplicationFn ExitApplication;
    // Minimal: the last game's error and exit statuses back to none (the game log itself
    // belongs to the play scene).
    static inline ResetGameTimesFn ResetGameTimes;

    // Calls the function in place, or the minimal version when none is set.
    static void CallReLogin(std::shared_ptr<UserLogin> NewUL, LoginMenuType LoginType,
                            bool ResetLoginAttempts, bool ClearUserData);
    static void CallExitApplication(float Pause, bool OpenAppStore);
    static void CallResetGameTimes();

    // Back to the minimal versions (a new run; used by tests).
    static void ResetClassState();
};
