// The start-data fetch after a sign-in and the login instruction read from its answer.
#include "core/app/app.h"
#include "core/app/event_manager.h"
#include "core/records/error_log.h"
#include "data/cloud_client/cloud_payloads.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "data/cloud_client/google_cloud_functions.h"
#include "data/cloud_client/text_excerpt.h"
#include "engine/core/log.h"
#include "engine/json/json.h"

namespace {

// Falls back to the error code when the message is empty, because GetGameSettings writes an
// ErrorLog only for a text that is not empty.
std::string ErrorText(const engine::cloud::CallTask& task) {
    return task.Error().empty() ? task.ErrorCode() : task.Error();
}

}  // namespace

void GoogleCloudFunctions::startGetGameSettings() {
    StartRoutine(GetGameSettings());
}

// Every outcome runs down to the one exit at the end, where the timer stops and the sign-in is
// finished or failed exactly once. A new early return would leave the sign-in without an end.
engine::Routine GoogleCloudFunctions::GetGameSettings() {
    engine::Log::Info("GetGameSettings");
    EventManager::TriggerEvent("PROGRESSBAREVENT", 0);
    ++GSComCount;
    // Only a warning: the call still goes out, with an empty token in its payload.
    if (CloudPlatform::PSToken().empty())
        engine::Log::Warning("GetGameSettings: no PS token is configured");
    const nlohmann::json payload = cloud_payloads::GetGameSettings31(
        engine::json::ToJson(LoginData::Now()), CloudPlatform::PSToken());
    // Dropped before the wait, so nobody can read the answer of an earlier sign-in while this
    // fetch is under way or after it fails.
    LoadedGSR.reset();
    bool success = false;
    auto timing = App::RTSMangr->Item("GAMESET");
    std::string errorText;

    if (!functions) {
        engine::Log::Warning("GoogleCloudFunctions NOT CONNECTED!");
        errorText = "GoogleCloudFunctions NOT CONNECTED!";
    } else {
        // Waits here instead of using RunCall, which calls nothing back when `functions` is
        // absent; this fetch has to end the sign-in in that case too.
        auto task = functions->Call("GetGameSettings31", payload);
        {
            PendingCall pending;
            while (!task->IsDone())
                co_await engine::NextFrame();
        }
        if (!task->Ok()) {
            // The sign-in is failed once, below, after the wait.
            const std::string error = ErrorText(*task);
            engine::Log::Error("FAILED!");
            engine::Log::Error("  Error: {}", error);
            engine::Log::Warning("GetGameSettings Failed - {}", error);
            errorText = error;
        } else {
            engine::Log::Info("GetGameSettings Success");
            bool menuTaken = false;
            if (auto read = GameSettingsResponse::FromReply(task->Reply(), &menuTaken)) {
                LoadedGSR = std::make_shared<GameSettingsResponse>(std::move(*read));
                engine::Log::Info("GetGameSettings Success processed");
                success = true;
            } else {
                // Shows how far the reading came: the record ends in "-1" if FromReply had set
                // menuTaken before it gave up, otherwise in "-0".
                const char* digit = menuTaken ? "1" : "0";
                // The replace handler matters: by default dump throws on invalid UTF-8, and an
                // exception here would skip ConnectFail below.
                engine::Log::Error("GetGameSettings Failed processing - {} ({})", digit,
                                   cloud_client::Excerpt(task->Reply().dump(
                                       -1, ' ', false, nlohmann::json::error_handler_t::replace)));
                LoadedGSR.reset();
                errorText = std::string("Failed processing getFSJSON -") + digit;
            }
        }
    }

    // Stopped before the sign-in is finished, so the time covers the fetch and its reading but not
    // the work that follows.
    if (timing)
        timing->Stop();
    // LoadedGSR is already filled at this point, so whatever follows the sign-in can read the
    // login instruction and import the data.
    if (success) {
        GoogleCloudAuthentication::ConnectSuccessFinish(false);
    } else {
        if (!errorText.empty())
            ErrorLog("DBError", "GetGameSettings Failed ", App::GameLogKey, errorText, true);
        GoogleCloudAuthentication::ConnectFail();
    }
}

// The result is never null: a missing, empty or unreadable instruction is logged and replaced by a
// default LoginResponse.
std::shared_ptr<LoginResponse> GoogleCloudFunctions::ImportAuthenticationLoginResponse() {
    std::shared_ptr<LoginResponse> result;
    if (OverRideLoginRepsonse) {
        // Works on a copy, so the change of action 0 below does not reach the stored override.
        result = std::make_shared<LoginResponse>(*OverRideLoginRepsonse);
    } else if (!LoadedGSR) {
        engine::Log::Error("ImportAuthenticationLoginResponse Error Mo Login Response");
        result = std::make_shared<LoginResponse>();
    } else if (LoadedGSR->LoginResponseObj.empty()) {
        engine::Log::Error("ImportAuthenticationLoginResponse Error empty Login Response");
        result = std::make_shared<LoginResponse>();
    } else {
        const std::string& text = LoadedGSR->LoginResponseObj;
        auto read = engine::json::FromJson<LoginResponse>(text);
        if (read.ok()) {
            result = std::make_shared<LoginResponse>(std::move(read).value());
        } else {
            engine::Log::Error("ImportAuthenticationLoginResponse Error {} ({})",
                               read.error().message, cloud_client::Excerpt(text));
            result = std::make_shared<LoginResponse>();
        }
    }
    // Applies to all the branches above, override and defaults included: an action 0 leaves as 1,
    // while a 2 stays 2.
    if (result->LoginAction == 0)
        result->LoginAction = 1;
    return result;
}
