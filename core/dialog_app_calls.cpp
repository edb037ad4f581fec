/*
 * Hands each dialog request to the std::function set for it or, when that is empty, carries it out
 * here through App's static fields, the scene loader and engine::Application.
 */
#include "core/dialog_app_calls.h"

#include "core/app.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

#include <utility>

void DialogAppCalls::CallReLogin(std::shared_ptr<UserLogin> NewUL, LoginMenuType LoginType,
                                 bool ResetLoginAttempts, bool ClearUserData) {
    if (ReLogin) {
        ReLogin(std::move(NewUL), LoginType, ResetLoginAttempts, ClearUserData);
        return;
    }
    // MINIMAL App::ReLogin.
    auto details = std::make_shared<App::clsReLoginDetails>();
    details->NewUL = std::move(NewUL);
    details->LoginType = LoginType;
    details->ResetLoginAttempts = ResetLoginAttempts;
    details->ClearUserData = ClearUserData;
    // The details are stored before the scene load is asked for, so code in that scene finds them
    // already filled in.
    App::ReLoginDetails = details;
    engine::Scenes::Load("Initial Login");
}

void DialogAppCalls::CallExitApplication(float Pause, bool OpenAppStore) {
    if (ExitApplication) {
        ExitApplication(Pause, OpenAppStore);
        return;
    }
    // MINIMAL App::ExitApplication.
    if (App::ExitingApplication)
        return;
    engine::Log::Info("ExitGameButton");
    // The flag goes up before the store page and the quit, so a second call, for example from a
    // repeated press, returns at the test above and neither happens twice.
    App::ExitingApplication = true;
    if (OpenAppStore)
        App::OpenAppStore();
    engine::Application::Quit(0);
}

void DialogAppCalls::CallResetGameTimes() {
    if (ResetGameTimes) {
        ResetGameTimes();
        return;
    }
    // MINIMAL App::ResetGameTimes.
    App::LastGameErrorStatus = GMGameError::NoError;
    App::LastGameExitStatus = GMExitStatus::Unknown;
    App::LastGameErrorDesc.clear();
}

void DialogAppCalls::ResetClassState() {
    ReLogin = {};
    ExitApplication = {};
    ResetGameTimes = {};
}
