// LoginUpdate: the scene start, the per-frame step and the two waits.
#include "account/login_update.h"

#include "account/google_analytics.h"
#include "account/login_scene_display.h"
#include "account/unity_analytics.h"
#include "core/app/app.h"
#include "core/app/event_manager.h"
#include "core/app/main_menu.h"
#include "core/boot/connecting_text.h"
#include "core/db/db_access.h"
#include "core/dialogs/dialog_display.h"
#include "core/player/installation_check.h"
#include "core/services/services.h"
#include "core/sound/music_player.h"
#include "core/transitions/iris_transition.h"
#include "core/transitions/logo_circles.h"
#include "core/zrf/zrf_frame_rate.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

// Gives the enumerator's own name as text. The switch has no default, so a value outside the enum
// falls through to "Unknown".
const char* LUProgressStatusName(LUProgressStatus s) {
    switch (s) {
        case LUProgressStatus::Waiting:
            return "Waiting";
        case LUProgressStatus::GameStartSeqStart:
            return "GameStartSeqStart";
        case LUProgressStatus::CheckingConnection:
            return "CheckingConnection";
        case LUProgressStatus::LoggingIn:
            return "LoggingIn";
        case LUProgressStatus::GetUserData:
            return "GetUserData";
        case LUProgressStatus::GSConnectionFailed:
            return "GSConnectionFailed";
        case LUProgressStatus::GSAuthentication:
            return "GSAuthentication";
        case LUProgressStatus::GSAuthenticationFailed:
            return "GSAuthenticationFailed";
        case LUProgressStatus::GSAuthenticationDataFailed:
            return "GSAuthenticationDataFailed";
        case LUProgressStatus::ImportAuthenticationData:
            return "ImportAuthenticationData";
        case LUProgressStatus::ImportAuthenticationDataFailed:
            return "ImportAuthenticationDataFailed";
        case LUProgressStatus::ImportingAuthenticationData:
            return "ImportingAuthenticationData";
        case LUProgressStatus::ProcessAuthenticationData:
            return "ProcessAuthenticationData";
        case LUProgressStatus::ProcessingData:
            return "ProcessingData";
        case LUProgressStatus::LoadButtons:
            return "LoadButtons";
        case LUProgressStatus::Finished:
            return "Finished";
        case LUProgressStatus::RunningMenu:
            return "RunningMenu";
        case LUProgressStatus::Error:
            return "Error";
    }
    return "Unknown";
}

IdbAccess* LoginUpdate::Db() const {
    return App::dbAccess();
}

// Without a hook the answer is "", which callers read as no error, so the connection wait goes on.
std::string LoginUpdate::LocalCloudError() {
    auto& error = App::gameServices().LocalCloudError;
    return error ? error() : std::string();
}

bool LoginUpdate::DbAvailable() const {
    IdbAccess* db = Db();
    // No database object counts as unavailable, the same as one that is not ready.
    return db && db->IsDBAvailable();
}

// Hands the scene's camera to the overlays that exist, resets the state left by an earlier run and
// registers the quit handler. App::CSI must be set by now: its flags are read here and its
// timeouts in both waits.
void LoginUpdate::Start() {
    if (connectingtext::instance)
        connectingtext::instance->SetCamera(MainCamera);
    if (auto& setCamera = App::gameServices().TitleSetCamera)
        setCamera(MainCamera);
    if (IrisTransition::instance) {
        IrisTransition::instance->object()->SetActive(true);
        IrisTransition::instance->SetCamera(MainCamera);
    }
    if (LogoCircles::instance)
        LogoCircles::instance->SetCamera(MainCamera);

    InitErrorMsg.clear();
    PLA = PostLoginAction::Normal;
    // Must be false here, because the quit handler below lets a quit through as soon as it is
    // true.
    App::ExitingApplication = false;
    ZRF::X::SetScreenFrameRate();
    MainMenu::InGame = false;
    // The screen must not dim while the sign-in and the menu load.
    MainMenu::SetSceneLoadsleepTimeout();

    pInitialised = LUProgressStatus::GameStartSeqStart;
    App::SetFirstRun();

    UnityAnalytics::Initialise(App::CSI->UnityAnalytics);
    UnityAnalytics::GA().Initialise(App::CSI->GoogleAnalytics);

    if (auto* music = MusicPlayer::instance.get()) {
        music->LoadLastSettings();
        MusicPlayer::PlayMenuMusic(false);
        MusicPlayer::PlayGameMusic(std::string_view("AppStart"));
    }

    // Found by type and may be null; StartUpProcess then skips the opening and goes straight to
    // the connection check.
    LSD = engine::FindFirst<LoginSceneDisplay>();
    DD = engine::FindFirst<DialogDisplay>();

    // A quit asked for by the system goes through the scene's exit; once the exit has begun,
    // the closing routine's own quit passes.
    engine::Ref<LoginUpdate> self(this);
    quitToken_ = engine::Application::AddWantsToQuit([self] {
        if (App::ExitingApplication)
            return true;
        if (auto* lu = self.get())
            lu->ExitGameButton(false);
        // False refuses the system's quit for now. The exit begun by ExitGameButton is expected to
        // end the application itself.
        return false;
    });
}

void LoginUpdate::OnDestroy() {
    // Token 0 means no handler is registered. Left in place, the handler would outlive this object
    // and go on refusing quits while ExitingApplication is false.
    if (quitToken_)
        engine::Application::RemoveWantsToQuit(quitToken_);
    quitToken_ = 0;
}

void LoginUpdate::Update() {
    // RunningMenu is the resting state. Setting any other status, as "Retry" does through
    // FinishedSetupSceneButtons, makes the machine run again on the next frame.
    if (pInitialised != LUProgressStatus::RunningMenu)
        StartUpProcess();
}

// Performs the step for the current status, once per frame. A step that takes time must leave its
// status, usually for Waiting, or the next frame would start it again; Waiting and the other
// unlisted statuses do nothing.
void LoginUpdate::StartUpProcess() {
    switch (pInitialised) {
        case LUProgressStatus::GameStartSeqStart: {
            CurrrentLoginErrorCount = 0;
            InstallationCheck::CheckThisInstallationVersion();
            // Set before the opening starts, because without a display FinishedSetupSceneButtons
            // runs at once and sets CheckingConnection. Setting Waiting afterwards would overwrite
            // that and the start would hang.
            pInitialised = LUProgressStatus::Waiting;
            App::RTSMangr->Item("GAMESTART")->Stop();
            // The opening runs as a routine of the display, so its callback checks that this
            // object still exists.
            engine::Ref<LoginUpdate> self(this);
            auto done = [self] {
                if (auto* lu = self.get())
                    lu->FinishedSetupSceneButtons();
            };
            if (auto* display = LSD.get())
                display->StartRoutine(display->SetupSceneButtons(done, false));
            else
                FinishedSetupSceneButtons();
            break;
        }
        case LUProgressStatus::CheckingConnection:
            StartRoutine(WaitForGSConnection());
            break;
        case LUProgressStatus::LoggingIn:
            // No login is passed, only the DefaultLogin type. The status is not changed here, so
            // StartLoginProcess has to move it on.
            StartLoginProcess(nullptr, LoginMenuType::DefaultLogin, true);
            break;
        case LUProgressStatus::GSConnectionFailed:
            ConnectionFailureReport();
            pInitialised = LUProgressStatus::RunningMenu;
            break;
        case LUProgressStatus::GSAuthentication:
            // Cleared before the wait so that data loaded for an earlier login does not count for
            // this one.
            App::GSDataLoaded = false;
            StartRoutine(WaitForGSAuthentication());
            break;
        case LUProgressStatus::ImportAuthenticationData:
            App::RTSMangr->Item("SETUP");
            ImportAuthenticationData();
            break;
        case LUProgressStatus::ProcessAuthenticationData:
            ProcessAuthenticationData();
            break;
        case LUProgressStatus::LoadButtons:
            LoadGameMenu();
            // Comes after the call, so a status set directly inside LoadGameMenu is replaced by
            // Waiting. The same holds for FinalLoginAction below.
            pInitialised = LUProgressStatus::Waiting;
            break;
        case LUProgressStatus::Finished:
            FinalLoginAction();
            pInitialised = LUProgressStatus::Waiting;
            break;
        default:
            break;
    }
}

void LoginUpdate::FinishedSetupSceneButtons() {
    // A failed dependency check does not mend itself by waiting: "Retry" runs it again.
    if (auto* auth = GoogleCloudAuthentication::instance.get();
        auth && GoogleCloudAuthentication::DependenciesFailed())
        auth->CheckDependencies();
    // Only sets the status; the next Update starts the wait itself.
    pInitialised = LUProgressStatus::CheckingConnection;
}

// Polls until the database is available and the iris has closed, or until waiting has no more use,
// then chooses between signing in and the connection failure.
engine::Routine LoginUpdate::WaitForGSConnection() {
    App::RTSMangr->Item("WAITCONNECT");
    EventManager::TriggerEvent(EventManager::PROGRESSBAREVENT);
    ProcessStartTime = engine::Clock::Now();
    processStartSecs_ = engine::Time::time();
    // Takes the machine out of CheckingConnection before the first suspension, so later frames do
    // not start a second wait. WaitProcessStatus records which wait is running.
    pInitialised = LUProgressStatus::Waiting;
    WaitProcessStatus = LUProgressStatus::CheckingConnection;
    const double timeout = App::CSI->GSConnectionTimerOutSecs;
    auto irisClosed = [] {
        return !IrisTransition::instance ||
               IrisTransition::instance->CurrStatus == UIEStatus::Closed;
    };
    while (true) {
        const double t = engine::Time::time() - processStartSecs_;
        // A cloud that could not open does not come by waiting.
        const bool waitForDb = !DbAvailable() && !GoogleCloudAuthentication::DependenciesFailed() &&
                               LocalCloudError().empty();
        // The iris holds things up for 3 seconds at most. With the database ready at 1 s and the
        // iris still open, polling goes on every 0.2 s until it closes or t passes 3.
        const bool waitForIris = !irisClosed() && t <= kIrisAllowanceSecs;
        // The configured timeout caps both reasons. With a timeout of 2 s, an open iris is waited
        // for only until t reaches 2.
        if (!((waitForDb || waitForIris) && t < timeout))
            break;
        co_await engine::Seconds(kConnectionPollSecs);
    }
    // Availability alone decides, so an iris that never closed does not count as a connection
    // failure.
    pInitialised =
        DbAvailable() ? LUProgressStatus::LoggingIn : LUProgressStatus::GSConnectionFailed;
    WaitProcessStatus = LUProgressStatus::Waiting;
    App::RTSMangr->Item("WAITCONNECT")->Stop();
}

// Waits while the database reports that authentication is still being tested, then reads the
// outcome from its connection state.
engine::Routine LoginUpdate::WaitForGSAuthentication() {
    App::RTSMangr->Item("WAITAUTHENT");
    EventManager::TriggerEvent(EventManager::PROGRESSBAREVENT);
    ProcessStartTime = engine::Clock::Now();
    processStartSecs_ = engine::Time::time();
    pInitialised = LUProgressStatus::Waiting;
    WaitProcessStatus = LUProgressStatus::GSAuthentication;
    const double timeout = App::CSI->WaitForGSAuthenticationTimerOutSecs;
    while (true) {
        // Fetched anew on each pass, since the database object could have changed or gone during
        // the suspension.
        IdbAccess* db = Db();
        if (!db || !db->GetTestingAuthentication() ||
            engine::Time::time() - processStartSecs_ >= timeout)
            break;
        co_await engine::Seconds(kAuthenticationPollSecs);
    }
    IdbAccess* db = Db();
    // A device connection is enough to go on. Running into the timeout is not an error in itself:
    // if either connection stands by then, the import still starts.
    if (db && (db->DBConnected() || db->DeviceConnected()))
        pInitialised = LUProgressStatus::ImportAuthenticationData;
    else
        AuthenticationError();
    WaitProcessStatus = LUProgressStatus::Waiting;
    App::RTSMangr->Item("WAITAUTHENT")->Stop();
}

void LoginUpdate::AuthenticationError() {
    // A more exact message already stored is kept; the general text only fills an empty one.
    if (App::LastGSError.empty())
        App::LastGSError = "Authentication Error";
    // Set before FinalLoginAction, which is called directly here rather than through the Finished
    // status. The status stays Waiting unless that call changes it.
    PLA = PostLoginAction::LoginError;
    FinalLoginAction();
}
