/*
 * Routes each dialog request to its replacement function or to App, one or the other, so a
 * replacement takes over the whole operation.
 */
#include "core/dialogs/dialog_app_calls.h"

#include "core/app/app.h"

#include <utility>

void DialogAppCalls::CallReLogin(std::shared_ptr<UserLogin> NewUL, LoginMenuType LoginType,
                                 bool ResetLoginAttempts, bool ClearUserData) {
    // The test is needed because calling an empty std::function throws std::bad_function_call.
    // NewUL is moved in both branches, but only one of them runs, so the login is handed over
    // once.
    if (ReLogin)
        ReLogin(std::move(NewUL), LoginType, ResetLoginAttempts, ClearUserData);
    else
        App::ReLogin(std::move(NewUL), LoginType, ResetLoginAttempts, ClearUserData);
}

void DialogAppCalls::CallExitApplication(float Pause, bool OpenAppStore) {
    if (ExitApplication)
        ExitApplication(Pause, OpenAppStore);
    else
        App::ExitApplication(Pause, OpenAppStore);
}

void DialogAppCalls::CallResetGameTimes() {
    if (ResetGameTimes)
        ResetGameTimes();
    else
        App::ResetGameTimes();
}

void DialogAppCalls::CallMainMenu() {
    if (MainMenu)
        MainMenu();
    else
        App::StartZarvoMainMenu();
}
