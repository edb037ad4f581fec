/*
 * Runs the platform's social sign-in as a coroutine and shows the result in a dialog. Start1
 * prepares the callback and starts Authenticate, which waits for the task and hands it over.
 */
#include "account/social_manager.h"

#include "core/dialogs/dialog_display.h"
#include "data/cloud_client/cloud_platform.h"
#include "engine/core/log.h"

void SocialManager::Start1() {
    if (!callback_) {
        callback_ = [](engine::cloud::CallTask& task) {
            if (!task.Ok()) {
                engine::Log::Info("Authentication failed");
                return;
            }
            engine::Log::Info("Authentication successful");
            const auto& client = CloudPlatform::Client();
            const auto& reply = task.Reply();
            // Fields missing from the reply fall back to empty text or false, so the dialog still
            // opens.
            const std::string message =
                "Username: " + reply.value("userName", "") + "\nUser ID: " + reply.value("id", "") +
                "\nPlatform: " + (client ? client->social().platform : "") +
                "\nIsUnderage: " + (reply.value("underage", false) ? "True" : "False");
            if (auto* dialogs = engine::FindFirst<DialogDisplay>())
                dialogs->ShowInfoDialog("Zarvo - Social Login", message);
        };
    }
    StartRoutine(Authenticate());
}

engine::Routine SocialManager::Authenticate() {
    auto client = CloudPlatform::Client();
    if (!client) {
        engine::Log::Info("Authentication failed");
        co_return;
    }
    auto task = client->social().Authenticate();
    // Yields once a frame so the game keeps running; callback_ must already be set, which Start1
    // ensures.
    while (!task->IsDone())
        co_await engine::NextFrame();
    callback_(*task);
}
