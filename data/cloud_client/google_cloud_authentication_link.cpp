// Linking a credential to the held account, Google and games-service sign-in, signing in
// with a credential, and dropping the device sign-in after a link.
#include "core/app/app.h"
#include "core/app/kw_games.h"
#include "core/player/user_login.h"
#include "core/records/error_log.h"
#include "core/records/event_log.h"
#include "core/services/services.h"
#include "data/cloud_client/cloud_platform.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "engine/cloud/errors.h"
#include "engine/core/log.h"

namespace {

bool SaveSwitch(bool GoogleCloudAuthenticationProp::*field) {
    return App::CSI && App::CSI->GCAP.*field;
}

void CredentialLoginCanceled(LoginTypeEnum LTE) {
    GoogleCloudAuthentication::LoginFailed(
        "Credential Login Canceled " + std::string(LoginTypeName(LTE)), "Credential Login Canceled",
        LoginMenuType::GoogleLoginError);
}

}  // namespace

void GoogleCloudAuthentication::GoogleSignInFail(const std::string& ErrorMessageDet,
                                                 const std::string& ErrorMessag) {
    LoginFailed(ErrorMessageDet, ErrorMessag);
}

void GoogleCloudAuthentication::LinkWithEmailAsync(const std::string& email,
                                                   const std::string& password,
                                                   const std::string& DisplayName) {
    if (LastLoginGAD && (LastLoginGAD->HasDevice || LastLoginGAD->HasEmail)) {
        engine::Log::Warning("LinkWithEmailAsync must not have emails");
        ConnectFail();
        return;
    }
    if (SaveSwitch(&GoogleCloudAuthenticationProp::SaveLinkWithEmailAsyncEventLog))
        EventLog("DBAuth", "LinkWithEmail", App::GameLogKey, "Start");
    if (email.empty() || password.empty()) {
        engine::Log::Warning("LinkWithEmailAsync NO credential");
        ConnectFail();
        return;
    }
    StartConnect(true);
    LastCredPassword = password;
    StartRoutine(LinkAccount(engine::cloud::Credential::EmailPassword(email, password),
                             LoginTypeEnum::Game, false, DisplayName));
}

engine::Routine GoogleCloudAuthentication::LinkAccount(engine::cloud::Credential credential,
                                                       LoginTypeEnum newLTE, bool UnlinkDevice,
                                                       std::string DisplayName) {
    engine::Log::Info("LinkAccount {}", LoginTypeName(newLTE));
    auto client = CloudPlatform::Client();
    if (!client) {
        GoogleSignInFail("No cloud platform", "Not Initialised");
        co_return;
    }
    auto task = client->auth().LinkWithCredential(credential);
    while (!task->IsDone())
        co_await engine::NextFrame();
    const bool cancelled = task->ErrorCode() == engine::cloud::errc::kCancelled;
    if (cancelled)
        engine::Log::Warning("LinkWithCredentialAsync was canceled.");
    else if (!task->Ok())
        engine::Log::Warning("LinkWithCredentialAsync encountered an error: {}", task->Error());
    const bool linked = LogTaskCompletion(*task, "LinkWithCredential", newLTE, true);
    if (!linked && !cancelled) {
        // The credential belongs to another account (or cannot be linked): sign in to it.
        StartRoutine(SignInWithCredential(std::move(credential), newLTE));
        co_return;
    }
    auto user = linked ? TaskUser(*task) : std::nullopt;
    if (!user) {
        GoogleSignInFail(LastAuthErrorMessage, LastAuthErrorCode);
        co_return;
    }
    engine::Log::Info("Credentials successfully linked to user: {} ({})", user->display_name,
                      user->uid);
    if (!DisplayName.empty()) {
        SetUserDisplayName(DisplayName);
        LastDisplayName = DisplayName;
    }
    if (newLTE == LoginTypeEnum::Game) {
        UserLogin byId;
        byId.UserName = user->uid;
        byId.Password = LastCredPassword;
        byId.DisplayName = DisplayName;
        byId.LoginType = LoginTypeEnum::Game;
        byId.SaveToPrefs(false);
        if (!LastCredPassword.empty())
            LastPassword = LastCredPassword;
    }
    auto gad = std::make_shared<GoogleAuthDetails>(GetGoogleAuthDetails(*user, newLTE));
    gad->SaveToDB();
    LastLoginGAD = std::move(gad);
    if (UnlinkDevice)
        UnlinkeDeviceEmail(newLTE);
    else
        ConnectSuccessFinish(true);
}

engine::Routine GoogleCloudAuthentication::SignInWithCredential(
    engine::cloud::Credential credential1, LoginTypeEnum LTE) {
    StartConnect(false);
    // The account change stores the login with the password it signed in with.
    if (credential1.provider_id == engine::cloud::kPasswordProvider)
        LastPassword = credential1.password;
    auto client = CloudPlatform::Client();
    if (!client) {
        LoginFailed("No cloud platform", "Not Initialised", LoginMenuType::GoogleLoginError);
        co_return;
    }
    auto task = client->auth().SignInWithCredential(credential1);
    while (!task->IsDone())
        co_await engine::NextFrame();
    if (task->ErrorCode() == engine::cloud::errc::kCancelled) {
        CredentialLoginCanceled(LTE);
        co_return;
    }
    if (!HandleSignInWithUserReturnError(*task, LTE, LoginMenuType::GoogleLoginError,
                                         "Credential Login"))
        LastPassword.clear();
}

engine::Routine GoogleCloudAuthentication::GoogleSignIn() {
    bool TryLink = false;
    bool UnlinkDevice = false;
    if (LastLoginGAD) {
        if (LastLoginGAD->HasDevice && !LastLoginGAD->HasGoogle) {
            TryLink = true;
            UnlinkDevice = true;
        } else if (LastLoginGAD->HasEmail && !LastLoginGAD->HasGoogle) {
            TryLink = true;
        }
    }
    StartConnect(TryLink);
    co_await engine::NextFrame();
    auto client = CloudPlatform::Client();
    if (!client) {
        GoogleSignInFail("GoogleSignIn DefaultInstance Returned Null .", "Google Sign In Failed.");
        co_return;
    }
    if (!configuration) {
        configuration = engine::cloud::GoogleSignInConfiguration{
            true, KWSetup::CurrentKWGame == KWGames::VARuredi ? WebClientIds.VARuredi
                                                              : WebClientIds.Default};
    }
    client->google().SetConfiguration(*configuration);
    const bool silent = App::CSI && ((App::CSI->DefGoogleInLoginSilent && !TryLink) ||
                                     (App::CSI->DefGoogleInLoginSilentLink && TryLink));
    auto picked = client->google().SignIn(silent);
    co_await engine::NextFrame();
    while (!picked->IsDone())
        co_await engine::NextFrame();
    if (picked->Ok()) {
        const std::string idToken = picked->Reply().value("idToken", "");
        if (idToken.empty()) {
            GoogleSignInFail("Google SignIn credential returned null.", "Google Sign Failed");
            co_return;
        }
        auto credential = engine::cloud::Credential::Google(idToken);
        if (TryLink)
            StartRoutine(
                LinkAccount(std::move(credential), LoginTypeEnum::Google, UnlinkDevice, ""));
        else
            StartRoutine(SignInWithCredential(std::move(credential), LoginTypeEnum::Google));
        co_return;
    }
    LogTaskCompletion(*picked, "Google Signin", LoginTypeEnum::Google, true);
    if (TryLink)
        App::ClearUserData();
    if (picked->ErrorCode() == engine::cloud::errc::kCancelled) {
        if (auto& report = App::signInServices().SaveUALoginFailed)
            report("Google Sign in Canceled.", "Google Sign in Canceled.",
                   LoginMenuType::GoogleLoginError);
        GoogleSignInFail("Google Sign in Canceled.", "Google Sign in Canceled.");
        co_return;
    }
    if (TryLink && SaveSwitch(&GoogleCloudAuthenticationProp::SaveErrorLogsGoogleLink))
        ErrorLog("FBAuth", "Google Sign Failed for link", App::GameLogKey, LastAuthErrorMessage);
    GoogleSignInFail(LastAuthErrorMessage, LastAuthErrorCode);
}

void GoogleCloudAuthentication::TryLinkDeviceToGoogleSignIn() {
    if (!LastLoginGAD || !LastLoginGAD->HasDevice || LastLoginGAD->HasGoogle)
        return;
    if (SaveSwitch(&GoogleCloudAuthenticationProp::SaveChangeDeviceToEmailEventLog))
        EventLog("FBAuth", "ChangeDeviceToEmail", App::GameLogKey, "Start");
    StartRoutine(GoogleSignIn());
}

void GoogleCloudAuthentication::GooglePlayGamesSignIn() {
    StartRoutine(GamesServiceSignIn());
}

engine::Routine GoogleCloudAuthentication::GamesServiceSignIn() {
    const LoginTypeEnum LTE = LoginTypeEnum::GooglePlayGames;
    StartConnect(false);
    auto client = CloudPlatform::Client();
    if (!client) {
        LoginFailed("No cloud platform", "Not Initialised", LoginMenuType::GoogleLoginError);
        co_return;
    }
    auto answer = client->gamesService().RequestServerCode();
    while (!answer->IsDone())
        co_await engine::NextFrame();
    if (answer->Ok()) {
        // An answer without a code signs in with an empty one, which the cloud refuses.
        const std::string code = answer->Reply().value("serverCode", "");
        StartRoutine(SignInWithCredential(engine::cloud::Credential::GamesService(code), LTE));
        co_return;
    }
    LogTaskCompletion(*answer, "Games Service Signin", LTE, true);
    if (answer->ErrorCode() == engine::cloud::errc::kCancelled) {
        CredentialLoginCanceled(LTE);
        co_return;
    }
    LoginFailed(LastAuthErrorMessage, LastAuthErrorCode, LoginMenuType::GoogleLoginError);
}

void GoogleCloudAuthentication::UnlinkeDeviceEmail(LoginTypeEnum newLTE) {
    if (LastLoginGAD && LastLoginGAD->HasDevice) {
        StartRoutine(UnlinkProvider(engine::cloud::kPasswordProvider, newLTE));
        return;
    }
    // Nothing to drop: the link alone was the change.
    ConnectSuccessFinish(true);
}
