#pragma once
// The App operations that the dialog service's buttons call (App::ReLogin,
// App::ExitApplication, App::ResetGameTimes,
// App::StartZarvoMainMenu), behind replaceable functions so that tests of
// the dialogs can see the calls without leaving the scene or quitting. With no function set,
// each call goes to App.
#include "core/app/game_enums.h"
#include "core/player/user_login.h"
#include "engine/core/class_state.h"

#include <functional>
#include <memory>

struct DialogAppCalls {
    using ReLoginFn = std::function<void(std::shared_ptr<UserLogin> NewUL, LoginMenuType LoginType,
                                         bool ResetLoginAttempts, bool ClearUserData)>;
    using ExitApplicationFn = std::function<void(float Pause, bool OpenAppStore)>;
    using ResetGameTimesFn = std::function<void()>;
    using MainMenuFn = std::function<void()>;

    static inline ReLoginFn ReLogin = engine::ClassWide(ReLogin);
    static inline ExitApplicationFn ExitApplication = engine::ClassWide(ExitApplication);
    static inline ResetGameTimesFn ResetGameTimes = engine::ClassWide(ResetGameTimes);
    static inline MainMenuFn MainMenu = engine::ClassWide(MainMenu);

    // Calls the function in place, or App's operation when none is set.
    static void CallReLogin(std::shared_ptr<UserLogin> NewUL, LoginMenuType LoginType,
                            bool ResetLoginAttempts, bool ClearUserData);
    static void CallExitApplication(float Pause, bool OpenAppStore);
    static void CallResetGameTimes();
    // The main menu scene (App::StartZarvoMainMenu).
    static void CallMainMenu();
};
