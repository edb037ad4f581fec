/*
 * Runs the main menu's start-up, frame by frame, from scene entry to a usable level grid. Start
 * picks the entry state, and Update then calls StartUpProcess until pInitialised reaches
 * RunningMenu. pInitialised is what the parts share: steps, polling routines, dialog callbacks and
 * the data import all hand over by writing the next state to it. A fresh start goes through
 * connection, sign-in, import, processing and button loading, while a return from a level joins at
 * button loading. Failed sign-ins meet in GSAuthError, which retries or gives up, and PLA carries
 * what must be shown to the player until Finished.
 */
#include "menu/main_menu_update.h"

#include "core/app/app.h"
#include "core/app/event_manager.h"
#include "core/app/main_menu.h"
#include "core/boot/check_start_up_config.h"
#include "core/db/db_access.h"
#include "core/dialogs/dialog_display.h"
#include "core/menu_system/menu_system.h"
#include "core/player/installation_check.h"
#include "core/player/user_settings.h"
#include "core/records/error_log.h"
#include "core/records/login_response.h"
#include "core/records/record_time_span.h"
#include "core/services/menu_services.h"
#include "core/services/services.h"
#include "core/services/test_system.h"
#include "core/settings/login_type_name.h"
#include "core/sound/music_player.h"
#include "core/transitions/iris_transition.h"
#include "core/zrf/zrf_frame_rate.h"
#include "core/zrf/zrf_paths.h"
#include "data/content/xml_functions.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/prefs/prefs.h"
#include "menu/basic_grid_adapter.h"
#include "menu/menu_manager.h"
#include "menu/menu_scene_display.h"
#include "menu/menu_start_up.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>

namespace {

// The poll intervals set how late a wait notices a change: up to about 0.2 s for the connection
// and 0.1 s for the sign-in, plus the rest of the frame.
constexpr double kConnectionPoll = 0.2;
constexpr double kAuthenticationPoll = 0.1;
// Limits how long an iris that has not closed can hold up the login once the database is
// available.
constexpr double kIrisWaitSecs = 3;
constexpr float kIrisCirclesDelay = 0.1f;

IdbAccess* Db() {
    return App::dbAccess();
}

// Covers both a missing database object and one that reports itself unavailable, so callers need
// no null test of their own first.
bool DbAvailable() {
    IdbAccess* db = Db();
    return db && db->IsDBAvailable();
}

// Ignores case: "levels.Json" gives the tail ".Json", which becomes ".JSON" and matches. The
// length test comes first because size() - 5 is unsigned and would wrap round for a shorter
// string.
bool EndsWithJson(const std::string& s) {
    if (s.size() < 5)
        return false;
    std::string tail = s.substr(s.size() - 5);
    // The lambda takes unsigned char because std::toupper has undefined behaviour for negative
    // values, which a plain char can hold for non-ASCII bytes.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return tail == ".JSON";
}

}  // namespace

// Looks the name up by the enum's numeric value, so kNames must keep the order of MMProgressStatus
// with no gaps: LoadButtons is 17 and must stay at index 17. A state added to the enum needs its
// name added at the same place.
std::string_view MMProgressStatusName(MMProgressStatus s) {
    static constexpr std::string_view kNames[] = {"Waiting",
                                                  "GameStartSeqStart",
                                                  "LevelStartSeqStart",
                                                  "GameStartSeqEnded",
                                                  "LevelStartSeqEnded",
                                                  "CheckingConnection",
                                                  "LoggingIn",
                                                  "GetUserData",
                                                  "GSConnectionFailed",
                                                  "GSAuthentication",
                                                  "GSAuthenticationFailed",
                                                  "GSAuthenticationDataFailed",
                                                  "ImportAuthenticationData",
                                                  "ImportAuthenticationDataFailed",
                                                  "ImportingAuthenticationData",
                                                  "ProcessAuthenticationData",
                                                  "ProcessingData",
                                                  "LoadButtons",
                                                  "SetupScreenForDisplay",
                                                  "StartMenuLoad",
                                                  "BackFromGame",
                                                  "StartMenuDownLoad",
                                                  "WaitingLevelMenuFade",
                                                  "Finished",
                                                  "RunningMenu",
                                                  "Error"};
    // The unsigned cast turns a negative value into a very large one, so the single upper-bound
    // test below catches bad values at both ends and returns "Unknown".
    const auto i = static_cast<std::size_t>(s);
    return i < std::size(kNames) ? kNames[i] : "Unknown";
}

// Start ---------------------------------------------------------------------------------------

void MainMenuUpdate::Start() {
    engine::Log::Info("MainMenuUpdate.start");
    App::RTSMangr->Item("GAMELOAD", 0);
    menu_start_up::PointDisplaysAt(MainCamera);
    // References that are already set are kept; the scene is searched only for the ones still
    // empty.
    if (!MENMAN)
        MENMAN = engine::FindFirst<MenuManager>();
    if (!SD)
        SD = engine::FindFirst<MenuSceneDisplay>();
    if (!DD)
        DD = engine::FindFirst<DialogDisplay>();
    if (!TS)
        TS = engine::FindFirst<TestSystem>();
    if (!MM)
        MM = engine::FindFirst<MainMenu>();
    AutoStartLevel = false;
    // Stored settings are loaded only on a fresh start; after a level, the ones in memory stay in
    // use. This has to be tested before GoneToPlayGame is cleared below.
    if (!MainMenu::GoneToPlayGame && App::US)
        App::US->LoadFromPrefs("LAST");
    ZRF::X::SetScreenFrameRate();
    PLA = PostLoginAction::Normal;
    InitErrorMsg.clear();
    App::ExitingApplication = false;
    menu_start_up::KeepAwakeWhileStarting();
    // GoneToPlayGame is a one-time signal shared across scenes, so it is cleared once read.
    // HaveGoneToPlayGame keeps the answer for this menu object, for Finished and
    // CheckIfExitDuringStartup.
    if (MainMenu::GoneToPlayGame) {
        AutoStartLevel = false;
        MainMenu::GoneToPlayGame = false;
        HaveGoneToPlayGame = true;
        CheckStartUpConfig::RunTest = false;
        // Service hooks like this one may be unset, so each is tested before it is called.
        if (auto& send = App::signInServices().CreateAndSendLevelStartEndEventLog)
            send(App::CurrentLevelCode, false);
        // Entering here skips the connection check, sign-in and import, as the BackFromGame step
        // leads straight to LoadButtons.
        pInitialised = MMProgressStatus::BackFromGame;
    } else {
        pInitialised = MMProgressStatus::GameStartSeqStart;
        App::SetFirstRun();
        if (MenuServices::InitialiseAnalytics)
            MenuServices::InitialiseAnalytics();
        if (auto* player = MusicPlayer::instance.get())
            player->LoadLastSettings();
        MusicPlayer::PlayMenuMusic(false);
        MusicPlayer::PlayGameMusic("AppStart");
    }
    if (App::MS)
        if (auto list = App::MS->CurrentMenuList())
            engine::Log::Info("Menu list: {}", list->name);

    // The quit handler holds a Ref instead of a plain pointer, so it can tell when the menu object
    // is gone. In that case, or once ExitingApplication is set, it returns true. Otherwise it
    // starts the menu's own exit and returns false.
    engine::Ref<MainMenuUpdate> self(this);
    quitToken_ = engine::Application::AddWantsToQuit([self] {
        MainMenuUpdate* menu = self.get();
        if (!menu || App::ExitingApplication)
            return true;
        menu->ExitGameButton(false);
        return false;
    });
}

void MainMenuUpdate::OnDestroy() {
    // A token of 0 means no quit handler was registered, for instance when Start never ran.
    if (quitToken_)
        engine::Application::RemoveWantsToQuit(quitToken_);
    quitToken_ = 0;
    // Undoes the subscription made in StartLevelButtonLoad, so a later redraw event does not call
    // into a destroyed menu.
    EventManager::StopListening(EventManager::REDRAWGRID, this,
                                &MainMenuUpdate::StartLevelButtonLoad);
}

// RunningMenu is the resting state. Writing any other state to pInitialised sets the stepping
// going again on the next frame, which is how a retry or a new login restarts the sequence.
void MainMenuUpdate::Update() {
    if (pInitialised != MMProgressStatus::RunningMenu)
        StartUpProcess();
}

// The per-frame step ---------------------------------------------------------------------------

void MainMenuUpdate::StartUpProcess() {
    // Runs one step for the current state. Each step has to move pInitialised on, itself or
    // through what it calls, or the same step would run again next frame. Only
    // SetupScreenForDisplay stays put on purpose, to poll.
    MenuSceneDisplay* sd = SD.get();
    switch (pInitialised) {
        case MMProgressStatus::GameStartSeqStart: {
            // A fresh start is the one place in this class that sets the failure count back to
            // zero; a retry from the connection dialog keeps it.
            CurrrentLoginErrorCount = 0;
            InstallationCheck::CheckThisInstallationVersion();
            if (auto* m = MENMAN.get())
                m->ChangeMenuItem(eMenuList::Loading);
            // Waiting must be set before the callback is handed out. The callback can run at once,
            // as it does when there is no scene display, and a later assignment would overwrite
            // its CheckingConnection and leave the start-up idle.
            pInitialised = MMProgressStatus::Waiting;
            if (auto start = App::RTSMangr->Item("GAMESTART", 0))
                start->Stop();
            engine::Ref<MainMenuUpdate> self(this);
            const auto next = [self] {
                if (auto* menu = self.get())
                    menu->pInitialised = MMProgressStatus::CheckingConnection;
            };
            if (sd)
                sd->SetupSceneButtons(next, false);
            else
                next();
            break;
        }
        case MMProgressStatus::CheckingConnection:
            // The state is not changed here: ConnectionWait sets Waiting before its first
            // co_await, which keeps later frames from starting a second wait.
            StartRoutine(ConnectionWait());
            break;
        case MMProgressStatus::LoggingIn:
            // With no login given, StartLoginProcess picks the first-run default or the stored
            // one.
            StartLoginProcess(nullptr, LoginMenuType::DefaultLogin, true);
            break;
        case MMProgressStatus::GSConnectionFailed:
            ConnectionFailed();
            break;
        case MMProgressStatus::GSAuthentication:
            App::GSDataLoaded = false;
            StartRoutine(AuthenticationWait());
            break;
        case MMProgressStatus::GSAuthenticationFailed:
            GSAuthError("User Authentication Failed");
            break;
        case MMProgressStatus::GSAuthenticationDataFailed:
            GSAuthError("User Load Failed");
            break;
        case MMProgressStatus::ImportAuthenticationData:
            App::RTSMangr->Item("SETUP", 0);
            ImportAuthenticationData();
            break;
        case MMProgressStatus::ImportAuthenticationDataFailed:
            GSAuthError("User Data Import Failed");
            break;
        case MMProgressStatus::ProcessAuthenticationData:
            ProcessAuthenticationData();
            break;
        case MMProgressStatus::LoadButtons:
            StartLevelButtonLoad();
            break;
        case MMProgressStatus::SetupScreenForDisplay:
            // Checked again every frame until the scene reports that it has started. Without a
            // scene display there is nothing to wait for.
            if (!sd || sd->SceneStarted)
                pInitialised = MMProgressStatus::Finished;
            break;
        case MMProgressStatus::BackFromGame: {
            if (MenuServices::ShowTimedVideo)
                MenuServices::ShowTimedVideo();
            // As in GameStartSeqStart, Waiting goes in before the callback so that LoadButtons is
            // not overwritten.
            pInitialised = MMProgressStatus::Waiting;
            engine::Ref<MainMenuUpdate> self(this);
            const auto next = [self] {
                if (auto* menu = self.get())
                    menu->pInitialised = MMProgressStatus::LoadButtons;
            };
            if (sd)
                sd->SetupSceneButtons(next, true);
            else
                next();
            if (App::SystemShowAds() && MenuServices::InitAdNetwork)
                MenuServices::InitAdNetwork();
            break;
        }
        case MMProgressStatus::Finished:
            Finished();
            break;
        case MMProgressStatus::Error:
            engine::Log::Warning("Start Fail InitErrorMsg- {}", InitErrorMsg);
            if (sd)
                sd->SetConnectingText("Ooops Error" +
                                      (InitErrorMsg.empty() ? "" : "-\n" + InitErrorMsg));
            // Moving to RunningMenu stops the stepping, so the error is logged and shown once and
            // not on each frame.
            pInitialised = MMProgressStatus::RunningMenu;
            break;
        default:  // waiting, running, and the states never entered
            break;
    }
}

// Measures from GameStartTime, which each wait sets as it begins. The two waits share this one
// field and so must not run at the same time.
double MainMenuUpdate::SecondsWaited() const {
    return std::chrono::duration<double>(engine::Clock::Now() - GameStartTime).count();
}

engine::Routine MainMenuUpdate::ConnectionWait() {
    auto timer = App::RTSMangr->Item("WAITCONNECT", 0);
    EventManager::TriggerEvent(EventManager::PROGRESSBAREVENT);
    GameStartTime = engine::Clock::Now();
    pInitialised = MMProgressStatus::Waiting;
    // pInitialised only says Waiting during the poll, so the reason for the wait is kept here.
    // CheckIfExitDuringStartup reads it to name the step the player left at.
    WaitProcessStatus = MMProgressStatus::CheckingConnection;
    const double timeout = App::CSI->GSConnectionTimerOutSecs;
    while (true) {
        // The time is read once per pass, so the iris limit and the timeout are judged against the
        // same moment.
        const double e = SecondsWaited();
        auto* iris = IrisTransition::instance.get();
        const bool irisOpen = iris && iris->CurrStatus != UIEStatus::Closed;
        // Waits while there is no database, or while the iris is not closed during the first 3
        // seconds, but never past the timeout. With the timeout at 10 s, a database ready at 1 s
        // and an iris still open, the wait ends at the first poll after 3 s. With no database at
        // all it ends at 10 s.
        if (!((!DbAvailable() || (irisOpen && e <= kIrisWaitSecs)) && e < timeout))
            break;
        co_await engine::Seconds(kConnectionPoll);
    }
    // The database is asked again instead of trusting how the loop ended, so one that appears
    // right at the timeout still leads to a login.
    pInitialised =
        DbAvailable() ? MMProgressStatus::LoggingIn : MMProgressStatus::GSConnectionFailed;
    WaitProcessStatus = MMProgressStatus::Waiting;
    if (timer)
        timer->Stop();
}

void MainMenuUpdate::ConnectionFailed() {
    engine::Log::Warning("InitErrorMsg- {}", InitErrorMsg);
    if (auto* m = MENMAN.get())
        m->ChangeMenuItem(eMenuList::NotSet);
    auto timer = App::RTSMangr->Item("GAMELOAD", 0);
    // Built before InitErrorMsg is extended below, so the report holds only the earlier cause.
    // With "GSAuthentication Failed" and 12.5 on the timer it reads "GSAuthentication Failed.
    // 12.500000s".
    const std::string report =
        InitErrorMsg + ". " + std::to_string(timer ? timer->CurrentTimeSecs() : 0.0f) + "s";
    InitErrorMsg += "Ooops Connection Error";
    engine::Ref<MainMenuUpdate> self(this);
    if (auto* dd = DD.get())
        dd->ErrorGSConnectionDialog(
            "Alas could not connect to Web Server.\nPlease check your Internet connection.",
            [self] {
                if (auto* menu = self.get())
                    menu->pInitialised = MMProgressStatus::CheckingConnection;
            });
    if (App::CSI->UnityAnalytics.SaveGSLoginFailedToAnalytics)
        if (auto& failed = App::signInServices().SaveUALoginFailed)
            failed("GSAuthError", report, LoginMenuType::LoginError);
    ErrorLog("Login Error", "GSAuthError", App::GameLogKey, report,
             App::CSI->SaveErrorLogsGSLoginFailed);
    // Stops the stepping while the dialog is up. The dialog's callback sets CheckingConnection,
    // and the next Update begins again with the connection wait.
    pInitialised = MMProgressStatus::RunningMenu;
}

// Sign-in --------------------------------------------------------------------------------------

void MainMenuUpdate::FirstAttemptOverrides(UserLogin& login) {
    // Applies only until the first StartLoginProcess call ends, since that call clears the flag.
    // The else-if allows one swap at most: with both settings on, Device becomes Google and is not
    // turned back.
    if (!App::InitFirstLoginAttempt)
        return;
    if (login.LoginType == LoginTypeEnum::Device && App::CSI->ForceAndroidInitStart)
        login.LoginType = LoginTypeEnum::Google;
    else if (login.LoginType == LoginTypeEnum::Google && App::CSI->NotForceAndroidInitStart)
        login.LoginType = LoginTypeEnum::Device;
}

// Starts a sign-in but does not wait for its result; AuthenticationWait polls for that afterwards.
// A null NewUL means the stored login is used. On the very first attempt of a first run, the
// configured default login replaces both NewUL and LoginType.
void MainMenuUpdate::StartLoginProcess(std::shared_ptr<UserLogin> NewUL, LoginMenuType LoginType,
                                       bool ClearUserData) {
    engine::Log::Info("StartLoginProcess");
    // Clears the outcome of the previous attempt. The switch below sets it again where this
    // attempt has something to tell the player.
    PLA = PostLoginAction::Normal;
    // The iris closes only for a login passed in by the caller; the automatic start and the
    // retries pass null and leave it as it is.
    if (NewUL)
        if (auto* iris = IrisTransition::instance.get())
            iris->CloseIrisTransition(true, kIrisCirclesDelay);
    if (auto* sd = SD.get())
        if (auto* exit = sd->StartUpExitUIE.get()) {
            exit->object()->SetActive(true);
            exit->Show();
        }
    if (DbAvailable()) {
        if ((App::FirstRun() || MainMenu::ForceFirstRunLogin) && App::InitFirstLoginAttempt) {
            auto login = std::make_shared<UserLogin>();
            login->LoginType = App::CSI->DefAndroidStartupLogin;
            FirstAttemptOverrides(*login);
            engine::Log::Info("StartLoginProcess DASL {}", LoginTypeName(login->LoginType));
            LoginUserLogin(login, ClearUserData);
        } else {
            auto login = NewUL;
            if (!login) {
                // The password comes from the credential store, never the stored JSON.
                login = std::make_shared<UserLogin>();
                login->LoadFromPrefs(true);
                FirstAttemptOverrides(*login);
            }
            // Set here as well as in LoginUserLogin, because the NewAccount case does not go
            // through that method.
            App::LastUserLoginAttempt = login;
            // The error types sign in just like the default case. They differ only in PLA, which
            // makes Finished show the matching message or login menu if this fallback sign-in gets
            // through. NewAccount creates the account instead, and does not use ClearUserData.
            switch (LoginType) {
                case LoginMenuType::NewAccount:
                    Db()->AuthAddUser(login->UserName, login->Password, login->DisplayName);
                    break;
                case LoginMenuType::GoogleLoginError:
                    PLA = PostLoginAction::NormalMessage;
                    LoginUserLogin(login, ClearUserData);
                    break;
                case LoginMenuType::LoginError:
                    PLA = PostLoginAction::LoginError;
                    LoginUserLogin(login, ClearUserData);
                    break;
                case LoginMenuType::NewAccountError:
                    PLA = PostLoginAction::CreateAccountError;
                    LoginUserLogin(login, ClearUserData);
                    break;
                default:
                    LoginUserLogin(login, ClearUserData);
                    break;
            }
        }
        engine::Prefs::Save();
        pInitialised = MMProgressStatus::GSAuthentication;
    } else {
        // No database to sign in with: the connection error with its retry, not a silent
        // close of the application.
        engine::Log::Warning("StartLoginProcess: no database");
        pInitialised = MMProgressStatus::GSConnectionFailed;
    }
    // Cleared on every path, even without a database, so the first-run default and the overrides
    // are not applied to a retry.
    App::InitFirstLoginAttempt = false;
}

// NewUL must not be null, and the database must exist; StartLoginProcess sees to both before
// calling.
void MainMenuUpdate::LoginUserLogin(std::shared_ptr<UserLogin> NewUL, bool ClearUserData) {
    engine::Log::Info("LoginUserLogin DASL {}", LoginTypeName(NewUL->LoginType));
    if (ClearUserData)
        App::ClearUserData();
    App::LastUserLoginAttempt = NewUL;
    IdbAccess* db = Db();
    switch (NewUL->LoginType) {
        case LoginTypeEnum::Game:
            // A Game login is sent only if the user name holds both an '@' and a '.', a rough test
            // for an e-mail address. A name such as "player1" fails it and falls through to device
            // authentication below.
            if (NewUL->UserName.find('@') != std::string::npos &&
                NewUL->UserName.find('.') != std::string::npos) {
                db->AuthUser(NewUL->UserName, NewUL->Password);
                return;
            }
            break;
        case LoginTypeEnum::Google:
            db->AuthGoogleUser();
            return;
        default:
            break;
    }
    // Reached by device logins, by types without a case of their own and by Game logins whose name
    // failed the test, so some sign-in request goes out whichever type was given.
    db->DeviceAuthentication("DEVICE");
}

engine::Routine MainMenuUpdate::AuthenticationWait() {
    auto timer = App::RTSMangr->Item("WAITAUTHENT", 0);
    EventManager::TriggerEvent(EventManager::PROGRESSBAREVENT);
    GameStartTime = engine::Clock::Now();
    pInitialised = MMProgressStatus::Waiting;
    WaitProcessStatus = MMProgressStatus::GSAuthentication;
    const double timeout = App::CSI->WaitForGSAuthenticationTimerOutSecs;
    // The database is fetched anew on each pass, since it may have changed or gone while the
    // routine was suspended.
    while (Db() && Db()->GetTestingAuthentication() && SecondsWaited() < timeout)
        co_await engine::Seconds(kAuthenticationPoll);
    WaitProcessStatus = MMProgressStatus::Waiting;
    if (timer)
        timer->Stop();
    IdbAccess* db = Db();
    // The connection state decides, not the clock, so a sign-in that completes just as the time
    // runs out still counts. A device connection is as good as a full one here.
    if (db && (db->DBConnected() || db->DeviceConnected())) {
        pInitialised = MMProgressStatus::ImportAuthenticationData;
    } else {
        pInitialised = MMProgressStatus::Waiting;
        GSAuthError("GSAuthentication Failed");
    }
}

// Counts the failure and then either signs in again or gives up. With MaxLoginErrorCount at 3, the
// first and second failures start a new attempt and the third goes to GSConnectionFailed. Callers
// should set their own state before calling, as this method sets the next one.
void MainMenuUpdate::GSAuthError(const std::string& ErrorMsg) {
    ++CurrrentLoginErrorCount;
    if (auto* sd = SD.get())
        sd->SetConnectingText("Ooops Login Error:\nUser " + App::UserName);
    InitErrorMsg = ErrorMsg;
    engine::Log::Warning("InitErrorMsg- {}- {}", CurrrentLoginErrorCount, ErrorMsg);
    // Messages pile up over the attempts, so the dialogs shown after login can list every failure
    // and not just the last.
    App::LastGSError = App::LastGSError + "\n" + ErrorMsg;
    if (CurrrentLoginErrorCount < App::CSI->MaxLoginErrorCount)
        StartLoginProcess(nullptr,
                          PLA == PostLoginAction::CreateAccountError
                              ? LoginMenuType::NewAccountError
                              : LoginMenuType::LoginError,
                          true);
    else
        pInitialised = MMProgressStatus::GSConnectionFailed;
}

// Import and processing ------------------------------------------------------------------------

void MainMenuUpdate::ImportAuthenticationData() {
    engine::Log::Info("ImportAuthenticationData");
    // Set before the import is requested, so a callback that runs at once can move the state on
    // without being overwritten.
    pInitialised = MMProgressStatus::ImportingAuthenticationData;
    IdbAccess* db = Db();
    std::shared_ptr<LoginResponse> response =
        db ? db->ImportAuthenticationLoginResponse() : nullptr;
    // A missing response counts as action 1, the ordinary import, with no message to show.
    const int action = response ? response->LoginAction : 1;
    LoginResponseMsg = response ? response->Message : std::string();
    switch (action) {
        case 1: {
            // The import may finish after the scene has gone, so the callback holds a Ref and
            // gives up when it is empty.
            engine::Ref<MainMenuUpdate> self(this);
            db->ImportAuthenticationData(
                [self](bool success, const std::vector<std::string>&) {
                    MainMenuUpdate* menu = self.get();
                    if (!menu)
                        return;
                    if (!success) {
                        // One failed import is one failed sign-in.
                        menu->pInitialised = MMProgressStatus::Waiting;
                        menu->GSAuthError("User Data Import Failed");
                        return;
                    }
                    if (!menu->LoginResponseMsg.empty())
                        if (auto* dd = menu->DD.get())
                            dd->ShowInformationDialog(App::CSI->NewsDialogTitle,
                                                      menu->LoginResponseMsg, SDScreenList::AsIs);
                    menu->pInitialised = MMProgressStatus::ProcessAuthenticationData;
                },
                true);
            break;
        }
        // Actions 2 and 3 skip the import and the level buttons and go straight to Finished, where
        // PLA selects the closing dialog.
        case 2:
            PLA = PostLoginAction::ForceClose;
            pInitialised = MMProgressStatus::Finished;
            break;
        case 3:
            PLA = PostLoginAction::ForceCloseUpgrade;
            pInitialised = MMProgressStatus::Finished;
            break;
        // Goes on to the level buttons with no import and no processing, so settings and menu
        // system stay as they are.
        case 4:
            PLA = PostLoginAction::Normal;
            pInitialised = MMProgressStatus::LoadButtons;
            break;
        // An unknown action is treated as a failed sign-in, so it counts towards the limit and
        // cannot leave the start-up stuck.
        default:
            engine::Log::Warning("ImportAuthenticationData: unknown login action {}", action);
            pInitialised = MMProgressStatus::Waiting;
            GSAuthError("User Data Import Failed");
            break;
    }
    // The state logged depends on the import's timing: ImportingAuthenticationData if it is still
    // running, or a later state if the callback has already run.
    engine::Log::Info("ImportAuthenticationData end {}", MMProgressStatusName(pInitialised));
}

// Returns null whenever there is no usable local menu, and the caller then keeps the menu system
// it has. An empty address, a web address or a name not ending in .json is passed over without a
// warning.
std::shared_ptr<MenuSystem> MainMenuUpdate::ReadLocalMenuFile(const std::string& CurrAddr) {
    namespace fs = std::filesystem;
    if (CurrAddr.empty() || ZRF::X::IsWebSource(CurrAddr) || !EndsWithJson(CurrAddr))
        return nullptr;
    const fs::path data = engine::Paths::DataDir();
    std::error_code ec;
    fs::path path(CurrAddr);
    std::string relative = CurrAddr;
    // An absolute path is rewritten relative to the data folder, so both kinds go through the same
    // SafeJoin check. With data in /game/data, /game/data/menus/a.json becomes menus/a.json, while
    // /other/a.json becomes ../../other/a.json. Both sides are made canonical first, so that links
    // and ".." parts do not upset the comparison.
    if (path.is_absolute()) {
        const fs::path base = fs::weakly_canonical(data, ec);
        relative = fs::weakly_canonical(path, ec).lexically_relative(base).generic_string();
    }
    const auto inside = engine::Paths::SafeJoin(data, relative);
    if (!inside) {
        engine::Log::Warning("Menu file refused: it is not inside the data folder");
        return nullptr;
    }
    const std::string file = inside->string();
    if (!XMLFunctions::LocalFileExists(file))
        return nullptr;
    auto ms = MenuSystem::ReadJson(XMLFunctions::ReadTextFile(file));
    if (!ms) {
        engine::Log::Warning("Menu file {} could not be read", file);
        return nullptr;
    }
    ms->Init();
    if (!ms->OverrideDirLocations)
        ms->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
    // Gives the menu a root taken from its own file, which keeps ProcessAuthenticationData from
    // filling in the web root.
    ms->OverrideDirLocations->RootDir = ZRF::X::ReturnFilePath(file);
    return ms;
}

void MainMenuUpdate::ProcessAuthenticationData() {
    pInitialised = MMProgressStatus::ProcessingData;
    EventManager::TriggerEvent(EventManager::PROGRESSBAREVENT);
    // The player's settings are applied first, before CurrAddr is read below for a local menu
    // file.
    if (App::US)
        App::US->SetSystemWithSettings();
    if (auto* sd = SD.get())
        sd->SetupHeaderParticleSys();
    if (App::US)
        if (auto ms = ReadLocalMenuFile(App::US->CurrAddr))
            App::MS = ms;
    if (App::MS) {
        if (!App::MS->OverrideDirLocations)
            App::MS->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
        // The default root and its extension are set as a pair, and only when no root is named. A
        // menu with its own RootDir keeps its own RootDirExt too.
        if (App::MS->OverrideDirLocations->RootDir.empty()) {
            App::MS->OverrideDirLocations->RootDir = DefaultWebRoot;
            App::MS->OverrideDirLocations->RootDirExt = DefaultWebRootExt;
        }
    }
    if (App::SystemShowAds() && MenuServices::InitAdNetwork)
        MenuServices::InitAdNetwork();
    if (MenuServices::InitialiseAnalytics)
        MenuServices::InitialiseAnalytics();
    // The user ID is passed on after analytics has been initialised, and only now that the
    // player's data has been imported.
    if (MenuServices::SetAnalyticsUserID)
        MenuServices::SetAnalyticsUserID();
    pInitialised = MMProgressStatus::LoadButtons;
}

// Serves both as the LoadButtons step and as the handler for REDRAWGRID, so it can run again long
// after start-up. Each run sends the state through SetupScreenForDisplay and Finished once more.
void MainMenuUpdate::StartLevelButtonLoad() {
    EventManager::ResetListening(EventManager::REDRAWGRID);
    // Removing this handler before adding it keeps a single registration however often the method
    // runs; otherwise one redraw event would build the grid several times.
    EventManager::StopListening(EventManager::REDRAWGRID, this,
                                &MainMenuUpdate::StartLevelButtonLoad);
    EventManager::StartListening(EventManager::REDRAWGRID, this,
                                 &MainMenuUpdate::StartLevelButtonLoad);
    EventManager::TriggerEvent(EventManager::PROGRESSBAREVENT);
    // Cleared first so that a null afterwards shows that no items were built. An empty list then
    // takes its place, and later code finds a list in either case.
    App::GridMenuItems = nullptr;
    MenuSceneDisplay* sd = SD.get();
    // This controller always builds the landscape grid of this game's tiles only.
    ZRG.loadOSALevelButtons(App::MS ? App::MS->CurrentMenuList() : nullptr, sd, true, false);
    if (!App::GridMenuItems)
        App::GridMenuItems = std::make_shared<std::vector<std::shared_ptr<MyGridItemModel>>>();
    // With no grid adapter to start, SceneStarted is set by hand, because SetupScreenForDisplay
    // waits for it whenever there is a scene display.
    if (auto* bga = BGA.get())
        bga->StartGrid();
    else if (sd)
        sd->SceneStarted = true;
    pInitialised = MMProgressStatus::SetupScreenForDisplay;
    if (auto* m = MENMAN.get())
        m->ChangeMenuItem(eMenuList::Levels);
}

// Finishing --------------------------------------------------------------------------------------

void MainMenuUpdate::ApplyPostLoginAction() {
    // Turns PLA into what the player sees. Finished calls it before its version check, so it also
    // runs when the menu system is then rejected.
    DialogDisplay* dd = DD.get();
    switch (PLA) {
        case PostLoginAction::Normal:
            break;
        case PostLoginAction::AutoLevelStart:
            AutoStartLevel = false;
            break;
        case PostLoginAction::LoginError: {
            // A Game login has a name and password to correct, so the login menu opens again. For
            // other types, or when no attempt is known, the collected errors are shown in a dialog
            // instead.
            const auto last = App::LastUserLoginAttempt;
            if (last && last->LoginType == LoginTypeEnum::Game) {
                if (auto* sd = SD.get())
                    sd->StartLoginMenu(LoginMenuType::LoginError, false);
            } else {
                if (auto* m = MENMAN.get())
                    m->ChangeMenuItem(eMenuList::NotSet);
                pInitialised = MMProgressStatus::RunningMenu;
                if (dd)
                    dd->ShowLoginErrorDialog(App::LastGSError, App::LastGSErrorJSON, false);
            }
            break;
        }
        case PostLoginAction::CreateAccountError:
            if (auto* sd = SD.get())
                sd->StartLoginMenu(LoginMenuType::NewAccountError, false);
            break;
        case PostLoginAction::ForceClose:
            pInitialised = MMProgressStatus::RunningMenu;
            // The server's own message is preferred, with the configured text as the fallback when
            // it is empty.
            if (dd)
                dd->ErrorCloseZarvoDialog(
                    LoginResponseMsg.empty() ? App::CSI->ForceClose : LoginResponseMsg, false);
            break;
        case PostLoginAction::ForceCloseUpgrade:
            pInitialised = MMProgressStatus::RunningMenu;
            if (dd)
                dd->ErrorCloseZarvoDialog(
                    LoginResponseMsg.empty() ? App::CSI->ForceDownloadNewVersion : LoginResponseMsg,
                    true);
            break;
        case PostLoginAction::NormalMessage:
            // Shown only if an earlier attempt left an error text; a clean sign-in passes without
            // a dialog.
            if (!App::LastGSError.empty() && dd)
                dd->ShowInformationDialog("Zarvo", App::LastGSError, SDScreenList::AsIs);
            break;
    }
}

void MainMenuUpdate::Finished() {
    ApplyPostLoginAction();
    // Version 0 counts as "not stated" and passes. With VersionNumber at 1, a menu system of
    // version 0 or 1 goes on, while version 2 stops here without reaching menu_start_up::Finish.
    if (App::MS && App::MS->VersionNo != 0 && App::MS->VersionNo != VersionNumber) {
        engine::Log::Warning("Version Number incorrect. Expecting {}. Got {}", VersionNumber,
                             App::MS->VersionNo);
        if (auto* m = MENMAN.get())
            m->CloseMenuItem(eMenuList::Loading);
        if (auto* dd = DD.get())
            dd->ErrorCloseZarvoDialog(App::CSI->ForceDownloadNewVersion, false);
        pInitialised = MMProgressStatus::RunningMenu;
        return;
    }
    // Reset once acted on, so a grid redraw that passes through here later does not repeat the
    // message.
    PLA = PostLoginAction::Normal;
    pInitialised = MMProgressStatus::RunningMenu;
    menu_start_up::Finish(HaveGoneToPlayGame);
}

// Signing in again and leaving -------------------------------------------------------------------

void MainMenuUpdate::ReLogin(std::shared_ptr<UserLogin> NewUL, LoginMenuType LoginType,
                             bool ResetLoginAttempts) {
    IdbAccess* db = Db();
    // The reset comes before FailedLoginCount is read below, so the check sees the count as it
    // stands after it.
    if (db && ResetLoginAttempts)
        db->Reset();
    // The limit itself is still allowed: at 3, a count of 3 signs in and 4 does not. This is the
    // database's own count, separate from CurrrentLoginErrorCount. With no database the call goes
    // on too, and StartLoginProcess then reports the connection failure.
    if (!db || db->FailedLoginCount() <= App::CSI->MaxLoginErrorCount) {
        if (auto* m = MENMAN.get())
            m->ChangeMenuItem(eMenuList::Loading);
        // The end event for the current player has to go out before StartLoginProcess, which is
        // told to clear the user data.
        if (!App::UserName.empty() && db && db->DBConnected())
            if (auto& send = App::signInServices().CreateAndSendGameStartEndEventLog)
                send(false);
        StartLoginProcess(std::move(NewUL), LoginType, true);
    } else {
        // Over the limit no sign-in is tried. The next frame runs Finished, which shows the login
        // menu or the error dialog.
        PLA = PostLoginAction::LoginError;
        pInitialised = MMProgressStatus::Finished;
    }
}

void MainMenuUpdate::LoadLoginButton() {
    // A player signed in through the device is offered the new-account menu; anyone else gets the
    // plain login menu.
    IdbAccess* db = Db();
    if (auto* sd = SD.get())
        sd->StartLoginMenu(
            db && db->DeviceConnected() ? LoginMenuType::NewAccount : LoginMenuType::Login, false);
}

void MainMenuUpdate::ExitGameButton(bool OpenAppStore) {
    // The button, the quit handler and the delayed exit all come through here, and the callback
    // notes a departure that happens before the menu was ready.
    menu_start_up::LeaveOnce(OpenAppStore, [this] { CheckIfExitDuringStartup(); });
}

void MainMenuUpdate::CheckIfExitDuringStartup() {
    // Nothing is recorded once the menu is running, or for a menu entered after playing a level.
    if (pInitialised == MMProgressStatus::RunningMenu || HaveGoneToPlayGame)
        return;
    // During a wait the reason for it is recorded instead of the bare state: leaving while the
    // connection is polled gives "CheckingConnection", not "Waiting".
    const MMProgressStatus state =
        pInitialised == MMProgressStatus::Waiting ? WaitProcessStatus : pInitialised;
    menu_start_up::RecordStartUpExit(std::string(MMProgressStatusName(state)));
}

void MainMenuUpdate::ExitAppWithPause(float Pause, bool OpenAppStore) {
    // The pause runs as a routine, so this call returns at once and frames go on until the exit.
    StartRoutine(PauseThenExit(Pause, OpenAppStore));
}

engine::Routine MainMenuUpdate::PauseThenExit(float Pause, bool OpenAppStore) {
    co_await engine::Seconds(Pause);
    ExitGameButton(OpenAppStore);
}

void MainMenuUpdate::ShowRewardBasedVideo() {
    // Does nothing while the hook is unset. The argument is the only difference between this and
    // the test version below, which passes true.
    if (MenuServices::ShowRewardBasedVideo)
        MenuServices::ShowRewardBasedVideo(false);
}

void MainMenuUpdate::ShowTestRewardBasedVideo() {
    if (MenuServices::ShowRewardBasedVideo)
        MenuServices::ShowRewardBasedVideo(true);
}
