// The plain sign-in flows of GoogleCloudAuthentication on engine::cloud::Auth. The sign-in
// subsystem overrides them with the full flows (conversion of a device account, linking,
// retries of a failed device-account creation).
#include "core/app/app.h"
#include "data/cloud_client/cloud_platform.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "data/cloud_client/google_cloud_functions.h"
#include "engine/cloud/errors.h"
#include "engine/core/log.h"

namespace {

// The user a finished account task answered with, else the signed-in one.
std::optional<engine::cloud::User> TaskUser(engine::cloud::CallTask& task) {
    if (auto it = task.Reply().find("user"); it != task.Reply().end() && it->is_object())
        return engine::cloud::UserFromJson(*it);
    if (const auto& client = CloudPlatform::Client())
        if (const auto* user = client->auth().CurrentUser())
            return *user;
    return std::nullopt;
}

}  // namespace

bool GoogleCloudAuthentication::LogTaskCompletion(const engine::cloud::CallTask& task,
                                                  const std::string& operation) {
    LastAuthErrorCode.clear();
    LastAuthErrorMessage.clear();
    if (!task.Ok()) {
        engine::Log::Warning("Google {} encounted an error.", operation);
        LastAuthErrorCode = task.ErrorCode();
        LastAuthErrorMessage = task.Error();
        engine::Log::Warning("AuthError.{}: {}", LastAuthErrorCode, LastAuthErrorMessage);
        return false;
    }
    engine::Log::Info("Google {} completed", operation);
    GoogleCloudFunctions::Initialize();
    return true;
}

void GoogleCloudAuthentication::DeviceAuthentication(const std::string&) {
    SigninCreateWithEmailAsync(DeviceEmail(), DevicePassword(), "", true);
}

void GoogleCloudAuthentication::SigninCreateWithEmailAsync(const std::string& email,
                                                           const std::string& password,
                                                           const std::string& DisplayName,
                                                           bool CreateOnFail) {
    StartRoutine(
        SigninWithEmailAsync(email, password, DisplayName, CreateOnFail, IsDeviceEmail(email)));
}

engine::Routine GoogleCloudAuthentication::SigninWithEmailAsync(std::string email,
                                                                std::string password,
                                                                std::string DisplayName,
                                                                bool CreateOnUserNotFound,
                                                                bool IsDevice) {
    const LoginTypeEnum type = IsDevice ? LoginTypeEnum::Device : LoginTypeEnum::Game;
    StartConnect(false);
    auto client = CloudPlatform::Client();
    if (!client) {
        LoginFailed("No cloud platform", "Not Initialised");
        co_return;
    }
    auto task = client->auth().SignInWithEmail(email, password);
    while (!task->IsDone())
        co_await engine::NextFrame();
    const bool ok = LogTaskCompletion(*task, "SigninWithEmail");
    if (!ok && CreateOnUserNotFound && LastAuthErrorCode == engine::cloud::errc::kUserNotFound) {
        StartRoutine(CreateUserWithEmailAsync(email, password, DisplayName, type));
        co_return;
    }
    auto user = ok ? TaskUser(*task) : std::nullopt;
    if (!user) {
        LoginFailed(LastAuthErrorMessage, LastAuthErrorCode);
        co_return;
    }
    LastPassword = password;
    ConnectSuccess(*user, type);
}

engine::Routine GoogleCloudAuthentication::CreateUserWithEmailAsync(std::string email,
                                                                    std::string password,
                                                                    std::string displayName,
                                                                    LoginTypeEnum LTE) {
    StartConnect(false);
    auto client = CloudPlatform::Client();
    if (!client) {
        LoginFailed("No cloud platform", "Not Initialised");
        co_return;
    }
    auto task = client->auth().CreateUserWithEmail(email, password, displayName);
    while (!task->IsDone())
        co_await engine::NextFrame();
    auto user = LogTaskCompletion(*task, "User Email Creation") ? TaskUser(*task) : std::nullopt;
    if (!user) {
        LoginFailed(LastAuthErrorMessage, LastAuthErrorCode);
        co_return;
    }
    LastPassword = password;
    LastDisplayName = displayName;
    ConnectSuccess(*user, LTE);
}

engine::Routine GoogleCloudAuthentication::GoogleSignIn() {
    StartConnect(false);
    co_await engine::NextFrame();
    auto client = CloudPlatform::Client();
    if (!client) {
        LoginFailed("GoogleSignIn DefaultInstance Returned Null .", "Google Sign In Failed.");
        co_return;
    }
    const bool silent = App::CSI && App::CSI->DefGoogleInLoginSilent;
    auto picked = client->google().SignIn(silent);
    while (!picked->IsDone())
        co_await engine::NextFrame();
    if (!picked->Ok()) {
        if (picked->ErrorCode() == engine::cloud::errc::kCancelled)
            LoginFailed("Google Sign in Canceled.", "Google Sign in Canceled.");
        else
            LoginFailed(picked->Error(), picked->ErrorCode());
        co_return;
    }
    const std::string idToken = picked->Reply().value("idToken", "");
    if (idToken.empty()) {
        LoginFailed("Google SignIn credential returned null.", "Google Sign Failed");
        co_return;
    }
    auto task = client->auth().SignInWithCredential(engine::cloud::Credential::Google(idToken));
    while (!task->IsDone())
        co_await engine::NextFrame();
    auto user = LogTaskCompletion(*task, "Credential Login") ? TaskUser(*task) : std::nullopt;
    if (!user) {
        LoginFailed(LastAuthErrorMessage, LastAuthErrorCode);
        co_return;
    }
    ConnectSuccess(*user, LoginTypeEnum::Google);
}

void GoogleCloudAuthentication::UnlinkEmail() {
    if (LastLoginGAD && LastLoginGAD->HasGoogle && LastLoginGAD->HasEmail)
        StartRoutine(UnlinkProvider(engine::cloud::kPasswordProvider, LoginTypeEnum::Google));
    else
        LoginFailed("Must have second login", "Email UnLink Failed");
}

void GoogleCloudAuthentication::UnlinkGoogle() {
    if (LastLoginGAD && LastLoginGAD->HasGoogle && LastLoginGAD->HasEmail)
        StartRoutine(UnlinkProvider(engine::cloud::kGoogleProvider, LoginTypeEnum::Game));
    else
        LoginFailed("Must have second login", "Google UnLink Failed");
}

engine::Routine GoogleCloudAuthentication::UnlinkProvider(std::string providerId,
                                                          LoginTypeEnum LTE) {
    auto client = CloudPlatform::Client();
    if (!client) {
        LoginFailed("No cloud platform", "Not Initialised");
        co_return;
    }
    auto task = client->auth().Unlink(providerId);
    while (!task->IsDone())
        co_await engine::NextFrame();
    auto user =
        LogTaskCompletion(*task, "UnlinkProvider " + providerId) ? TaskUser(*task) : std::nullopt;
    if (!user) {
        LoginFailed(LastAuthErrorMessage, LastAuthErrorCode);
        co_return;
    }
    auto gad = std::make_shared<GoogleAuthDetails>(GetGoogleAuthDetails(*user, LTE));
    gad->SaveToDB();
    if (App::CurrentUserLogin)
        App::CurrentUserLogin->DisplayName = gad->DisplayName;
    LastLoginGAD = std::move(gad);
    ConnectSuccessFinish(true);
}
