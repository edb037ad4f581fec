// The sign-in flows of GoogleCloudAuthentication on engine::cloud::Auth: the device account,
// e-mail sign-in and creation (or conversion and linking, as the held account requires),
// Google sign-in, and the task helpers the other flows share.
#include "core/app/app.h"
#include "core/records/error_log.h"
#include "core/services/services.h"
#include "data/cloud_client/cloud_platform.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "data/cloud_client/google_cloud_functions.h"
#include "engine/cloud/errors.h"
#include "engine/core/log.h"

#include <fmt/format.h>

namespace {

// Retries of a failed device-account creation, each with the next device address.
constexpr int kDeviceCreationRetries = 3;

}  // namespace

std::optional<engine::cloud::User> GoogleCloudAuthentication::TaskUser(
    engine::cloud::CallTask& task) {
    if (auto it = task.Reply().find("user"); it != task.Reply().end() && it->is_object())
        return engine::cloud::UserFromJson(*it);
    if (const auto& client = CloudPlatform::Client())
        if (const auto* user = client->auth().CurrentUser())
            return *user;
    return std::nullopt;
}

bool GoogleCloudAuthentication::TaskSuccessfullyCompleted(engine::cloud::CallTask& task) {
    return task.IsDone() && task.Ok();
}

bool GoogleCloudAuthentication::LogTaskCompletion(engine::cloud::CallTask& task,
                                                  const std::string& operation, LoginTypeEnum LTE,
                                                  bool LoginErrorToUA) {
    LastAuthErrorCode.clear();
    LastAuthErrorMessage.clear();
    if (!task.IsDone())
        return false;
    if (task.ErrorCode() == engine::cloud::errc::kCancelled) {
        engine::Log::Info("Google {} canceled.", operation);
        return false;
    }
    if (!task.Ok()) {
        engine::Log::Warning("Google {} encounted an error.", operation);
        // Every failure of the platform's authentication carries its error code.
        const std::string prefix = fmt::format("AuthError.{}: ", task.ErrorCode());
        LastAuthErrorCode = task.ErrorCode();
        LastAuthErrorMessage = task.Error();
        engine::Log::Warning("{}{}", prefix, task.Error());
        if (LoginErrorToUA)
            if (auto& report = App::signInServices().SaveUALoginFailed)
                report(std::string(LoginTypeName(LTE)) + "\n" + prefix, task.Error(),
                       LoginMenuType::Login);
        return false;
    }
    engine::Log::Info("Google {} completed", operation);
    GoogleCloudFunctions::Initialize();
    return true;
}

bool GoogleCloudAuthentication::HandleSignInWithUser(engine::cloud::CallTask& task,
                                                     LoginTypeEnum LTE, bool LoginErrorToUA) {
    auto user =
        LogTaskCompletion(task, "Sign-in", LTE, LoginErrorToUA) ? TaskUser(task) : std::nullopt;
    if (!user) {
        ConnectFail();
        return false;
    }
    ConnectSuccess(*user, LTE);
    return true;
}

bool GoogleCloudAuthentication::HandleSignInWithUserReturnError(engine::cloud::CallTask& task,
                                                                LoginTypeEnum LTE,
                                                                LoginMenuType LoginErrorType,
                                                                const std::string& Operation,
                                                                const UserLogin* UL) {
    const std::string operation = Operation.empty() ? std::string("Sign-in") : Operation;
    auto user = LogTaskCompletion(task, operation, LTE, true) ? TaskUser(task) : std::nullopt;
    if (!user) {
        LoginFailed(LastAuthErrorMessage, LastAuthErrorCode, LoginErrorType, UL);
        return false;
    }
    ConnectSuccess(*user, LTE);
    return true;
}

void GoogleCloudAuthentication::DeviceAuthentication(const std::string&) {
    SigninCreateWithEmailAsync(DeviceEmail(), DevicePassword(), "", true);
}

void GoogleCloudAuthentication::SigninCreateWithEmailAsync(const std::string& email,
                                                           const std::string& password,
                                                           const std::string& DisplayName,
                                                           bool CreateOnFail) {
    const bool IsDevice = IsDeviceEmail(email);
    if (LastLoginGAD && CreateOnFail && !IsDevice) {
        if (LastLoginGAD->HasDevice) {
            ChangeDeviceToEmailLogin(email, password, DisplayName);
            return;
        }
        if (!LastLoginGAD->HasEmail) {
            LinkWithEmailAsync(email, password, DisplayName);
            return;
        }
    }
    StartRoutine(SigninWithEmailAsync(email, password, DisplayName, CreateOnFail, IsDevice));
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
    if (IsDevice && password.empty()) {
        engine::Log::Error("The device account has no password in the configuration{}{}",
                           DeviceAccount.Problem.empty() ? "" : ": ", DeviceAccount.Problem);
        App::LastGSErrorCause = DeviceAccount.Problem.empty()
                                    ? "The device account has no password in the configuration."
                                    : DeviceAccount.Problem;
        LoginFailed("The device account has no password in the configuration.",
                    "DeviceAccountNotConfigured");
        co_return;
    }
    auto task = client->auth().SignInWithEmail(email, password);
    while (!task->IsDone())
        co_await engine::NextFrame();
    const bool ok = LogTaskCompletion(*task, "SigninWithEmail", type, false);
    if (!ok && CreateOnUserNotFound && LastAuthErrorCode == engine::cloud::errc::kUserNotFound) {
        StartRoutine(CreateUserWithEmailAsync(email, password, DisplayName, type));
        co_return;
    }
    if (ok)
        LastPassword = password;
    HandleSignInWithUserReturnError(*task, type, LoginMenuType::LoginError, "SigninWithEmail");
}

engine::Routine GoogleCloudAuthentication::CreateUserWithEmailAsync(std::string email,
                                                                    std::string password,
                                                                    std::string newDisplayName,
                                                                    LoginTypeEnum LTE) {
    StartConnect(false);
    auto client = CloudPlatform::Client();
    if (!client) {
        LoginFailed("No cloud platform", "Not Initialised");
        co_return;
    }
    auto task = client->auth().CreateUserWithEmail(email, password, newDisplayName);
    while (!task->IsDone())
        co_await engine::NextFrame();
    if (TaskSuccessfullyCompleted(*task)) {
        LastPassword = password;
        LastDisplayName = newDisplayName;
        UpdateUserProfileAsync(newDisplayName, LTE);
        HandleSignInWithUserReturnError(*task, LTE, LoginMenuType::NewAccountError,
                                        "User Email Creation");
        co_return;
    }
    if (IsDeviceEmail(email)) {
        // The next device address is tried: another device may hold this one.
        IncrementDeviceId();
        if (LoginFailedCount < kDeviceCreationRetries) {
            ++LoginFailedCount;
            LogTaskCompletion(*task, "Device Creation", LTE, true);
            DeviceAuthentication("DEVICE");
            co_return;
        }
        HandleSignInWithUserReturnError(*task, LTE, LoginMenuType::NewAccountError,
                                        "Device Creation");
        co_return;
    }
    HandleSignInWithUserReturnError(*task, LTE, LoginMenuType::NewAccountError,
                                    "User Email Creation");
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
    auto user = LogTaskCompletion(*task, "UnlinkProvider " + providerId, LTE, true)
                    ? TaskUser(*task)
                    : std::nullopt;
    if (!user) {
        if (App::CSI && App::CSI->GCAP.SaveErrorLogsUnlinkProvider)
            ErrorLog("FBAuth", "Unlink Provider " + providerId, App::GameLogKey,
                     LastAuthErrorMessage);
        LoginFailed(LastAuthErrorMessage, LastAuthErrorCode);
        co_return;
    }
    auto gad = std::make_shared<GoogleAuthDetails>(GetGoogleAuthDetails(*user, LTE));
    gad->SaveToDB();
    if (App::CurrentUserLogin)
        App::CurrentUserLogin->DisplayName = gad->DisplayName.value_or("");
    LastLoginGAD = std::move(gad);
    ConnectSuccessFinish(true);
}
