#pragma once
// The game's front to the cloud platform's authentication. The database client hands every
// sign-in operation to it and reads its class-wide state back; it reports only through that
// state (a sign-in under way, connected, the failure count, the last account's details) and
// the error texts App::LastGSError / App::LastGSErrorJSON, never by return values.
//
// The life cycle of one sign-in (StartConnect, ConnectSuccess, then ConnectSuccessFinish or
// ConnectFail) is fixed here, since the database client's game-settings fetch ends every
// sign-in through it. The flows run on engine::cloud::Auth: the device account, e-mail
// sign-in and creation, the conversion of a device account to an e-mail account, linking an
// e-mail or Google credential, Google and games-service sign-in, unlinking, and the display
// name.
//
// A scene component: the first to wake becomes `instance` and survives scene loads; a later
// one destroys its own object.
#include "core/app/game_enums.h"
#include "core/player/user_login.h"
#include "core/settings/login_type_name.h"
#include "core/settings/sign_in_settings.h"
#include "data/cloud_client/cloud_platform.h"
#include "data/cloud_client/google_auth_details.h"
#include "engine/cloud/call_task.h"
#include "engine/cloud/user.h"
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/object.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

enum class eGoogleLoginStatus {
    NotInitialised = 0,
    Initialising = 1,
    Initialised = 2,
    FailedPlatformActivate = 3,
    FailedAuthenticate = 4,
    FailedAuthenticateTimeOut = 5,
};

// The per-device account: counter + Infix + device id + Suffix + "@" + domain
// (App::DeviceAccountEmailDomain), signed in with Password. Configuration of the service,
// one value for every device of the game (so a device finds its own account again after a
// reinstall), read at start-up from the program's configuration; the password is never
// logged. Without a password the device sign-in fails with "DeviceAccountNotConfigured".
// The developers' test account (the admin screen's and data explorer's test sign-in).
// Developer configuration, absent by default: without it the test sign-in is refused.
struct DeveloperTestAccount {
    std::string Email;
    std::string Password;  // never logged
};

// The game's registrations with the Google sign-in service, one per edition.
struct GoogleWebClientIds {
    std::string Default = "zarvo-web-client.apps.googleusercontent.com";
    std::string VARuredi = "varuredi-web-client.apps.googleusercontent.com";
};

struct DeviceAccountSettings {
    std::string Infix = "zqv7Rk2mW9pXe4TnB";  // 17 letters and digits
    std::string Suffix = "hY3cLw8sQ1fJd6Ua";  // 16 letters and digits
    std::string Password;
    // Why there is no password: the configuration's problem (its file cannot be read, the
    // content folder is missing); "" when there is none. Never the password.
    std::string Problem;

    // The settings of a JSON file {"Infix", "Suffix", "Password"} (missing keys keep these
    // values); nothing, with the reason, when the file cannot be read.
    static std::optional<DeviceAccountSettings> FromFile(const std::filesystem::path& file,
                                                         std::string* error);
};

class GoogleCloudAuthentication : public engine::Behaviour {
  public:
    static inline engine::Ref<GoogleCloudAuthentication> instance = engine::ClassWide(instance);
    // Initialised once the platform's dependency check found the platform available.
    static inline eGoogleLoginStatus GLS =
        engine::ClassWide(GLS, eGoogleLoginStatus::NotInitialised);
    // A sign-in is under way: the sign-in controller waits while it is set.
    static inline bool TestingAuthentication = engine::ClassWide(TestingAuthentication, false);
    // A sign-in has completed, including the fetch of the start data.
    static inline bool IsConnected = engine::ClassWide(IsConnected, false);
    // Only ever cleared: the cloud sign-in is never a local device connection.
    static inline bool IsDeviceConnected = engine::ClassWide(IsDeviceConnected, false);
    // Failed sign-ins since the last reset or success.
    static inline int LoginFailedCount = engine::ClassWide(LoginFailedCount, 0);
    // The account details of the signed-in user; cleared when a sign-in starts.
    static inline std::shared_ptr<GoogleAuthDetails> LastLoginGAD = engine::ClassWide(LastLoginGAD);
    // Handed on to the account change; never logged. Cleared when a sign-in starts, so a
    // sign-in never hands on the password of an earlier one.
    static inline std::string LastPassword = engine::ClassWide(LastPassword);
    static inline std::string LastCredPassword = engine::ClassWide(LastCredPassword);
    static inline std::string LastDisplayName = engine::ClassWide(LastDisplayName);
    // The display name last given to a profile update.
    static inline std::string displayName = engine::ClassWide(displayName);
    // The last authentication error: its code ("UserNotFound") and full text.
    static inline std::string LastAuthErrorCode = engine::ClassWide(LastAuthErrorCode);
    static inline std::string LastAuthErrorMessage = engine::ClassWide(LastAuthErrorMessage);

    // The per-device account's form (configuration of the service).
    static inline DeviceAccountSettings DeviceAccount = engine::ClassWide(DeviceAccount);
    static inline DeveloperTestAccount TestAccount = engine::ClassWide(TestAccount);
    static inline GoogleWebClientIds WebClientIds = engine::ClassWide(WebClientIds);
    // Made at the first Google sign-in of a run, then reused.
    static inline std::optional<engine::cloud::GoogleSignInConfiguration> configuration =
        engine::ClassWide(configuration);

    // The platform's last dependency-check result.
    CloudDependencyStatus dependencyStatus = CloudDependencyStatus::UnavailableOther;

    void Awake() override;
    void OnDestroy() override;

    // The platform's dependency check, unless the service is initialised already: on
    // success the service is usable and the database client prepares its functions; on
    // failure the status is FailedAuthenticate and the status is logged by name. Run when
    // the component wakes, and again when the player retries after a failed check.
    void CheckDependencies();
    // Whether the dependency check has failed (waiting longer cannot help).
    static bool DependenciesFailed() { return GLS == eGoogleLoginStatus::FailedAuthenticate; }

    // The signed-in user's id, "UA" when nobody is signed in.
    static std::string UserId();
    // The service can be used (its dependency check succeeded).
    static bool IsDBAvailable() { return GLS == eGoogleLoginStatus::Initialised; }
    static int FailedLoginCount() { return LoginFailedCount; }
    // Testing flag, last error text, failure count and both connection flags cleared.
    static void Reset();

    // One sign-in's life cycle.
    static void StartConnect(bool DoNotClearUserData);
    // Takes the account's details and starts the database client's game-settings fetch,
    // which ends the sign-in with ConnectSuccessFinish(false) or ConnectFail().
    static void ConnectSuccess(const engine::cloud::User& user, LoginTypeEnum LTE);
    // Ends a sign-in: connected when details are held (then App::ChangeUserAccount, which
    // drops the player's data in memory unless DoNotReimport; with DoNotReimport the database
    // client answers the next login question with action 4).
    static void ConnectSuccessFinish(bool DoNotReimport);
    static void ConnectFail();
    // A failed sign-in for the player: App::LastGSError = the spaced ErrorMessage,
    // App::LastGSErrorJSON = ErrorMessageDet, then ConnectFail. The login kind and login
    // are accepted for the callers' sake and not used.
    static void LoginFailed(const std::string& ErrorMessageDet, const std::string& ErrorMessage,
                            LoginMenuType LoginErrorType = LoginMenuType::LoginError,
                            const UserLogin* UL = nullptr);
    // A blank before each capital that follows a non-capital (not ",", "&"), before a
    // capital that starts a word after capitals, before operator signs and before a digit,
    // comma or "(" after one: "UserNotFound" reads "User Not Found".
    static std::string InjectSpaces(std::string_view s);

    // The details of a signed-in user for a login type.
    static GoogleAuthDetails GetGoogleAuthDetails(const engine::cloud::User& user,
                                                  LoginTypeEnum LTE);

    // The device account. DeviceEmail stores the counter ("DeviceIdIncrement", 8 when
    // absent) and the address' start ("UID"), so the address stays the same once formed.
    static std::string DeviceEmail();
    static std::string DevicePassword() { return DeviceAccount.Password; }
    static std::string DeviceIdIncrement();
    // The next DeviceEmail forms a new address.
    static void IncrementDeviceId();
    // This device's account under any counter of up to five digits; case-blind.
    static bool IsDeviceEmail(const std::string& email);

    // Sign-in flows; each starts a routine on this component and reports through the state.
    // Signs in with the device account, creating it when it does not exist.
    virtual void DeviceAuthentication(const std::string& DisplayName);
    // Signs in with e-mail and password; creates the account when it is missing and
    // CreateOnFail is set.
    virtual void SigninCreateWithEmailAsync(const std::string& email, const std::string& password,
                                            const std::string& DisplayName, bool CreateOnFail);
    // The Google sign-in (interactive, or silent when the settings ask for it).
    virtual engine::Routine GoogleSignIn();
    // Remove the e-mail or Google provider when the account holds both; else the failure
    // "Must have second login".
    virtual void UnlinkEmail();
    virtual void UnlinkGoogle();

    // The held device account becomes an e-mail account (same user id and data). Only when
    // a device account is held.
    static void ChangeDeviceToEmailLogin(const std::string& email, const std::string& password,
                                         const std::string& DisplayName);
    // Starts the conversion; false when a display name is set as well (its update is not
    // awaited), true otherwise.
    bool ChangeEmailLogin(const std::string& email, const std::string& password,
                          const std::string& DisplayName);
    void NewDevUserEmail(const std::string& NewEmail, const std::string& NewPassword);
    // Links an e-mail credential to a held account that has neither a device nor an e-mail
    // sign-in.
    void LinkWithEmailAsync(const std::string& email, const std::string& password,
                            const std::string& DisplayName);
    // Links Google to a held device account (then drops the device sign-in).
    void TryLinkDeviceToGoogleSignIn();
    // Signs in with the games service: the server code of the player signed in to it on
    // this device.
    void GooglePlayGamesSignIn();
    // Drops the device sign-in of the held account, when it has one.
    void UnlinkeDeviceEmail(LoginTypeEnum newLTE);
    // LoginFailed with these two texts.
    static void GoogleSignInFail(const std::string& ErrorMessageDet,
                                 const std::string& ErrorMessag);
    // Sends the display name (not awaited); always false.
    bool SetUserDisplayName(const std::string& newDisplayName);
    bool UpdateUserProfile(const std::string& newDisplayName);
    // Developer test sign-ins.
    void TestSignInEmail();
    void TestSignInSigninAnonymously();
    engine::cloud::TaskPtr SigninAnonymouslyAsync();

  protected:
    engine::Routine SigninWithEmailAsync(std::string email, std::string password,
                                         std::string DisplayName, bool CreateOnUserNotFound,
                                         bool IsDevice);
    engine::Routine CreateUserWithEmailAsync(std::string email, std::string password,
                                             std::string DisplayName, LoginTypeEnum LTE);
    engine::Routine UnlinkProvider(std::string providerId, LoginTypeEnum LTE);
    engine::Routine IEnumNewDevUserEmail(std::string NewEmail, std::string NewPassword);
    // Changes the password as the first step of a conversion; true when it was changed.
    engine::Routine NewDevUserPassword(std::string NewPassword, std::shared_ptr<bool> changed);
    engine::Routine LinkAccount(engine::cloud::Credential credential, LoginTypeEnum newLTE,
                                bool UnlinkDevice, std::string DisplayName);
    engine::Routine SignInWithCredential(engine::cloud::Credential credential1, LoginTypeEnum LTE);
    // Asks the games service for its player's server code, then signs in with it.
    engine::Routine GamesServiceSignIn();
    // Sets the signed-in user's display name; the outcome is logged, and a failure reaches
    // analytics under the login type the update was made for. Not awaited.
    engine::cloud::TaskPtr UpdateUserProfileAsync(const std::string& newDisplayName,
                                                  LoginTypeEnum LTE);
    // Whether a finished platform task succeeded. A fault leaves its code in
    // LastAuthErrorCode and its text in LastAuthErrorMessage (and, with LoginErrorToUA,
    // sends the analytics login failure); a cancelled task leaves both empty. A success
    // prepares the database client's functions.
    static bool LogTaskCompletion(engine::cloud::CallTask& task, const std::string& operation,
                                  LoginTypeEnum LTE, bool LoginErrorToUA);
    // The user a finished account task answered with, else the signed-in one.
    static std::optional<engine::cloud::User> TaskUser(engine::cloud::CallTask& task);
    // A completed task that was neither cancelled nor faulted.
    static bool TaskSuccessfullyCompleted(engine::cloud::CallTask& task);
    // Ends a sign-in task: ConnectSuccess with its user, or ConnectFail (no text for the
    // player). True on success.
    static bool HandleSignInWithUser(engine::cloud::CallTask& task, LoginTypeEnum LTE,
                                     bool LoginErrorToUA);
    // Ends a sign-in task: ConnectSuccess with its user, or LoginFailed with the recorded
    // error. True on success.
    static bool HandleSignInWithUserReturnError(engine::cloud::CallTask& task, LoginTypeEnum LTE,
                                                LoginMenuType LoginErrorType,
                                                const std::string& Operation,
                                                const UserLogin* UL = nullptr);
};
