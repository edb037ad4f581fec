// The held device account becomes an e-mail account, the display name and profile, and the
// developers' test sign-ins.
//
// The conversion changes the password first and the address second, and puts the device
// password back when the address cannot be changed: the account is never left at the new
// address with the device's password (which every device of the game shares), and never at
// the device address with a password the device does not know.
#include "core/app/app.h"
#include "core/records/error_log.h"
#include "core/records/event_log.h"
#include "data/cloud_client/cloud_platform.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "engine/cloud/errors.h"
#include "engine/core/log.h"

namespace {

bool SaveUpdateEmailErrors() {
    return App::CSI && App::CSI->GCAP.SaveErrorLogsUpdateEmail;
}

// Waits for a platform task and logs its outcome as the platform's own continuations do.
engine::Routine AwaitLogged(engine::cloud::TaskPtr task, std::string operation,
                            std::string success) {
    while (!task->IsDone())
        co_await engine::NextFrame();
    if (task->ErrorCode() == engine::cloud::errc::kCancelled)
        engine::Log::Warning("{} was canceled.", operation);
    else if (!task->Ok())
        engine::Log::Warning("{} encountered an error: {}", operation, task->Error());
    else
        engine::Log::Info("{}", success);
}

}  // namespace

void GoogleCloudAuthentication::ChangeDeviceToEmailLogin(const std::string& email,
                                                         const std::string& password,
                                                         const std::string& DisplayName) {
    if (!LastLoginGAD || !LastLoginGAD->HasDevice || !instance)
        return;
    if (App::CSI && App::CSI->GCAP.SaveChangeDeviceToEmailEventLog)
        EventLog("FBAuth", "ChangeDeviceToEmail", App::GameLogKey, "Start");
    instance->ChangeEmailLogin(email, password, DisplayName);
}

bool GoogleCloudAuthentication::ChangeEmailLogin(const std::string& email,
                                                 const std::string& password,
                                                 const std::string& DisplayName) {
    if (!email.empty()) {
        StartConnect(true);
        NewDevUserEmail(email, password);
    }
    if (!DisplayName.empty()) {
        SetUserDisplayName(DisplayName);
        return false;
    }
    return true;
}

void GoogleCloudAuthentication::NewDevUserEmail(const std::string& NewEmail,
                                                const std::string& NewPassword) {
    if (instance)
        instance->StartRoutine(IEnumNewDevUserEmail(NewEmail, NewPassword));
}

engine::Routine GoogleCloudAuthentication::NewDevUserPassword(std::string NewPassword,
                                                              std::shared_ptr<bool> changed) {
    *changed = false;
    auto client = CloudPlatform::Client();
    if (!client)
        co_return;
    auto task = client->auth().UpdatePassword(NewPassword);
    co_await AwaitLogged(task, "UpdatePasswordAsync", "User NewPassword updated successfully.");
    if (LogTaskCompletion(*task, "NewDevUserPassword", LoginTypeEnum::Game, true)) {
        *changed = true;
        co_return;
    }
    if (SaveUpdateEmailErrors())
        ErrorLog("FBAuth", "Update Password", App::GameLogKey, LastAuthErrorMessage);
}

engine::Routine GoogleCloudAuthentication::IEnumNewDevUserEmail(std::string NewEmail,
                                                                std::string NewPassword) {
    auto client = CloudPlatform::Client();
    if (!client || !client->auth().CurrentUser()) {
        // Reported at once: the sign-in controller would otherwise wait for its time-out.
        LastAuthErrorCode = engine::cloud::errc::kNoSignedInUser;
        LastAuthErrorMessage = "There is no signed-in account to change.";
        if (SaveUpdateEmailErrors())
            ErrorLog("FBAuth", "Update Email", App::GameLogKey, LastAuthErrorMessage);
        LoginFailed(LastAuthErrorMessage, LastAuthErrorCode, LoginMenuType::GoogleLoginError);
        co_return;
    }
    if (NewPassword.empty()) {
        // Keeping the device's password would leave the account open to every device.
        LastAuthErrorCode = engine::cloud::errc::kMissingPassword;
        LastAuthErrorMessage = "A password is needed to change to an e-mail account.";
        if (SaveUpdateEmailErrors())
            ErrorLog("FBAuth", "Update Password", App::GameLogKey, LastAuthErrorMessage);
        LoginFailed(LastAuthErrorMessage, LastAuthErrorCode, LoginMenuType::GoogleLoginError);
        co_return;
    }

    auto changed = std::make_shared<bool>(false);
    co_await NewDevUserPassword(NewPassword, changed);
    if (!*changed) {
        LoginFailed(LastAuthErrorMessage, LastAuthErrorCode, LoginMenuType::GoogleLoginError);
        co_return;
    }

    auto task = client->auth().UpdateEmail(NewEmail);
    co_await AwaitLogged(task, "UpdateEmailAsync", "User email updated successfully.");
    if (!LogTaskCompletion(*task, "NewDevUserEmail", LoginTypeEnum::Game, true)) {
        const std::string code = LastAuthErrorCode;
        const std::string message = LastAuthErrorMessage;
        // The device must still reach its account: its own password goes back.
        auto back = client->auth().UpdatePassword(DevicePassword());
        co_await AwaitLogged(back, "UpdatePasswordAsync", "Device password restored.");
        if (!back->Ok())
            engine::Log::Error("The device account's password could not be restored: {}",
                               back->ErrorCode());
        if (SaveUpdateEmailErrors())
            ErrorLog("FBAuth", "Update Email", App::GameLogKey, message);
        LastAuthErrorCode = code;
        LastAuthErrorMessage = message;
        LoginFailed(message, code, LoginMenuType::GoogleLoginError);
        co_return;
    }
    auto user = TaskUser(*task);
    if (!user) {
        LoginFailed("The changed account could not be read.", "NoSignedInUser",
                    LoginMenuType::GoogleLoginError);
        co_return;
    }
    LastLoginGAD =
        std::make_shared<GoogleAuthDetails>(GetGoogleAuthDetails(*user, LoginTypeEnum::Game));
    LastPassword = NewPassword;
    // The next device sign-in makes a fresh device account.
    IncrementDeviceId();
    ConnectSuccessFinish(true);
}

bool GoogleCloudAuthentication::SetUserDisplayName(const std::string& newDisplayName) {
    const auto& client = CloudPlatform::Client();
    if (!client || !client->auth().CurrentUser()) {
        engine::Log::Info("SetUserDisplayName not logged in.");
        return false;
    }
    UpdateUserProfile(newDisplayName);
    LastDisplayName = newDisplayName;
    return false;
}

bool GoogleCloudAuthentication::UpdateUserProfile(const std::string& newDisplayName) {
    const auto& client = CloudPlatform::Client();
    if (!client)
        return false;
    auto task = client->auth().UpdateProfile(newDisplayName);
    task->OnDone([](engine::cloud::CallTask& done) {
        if (done.Ok())
            engine::Log::Info("User profile updated successfully.");
        else if (done.ErrorCode() == engine::cloud::errc::kCancelled)
            engine::Log::Warning("UpdateUserProfileAsync was canceled.");
        else
            engine::Log::Warning("UpdateUserProfileAsync encountered an error: {}", done.Error());
    });
    return false;
}

engine::cloud::TaskPtr GoogleCloudAuthentication::UpdateUserProfileAsync(
    const std::string& newDisplayName, LoginTypeEnum LTE) {
    const auto& client = CloudPlatform::Client();
    if (!client || !client->auth().CurrentUser()) {
        engine::Log::Info("Google Not signed in, unable to update user profile");
        return engine::cloud::CallTask::Finished(engine::cloud::ResultReply({}));
    }
    if (!newDisplayName.empty())
        displayName = newDisplayName;
    engine::Log::Info("Updating user profile");
    auto task = client->auth().UpdateProfile(displayName, client->auth().CurrentUser()->photo_url);
    task->OnDone([LTE](engine::cloud::CallTask& done) {
        LogTaskCompletion(done, "User profile", LTE, true);
    });
    return task;
}

void GoogleCloudAuthentication::TestSignInEmail() {
    if (TestAccount.Email.empty() || TestAccount.Password.empty()) {
        engine::Log::Warning("The developer test account is not configured");
        LoginFailed("The developer test account is not configured.", "TestAccountNotConfigured");
        return;
    }
    StartRoutine(SigninWithEmailAsync(TestAccount.Email, TestAccount.Password, "", false, false));
}

void GoogleCloudAuthentication::TestSignInSigninAnonymously() {
    SigninAnonymouslyAsync();
}

engine::cloud::TaskPtr GoogleCloudAuthentication::SigninAnonymouslyAsync() {
    engine::Log::Info("Google Attempting to sign anonymously...");
    StartConnect(false);
    const auto& client = CloudPlatform::Client();
    if (!client) {
        ConnectFail();
        return engine::cloud::CallTask::Failed(engine::cloud::errc::kUnavailable,
                                               "no cloud platform");
    }
    auto task = client->auth().SignInAnonymously();
    task->OnDone([](engine::cloud::CallTask& done) {
        HandleSignInWithUser(done, LoginTypeEnum::Device, false);
    });
    return task;
}
