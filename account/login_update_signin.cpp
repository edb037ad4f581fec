// LoginUpdate: the sign-in attempts, the server's answer, the take-over of the imported data,
// the failure reports and the exit.
#include "account/ads/ads_display_manager.h"
#include "account/login_scene_display.h"
#include "account/login_update.h"
#include "account/unity_analytics.h"
#include "core/app/app.h"
#include "core/app/event_manager.h"
#include "core/app/main_menu.h"
#include "core/db/db_access.h"
#include "core/dialogs/dialog_display.h"
#include "core/menu_system/menu_system.h"
#include "core/menu_system/menu_system_file_locations.h"
#include "core/records/error_log.h"
#include "core/records/login_response.h"
#include "core/services/services.h"
#include "core/settings/content_store_address.h"
#include "core/transitions/iris_transition.h"
#include "core/ui/image_pool.h"
#include "core/zrf/zrf_paths.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/prefs/prefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

constexpr float kIrisCirclesDelay = 0.1f;
constexpr const char* kDefaultRootDirExt = "/ReVevi";

std::string Upper(std::string s) {
    // toupper is undefined for negative values, so the lambda takes each byte as unsigned char; a
    // file name with non-ASCII bytes would otherwise pass negative chars.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

// Returns the bare number of the "GAMELOAD" timer; the callers here append the "s" themselves.
std::string LoginUpdate::GameLoadSecs() {
    return fmt::format("{}", App::RTSMangr->Item("GAMELOAD")->CurrentTimeSecs());
}

void LoginUpdate::CloseIris() {
    if (IrisTransition::instance)
        IrisTransition::instance->CloseIrisTransition(true, kIrisCirclesDelay);
}

// The tests run in order on the same field, so the second one wins when both flags are set: Device
// becomes Google, then Device again. A Game login passes through unchanged.
void LoginUpdate::ApplyStartAdjustment(UserLogin& login) {
    if (App::CSI->ForceAndroidInitStart && login.LoginType == LoginTypeEnum::Device)
        login.LoginType = LoginTypeEnum::Google;
    if (App::CSI->NotForceAndroidInitStart && login.LoginType == LoginTypeEnum::Google)
        login.LoginType = LoginTypeEnum::Device;
}

// Starts one sign-in attempt. The credentials come from a pending App::ReLoginDetails, from NewUL,
// from the preferences or, on a first run, from the configured default. Except for NewAccount,
// LoginUserLogin then picks the database call; the result is handled later, in
// ImportAuthenticationData or GSAuthError.
void LoginUpdate::StartLoginProcess(std::shared_ptr<UserLogin> NewUL, LoginMenuType LoginType,
                                    bool ClearUserData) {
    // Cleared before the switch below, whose error cases set it again, so the outcome of an
    // earlier attempt does not carry over.
    PLA = PostLoginAction::Normal;
    App::LastGSErrorCause.clear();
    // A stored request replaces all three arguments, even those the caller passed. It is reset at
    // once so that it serves a single attempt; a retry after a failure then falls back to the
    // stored login.
    if (auto request = App::ReLoginDetails) {
        NewUL = request->NewUL;
        LoginType = request->LoginType;
        ClearUserData = request->ClearUserData;
        App::ReLoginDetails.reset();
    }
    if (NewUL)
        CloseIris();
    if (auto* display = LSD.get())
        display->ShowStartUpExit(true);

    // Waiting has to be set before ExitGameButton, because CheckIfExitDuringStartup reads the
    // status and reports WaitProcessStatus in its place.
    if (!DbAvailable()) {
        pInitialised = LUProgressStatus::Waiting;
        ExitGameButton(false);
        App::InitFirstLoginAttempt = false;
        return;
    }

    // On the first attempt of a first run NewUL and LoginType are ignored and PLA stays Normal.
    // The flag is cleared at the end, so a retry in the same session takes the other branch.
    if ((App::FirstRun() || MainMenu::ForceFirstRunLogin) && App::InitFirstLoginAttempt) {
        UserLogin first;
        first.LoginType = App::CSI->DefAndroidStartupLogin;
        ApplyStartAdjustment(first);
        App::LastUserLoginAttempt = std::make_shared<UserLogin>(first);
        LoginUserLogin(first, ClearUserData);
    } else {
        UserLogin login;
        if (NewUL) {
            login = *NewUL;
        } else {
            // The forced Android start type is applied to a login loaded from the preferences, and
            // just on the first attempt; a login passed in explicitly keeps its type.
            login.LoadFromPrefs(true);
            if (App::InitFirstLoginAttempt)
                ApplyStartAdjustment(login);
        }
        // LoginUserLogin records the attempt too, but the NewAccount case does not go through it
        // and relies on this line.
        App::LastUserLoginAttempt = std::make_shared<UserLogin>(login);
        switch (LoginType) {
            case LoginMenuType::NewAccount:
                if (IdbAccess* db = Db())
                    db->AuthAddUser(login.UserName, login.Password, login.DisplayName);
                break;
            case LoginMenuType::LoginError:
                PLA = PostLoginAction::LoginError;
                LoginUserLogin(login, ClearUserData);
                break;
            case LoginMenuType::NewAccountError:
                PLA = PostLoginAction::CreateAccountError;
                LoginUserLogin(login, ClearUserData);
                break;
            case LoginMenuType::GoogleLoginError:
                // FinalLoginAction has no case for NormalMessage, so this outcome opens no dialog
                // there.
                PLA = PostLoginAction::NormalMessage;
                LoginUserLogin(login, ClearUserData);
                break;
            case LoginMenuType::DefaultLogin:
            case LoginMenuType::Login:
                LoginUserLogin(login, ClearUserData);
                break;
        }
    }
    engine::Prefs::Save();
    // Set after the database calls above, so any status set while they run is replaced by
    // GSAuthentication.
    pInitialised = LUProgressStatus::GSAuthentication;
    App::InitFirstLoginAttempt = false;
}

// Signs in again unless the database has counted too many failures. With MaxLoginErrorCount at 3,
// a count of 3 still starts an attempt and 4 ends in LoginError. Without a database the limit is
// skipped and StartLoginProcess decides what happens.
void LoginUpdate::ReLogin(std::shared_ptr<UserLogin> NewUL, LoginMenuType LoginType,
                          bool ResetLoginAttempts, bool ClearUserData) {
    IdbAccess* db = Db();
    // Comes before the count is read, so the limit below is tested against the state after the
    // reset.
    if (ResetLoginAttempts && db)
        db->Reset();
    if (!db || db->FailedLoginCount() <= App::CSI->MaxLoginErrorCount) {
        // Sent before StartLoginProcess, which can lead to App::ClearUserData, while the present
        // user's name and connection still stand. The slot may be empty, hence the test on send.
        if (!App::UserName.empty() && db && db->DBConnected())
            if (auto& send = App::signInServices().CreateAndSendGameStartEndEventLog)
                send(false);
        StartLoginProcess(std::move(NewUL), LoginType, ClearUserData);
    } else {
        // No attempt is started here; LoginError is the outcome that FinalLoginAction turns into
        // the login error dialog.
        PLA = PostLoginAction::LoginError;
        pInitialised = LUProgressStatus::Finished;
    }
}

// Chooses one of three calls: AuthUser for a Game login with an e-mail name, AuthGoogleUser for
// Google outside the editor, and DeviceAuthentication for what remains.
void LoginUpdate::LoginUserLogin(const UserLogin& NewUL, bool ClearUserData) {
    if (ClearUserData)
        App::ClearUserData();
    // App::LastUserLoginAttempt shares this object, so the switch to Device further down shows up
    // there too, while the caller's NewUL stays as it was.
    auto attempt = std::make_shared<UserLogin>(NewUL);
    App::LastUserLoginAttempt = attempt;
    IdbAccess* db = Db();
    if (!db)
        return;
    const bool email = attempt->UserName.find('@') != std::string::npos &&
                       attempt->UserName.find('.') != std::string::npos;
    if (attempt->LoginType == LoginTypeEnum::Game && email) {
        db->AuthUser(attempt->UserName, attempt->Password);
        return;
    }
    if (attempt->LoginType == LoginTypeEnum::Google) {
        if (!engine::Device::isEditor()) {
            db->AuthGoogleUser();
            return;
        }
        // The editor has no Google sign-in here, so the attempt is recorded and carried out as a
        // device login.
        attempt->LoginType = LoginTypeEnum::Device;
    }
    db->DeviceAuthentication("DEVICE");
}

// Turns the server's LoginAction into the next step: 1 imports the data, 2 and 3 finish with a
// forced close, 4 goes straight to LoadButtons. The import reports back through
// ImportAuthenticationDataFinished.
void LoginUpdate::ImportAuthenticationData() {
    pInitialised = LUProgressStatus::ImportingAuthenticationData;
    IdbAccess* db = Db();
    std::shared_ptr<LoginResponse> response =
        db ? db->ImportAuthenticationLoginResponse() : nullptr;
    // Works on a copy, so the corrections to LoginAction and UseMultiThread below leave the
    // database's response untouched. A missing response becomes a default one.
    LoginResponse r = response ? *response : LoginResponse{};
    // Values outside 1 to 4 are treated as 1. A 7 logs a warning and imports; a 0 or a missing
    // response does so without the warning.
    if (r.LoginAction < 1 || r.LoginAction > 4) {
        if (response && response->LoginAction != 0)
            engine::Log::Warning("LoginResponse: unknown LoginAction {}; importing the data",
                                 r.LoginAction);
        r.LoginAction = 1;
    }
    // Kept in the object because it is used later: as a news dialog after a successful import, or
    // as the text of a forced-close dialog.
    LoginResponseMsg = r.Message;
    if (engine::Device::isWebPlayer())
        r.UseMultiThread = false;
    switch (r.LoginAction) {
        case 1: {
            if (!db) {
                GSAuthError("No database to import from");
                break;
            }
            // The import may finish after this object is gone, so the callback holds a Ref and
            // tests it instead of capturing this.
            engine::Ref<LoginUpdate> self(this);
            db->ImportAuthenticationData(
                [self](bool ok, const std::vector<std::string>& errors) {
                    if (auto* lu = self.get())
                        lu->ImportAuthenticationDataFinished(ok, errors);
                },
                r.UseMultiThread);
            break;
        }
        case 2:
            PLA = PostLoginAction::ForceClose;
            pInitialised = LUProgressStatus::Finished;
            break;
        case 3:
            PLA = PostLoginAction::ForceCloseUpgrade;
            pInitialised = LUProgressStatus::Finished;
            break;
        // The range check above leaves just 4 for this case. It bypasses the import and
        // ProcessAuthenticationData, so App::GSDataLoaded and the menu system are not touched
        // here.
        default:
            PLA = PostLoginAction::Normal;
            pInitialised = LUProgressStatus::LoadButtons;
            break;
    }
}

// On success moves on to ProcessAuthenticationData. A failure goes to GSAuthError, which may sign
// in again, except for the "Menu" section, which ends in a quit dialog.
void LoginUpdate::ImportAuthenticationDataFinished(bool Success,
                                                   const std::vector<std::string>& ErrMsg) {
    if (!Success) {
        pInitialised = LUProgressStatus::ImportAuthenticationDataFailed;
        // ErrMsg: the section that failed and why.
        const std::string section = ErrMsg.empty() ? std::string() : ErrMsg.front();
        // The list may be shorter than two entries; a missing section or cause becomes an empty
        // string, which GSAuthError takes as no cause.
        const std::string cause = ErrMsg.size() > 1 ? ErrMsg[1] : std::string();
        // The content's menu system does not mend by signing in again.
        if (section == "Menu") {
            // Without a dialog service the player could not be told, so the code falls through to
            // GSAuthError. With one, RunningMenu marks start-up as over and
            // CheckIfExitDuringStartup will not log the quit as a start-up exit.
            if (auto* dd = DD.get()) {
                dd->ShowErrorDialog("Zarvo", "The game's menu could not be loaded.", cause,
                                    ErrorWayOn::Quit);
                pInitialised = LUProgressStatus::RunningMenu;
                return;
            }
        }
        GSAuthError("User Data Import Failed", cause);
        return;
    }
    App::GSDataLoaded = true;
    // The message does not hold up the sign-in: the status moves on below while the dialog is
    // open.
    if (!LoginResponseMsg.empty()) {
        if (auto* dd = DD.get())
            dd->ShowInformationDialog(App::CSI->NewsDialogTitle, LoginResponseMsg,
                                      SDScreenList::AsIs);
    }
    pInitialised = LUProgressStatus::ProcessAuthenticationData;
}

// Counts a failure and either signs in again or gives up. With MaxLoginErrorCount at 3 and the
// counter starting from 0, the first two failures start a new attempt and the third sets
// GSConnectionFailed.
void LoginUpdate::GSAuthError(const std::string& ErrorMsg, const std::string& Cause) {
    ++CurrrentLoginErrorCount;
    if (auto* display = LSD.get())
        display->SetConnectingText(App::UserName.empty()
                                       ? std::string("Ooops Login Error")
                                       : "Ooops Login Error:\nUser " + App::UserName);
    InitErrorMsg = ErrorMsg;
    // Holds both parts, such as "User Data Import Failed: no menu", for the connection dialog.
    // InitErrorMsg keeps the short form, which goes into the logs.
    failureCause_ = Cause.empty() ? ErrorMsg : ErrorMsg + ": " + Cause;
    // Appended rather than replaced, so the login error dialog can show the messages of several
    // failed attempts, one to a line.
    App::LastGSError = App::LastGSError + "\n" + ErrorMsg;
    if (CurrrentLoginErrorCount < App::CSI->MaxLoginErrorCount) {
        // The arguments are evaluated before StartLoginProcess resets PLA, so a failed account
        // creation stays NewAccountError through the retries. The null login makes it load the
        // stored one, and user data is cleared first.
        StartLoginProcess(nullptr,
                          PLA == PostLoginAction::CreateAccountError
                              ? LoginMenuType::NewAccountError
                              : LoginMenuType::LoginError,
                          true);
    } else {
        pInitialised = LUProgressStatus::GSConnectionFailed;
    }
}

// Reports a sign-in that has run out of attempts: one dialog for the player, then the analytics
// event and the error log as the settings allow.
void LoginUpdate::ConnectionFailureReport() {
    // Built before InitErrorMsg is extended on the next line, so the logs get the original text,
    // such as "User Data Import Failed. 12.5s".
    const std::string detail = InitErrorMsg + ". " + GameLoadSecs() + "s";
    InitErrorMsg += "Ooops Connection Error";
    engine::Ref<LoginUpdate> self(this);
    const std::string cloudError = LocalCloudError();
    // A local database error comes first, since advice to check the Internet connection would not
    // help with it.
    if (auto* dd = DD.get(); dd && !cloudError.empty())
        LocalCloudFailureDialog(*dd, cloudError);
    else if (dd)
        dd->ErrorGSConnectionDialog(
            DialogDisplay::WithCause(
                "Alas could not connect to Web Server.\nPlease check your Internet connection.",
                std::exchange(failureCause_, {})),
            [self] {
                // The dialog's callback can run long after this method has returned, so the object
                // is looked up again through the Ref.
                if (auto* lu = self.get())
                    lu->FinishedSetupSceneButtons();
            });
    else
        engine::Log::Error("LoginUpdate: no dialog service for the connection failure");
    if (App::CSI->UnityAnalytics.SaveGSLoginFailedToAnalytics)
        UnityAnalytics::SaveUALoginFailed("GSAuthError", detail, LoginMenuType::LoginError);
    ErrorLog("Login Error", "GSAuthError", App::GameLogKey, detail,
             App::CSI->SaveErrorLogsGSLoginFailed);
    // From here on CheckIfExitDuringStartup returns early, so quitting after this report does not
    // add a second "Login Exit" record.
    pInitialised = LUProgressStatus::RunningMenu;
}

// Offers a fresh database when the service confirms damage. In other cases, including an empty
// LocalCloudDamaged slot, the player can just quit, so a database that merely failed to open is
// not replaced.
void LoginUpdate::LocalCloudFailureDialog(DialogDisplay& dd, const std::string& cause) {
    auto& damaged = App::gameServices().LocalCloudDamaged;
    if (!damaged || !damaged()) {
        dd.ShowErrorDialog("Zarvo", "The game's data cannot be opened.", cause, ErrorWayOn::Quit);
        return;
    }
    // The damaged database stays as it is until the player chooses a fresh one.
    Dialog* dialog = dd.dialogPrefab ? dd.dialogPrefab->Clone() : nullptr;
    if (!dialog)
        return;
    // The buttons run after this method has returned, when the scene objects may be gone; the
    // lambdas therefore capture Refs and test them before use.
    engine::Ref<LoginUpdate> self(this);
    engine::Ref<DialogDisplay> display(&dd);
    engine::Ref<Dialog> dlg(dialog);
    dialog->Show(
        "Zarvo",
        DialogDisplay::WithCause("The game's data is damaged. A fresh local database can be "
                                 "started; the damaged one is kept aside.",
                                 cause),
        {{"Close Zarvo",
          [display, dlg] { return display && display->GoodByeCauseError(dlg.get()); }},
         {"Start Fresh",
          [self, display, dlg] {
              std::string error;
              auto& fresh = App::gameServices().StartFreshLocalCloud;
              // This dialog is hidden before the fresh start is tried, so the error dialog below
              // does not open on top of it.
              if (display)
                  display->HideDialog(dlg.get(), SDScreenList::AsIs);
              // An empty slot counts as a failure, with an empty cause. StartFreshLocalCloud fills
              // error when it fails, and the player is then left with quitting.
              if (!fresh || !fresh(&error)) {
                  if (display)
                      display->ShowErrorDialog("Zarvo",
                                               "A fresh local database could not be "
                                               "started.",
                                               error, ErrorWayOn::Quit);
                  return false;
              }
              // Continues at the same point as the callback of the connection error dialog.
              if (auto* lu = self.get())
                  lu->FinishedSetupSceneButtons();
              return false;
          }}},
        "Start Fresh", std::nullopt, nullptr, true, {}, std::nullopt, dd.ErrorCanvas.get(), true);
}

// Returns the resolved path of a menu file inside the data folder, or nothing if it lies outside
// or cannot be resolved. The file need not exist, as weakly_canonical accepts a missing tail; the
// caller tests that.
std::optional<std::filesystem::path> LoginUpdate::LocalMenuFile(const std::string& Filename) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(engine::Paths::DataDir(), ec);
    if (ec || base.empty())
        return std::nullopt;
    fs::path file(Filename);
    // An absolute name skips SafeJoin and is held back by the comparison at the end alone, so that
    // check must stay for both kinds.
    if (file.is_relative()) {
        auto joined = engine::Paths::SafeJoin(engine::Paths::DataDir(), Filename);
        if (!joined)
            return std::nullopt;
        file = *joined;
    }
    // Resolved, links too, so that nothing leads out of the data folder.
    const fs::path real = fs::weakly_canonical(file, ec);
    if (ec)
        return std::nullopt;
    // Compares whole path components, not characters. With base /data/app, the file
    // /data/app2/m.json differs at "app2" and is refused, although its text starts with the base.
    // Reaching base.end() means the entire base matched.
    auto [b, r] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    if (b != base.end())
        return std::nullopt;
    return real;
}

// Returns null on failure and, if error is given, puts the file name and reason there.
// ProcessAuthenticationData relies on that text being non-empty to notice a failure.
std::shared_ptr<MenuSystem> LoginUpdate::GetJSONMenuSysFromFile(const std::string& Filename,
                                                                std::string* error) {
    std::ifstream in(Filename, std::ios::binary);
    if (!in) {
        if (error)
            *error = "cannot read " + Filename;
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    auto ms = MenuSystem::ReadJson(text.str(), &why);
    if (!ms && error)
        *error = Filename + ": " + why;
    return ms;
}

// Applies the imported settings, picks the menu system, completes its folders, then starts adverts
// and analytics. A refused local menu file ends the sign-in before the later steps.
void LoginUpdate::ProcessAuthenticationData() {
    pInitialised = LUProgressStatus::ProcessingData;
    // A copy taken before SetSystemWithSettings runs, so the menu address tested below is the one
    // that came with the import.
    const std::string F = App::US ? App::US->CurrAddr : "";
    EventManager::TriggerEvent(EventManager::PROGRESSBAREVENT);
    if (App::US)
        App::US->SetSystemWithSettings();

    // Takes local JSON files in any letter case: "menus/Demo.Json" is compared as
    // "MENUS/DEMO.JSON". Web addresses and other endings leave App::MS as it is.
    if (!F.empty() && !ZRF::X::IsWebSource(F) && Upper(F).ends_with(".JSON")) {
        std::string error;
        std::shared_ptr<MenuSystem> ms;
        // There are three ways on: a path outside the folder is an error, a missing file is passed
        // over silently and keeps the present App::MS, and an existing file must load or it is an
        // error.
        if (auto file = LocalMenuFile(F); !file) {
            error = "the menu file " + F + " is outside the data folder";
        } else if (std::filesystem::exists(*file)) {
            ms = GetJSONMenuSysFromFile(file->string(), &error);
            if (ms) {
                if (!ms->OverrideDirLocations)
                    ms->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
                // Overrides even a RootDir given in the file, so the content is looked up relative
                // to where the menu was found. Once set, it also keeps the default root below from
                // being applied.
                ms->OverrideDirLocations->RootDir = ZRF::X::ReturnFilePath(file->string());
                App::MS = ms;
            }
        }
        if (!error.empty()) {
            engine::Log::Error("LoginUpdate: local menu file refused: {}", error);
            InitErrorMsg = "Menu File Error";
            App::LastGSError = "Menu File Error";
            App::LastGSErrorJSON = error;
            ErrorLog("Login Error", "MenuFile", App::GameLogKey, error, true);
            // FinalLoginAction shows this outcome with App::LastGSError and App::LastGSErrorJSON,
            // which is why both are filled before the status changes.
            PLA = PostLoginAction::LoginError;
            pInitialised = LUProgressStatus::Finished;
            return;
        }
    }

    if (App::MS) {
        if (!App::MS->OverrideDirLocations)
            App::MS->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
        auto& locations = *App::MS->OverrideDirLocations;
        if (locations.RootDir.empty()) {
            std::string root = ContentStoreAddress::ContentRoot;
            // kDefaultRootDirExt begins with a slash, so a root of "content/" is cut to "content"
            // to avoid a double slash between the two parts.
            if (root.ends_with('/'))
                root.pop_back();
            locations.RootDir = root;
            locations.RootDirExt = kDefaultRootDirExt;
        }
    }

    if (App::SystemShowAds())
        AdsDisplayManager::InitNetwork(App::CSI->IGS.AB, false, true);

    // The settings must be in place before SetUserID, which reads its switch from them and would
    // otherwise skip the recorder.
    UnityAnalytics::Initialise(App::CSI->UnityAnalytics);
    UnityAnalytics::GA().Initialise(App::CSI->GoogleAnalytics);
    UnityAnalytics::SetUserID();
    pInitialised = LUProgressStatus::LoadButtons;
}

void LoginUpdate::LoadGameMenu() {
    // exchange empties the request while reading it, so the scene is loaded once and a later
    // sign-in goes to the main menu again.
    if (std::string scene = std::exchange(App::SceneAfterSignIn, {}); !scene.empty()) {
        engine::Log::Info("LoginUpdate: signed in; loading {}", scene);
        App::Instance().LoadZarvoMainMenu(scene, true);
        return;
    }
    engine::Log::Info("LoginUpdate: loading the main menu");
    App::StartZarvoMainMenu();
}

// Shows the dialog for the outcomes that stop the game from starting. Other outcomes return
// without changing the status.
void LoginUpdate::FinalLoginAction() {
    DialogDisplay* dd = DD.get();
    switch (PLA) {
        case PostLoginAction::LoginError:
            pInitialised = LUProgressStatus::RunningMenu;
            if (dd)
                dd->ShowLoginErrorDialog(
                    DialogDisplay::WithCause(App::LastGSError, App::LastGSErrorCause),
                    App::LastGSErrorJSON, false);
            break;
        case PostLoginAction::ForceClose:
            // The server's message takes precedence; the configured text fills in when it sent
            // none.
            if (dd)
                dd->ErrorCloseZarvoDialog(
                    LoginResponseMsg.empty() ? App::CSI->ForceClose : LoginResponseMsg, false);
            pInitialised = LUProgressStatus::RunningMenu;
            break;
        case PostLoginAction::ForceCloseUpgrade:
            if (dd)
                dd->ErrorCloseZarvoDialog(
                    LoginResponseMsg.empty() ? App::CSI->ForceDownloadNewVersion : LoginResponseMsg,
                    true);
            pInitialised = LUProgressStatus::RunningMenu;
            break;
        default:
            return;
    }
    // Reached from the three cases above, as default returns. The status is RunningMenu by then,
    // so the log is the sole trace of the outcome.
    if (!dd)
        engine::Log::Error("LoginUpdate: no dialog service for the sign-in's outcome");
}

void LoginUpdate::ExitGameButton(bool OpenAppStore) {
    if (App::ExitingApplication)
        return;
    // Must precede the exit call: the report needs the status and load time as they are when the
    // player leaves.
    CheckIfExitDuringStartup();
    // Sets ExitingApplication, waits for the closing advert, then runs the closing routine.
    App::Instance().ExitApplicationFinal(OpenAppStore);
}

// Pause is in seconds. ExitingApplication is tested after the wait, so an exit begun meanwhile
// turns this one into a no-op.
engine::Routine LoginUpdate::ExitAppWithPause(float Pause, bool OpenAppStore) {
    co_await engine::Seconds(Pause);
    ExitGameButton(OpenAppStore);
}

void LoginUpdate::CheckIfExitDuringStartup() {
    if (pInitialised == LUProgressStatus::RunningMenu)
        return;
    // Waiting says little by itself, so the report names the step that was being waited for
    // instead.
    const LUProgressStatus s =
        pInitialised == LUProgressStatus::Waiting ? WaitProcessStatus : pInitialised;
    std::string m = std::string(LUProgressStatusName(s)) + ". " + GameLoadSecs() + "s";
    // Set when the player signs in again from the menu, whose icons are still held.
    if (App::_Temp_ImagePool)
        m += ",   ICDL=" + std::to_string(App::_Temp_ImagePool->CurrentCount());
    UnityAnalytics::SaveUALoginFailed("Login Exit", m, LoginMenuType::LoginError);
    ErrorLog("Login Exit", LUProgressStatusName(s), App::GameLogKey, m,
             App::CSI->SaveErrorLogStartupExit);
}

// Cuts the data path at "Android/": /storage/emulated/0/Android/data/x/files gives
// /storage/emulated/0/Download/DevLevels. Without that part the folder is placed under the data
// path itself.
std::string LoginUpdate::AndroidDevlevelsDir() {
    const std::string data = engine::Paths::DataDir().string();
    const auto at = data.find("Android/");
    return (at == std::string::npos ? data + "/" : data.substr(0, at)) + "Download/DevLevels";
}

// Makes the device login the current one, in memory and in the preferences. LastUserLogin and
// CurrentUserLogin share one object, so a change through either shows in both.
void LoginUpdate::SetDefaultUser() {
    auto login = std::make_shared<UserLogin>();
    login->LoginType = LoginTypeEnum::Device;
    login->SaveToPrefs(false);
    login->SaveToPrefs(true);
    App::UserName = "DEVICE";
    App::LastUserLogin = login;
    App::CurrentUserLogin = login;
}
