#pragma once
// The controller of the sign-in scene "Initial Login": a state machine over LUProgressStatus,
// advanced once per frame, that checks the installed version, waits for the database
// service, signs in with the stored or requested login, waits for the authentication,
// follows the server's LoginResponse, imports the player's data, takes over the menu system
// and the settings, and loads the main menu; or shows the closing, connection or sign-in
// error dialog. It also owns leaving the application while the sign-in scene shows: a quit
// request from the system is turned into the scene's own exit.
//
// All database and sign-in work goes through App::dbAccess(); the outcome of a sign-in is
// read back by polling it. Everything runs on the main thread.
#include "core/app/game_enums.h"
#include "core/player/user_login.h"
#include "core/services/delegates.h"
#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DialogDisplay;
class IdbAccess;
class LoginSceneDisplay;
struct MenuSystem;

enum class LUProgressStatus {
    Waiting = 0,
    GameStartSeqStart = 1,
    CheckingConnection = 2,
    LoggingIn = 3,
    GetUserData = 4,
    GSConnectionFailed = 5,
    GSAuthentication = 6,
    GSAuthenticationFailed = 7,
    GSAuthenticationDataFailed = 8,
    ImportAuthenticationData = 9,
    ImportAuthenticationDataFailed = 10,
    ImportingAuthenticationData = 11,
    ProcessAuthenticationData = 12,
    ProcessingData = 13,
    LoadButtons = 14,
    Finished = 15,
    RunningMenu = 16,
    Error = 17,
};
const char* LUProgressStatusName(LUProgressStatus s);

enum class PostLoginAction {
    Normal = 0,
    AutoLevelStart = 1,
    LoginError = 2,
    CreateAccountError = 3,
    ForceClose = 4,
    ForceCloseUpgrade = 5,
    NormalMessage = 6,
};

class LoginUpdate : public engine::Behaviour {
  public:
    static constexpr const char* kSceneName = "Initial Login";
    // The shortest time the connection wait gives the iris to close.
    static constexpr double kIrisAllowanceSecs = 3.0;
    static constexpr double kConnectionPollSecs = 0.2;
    static constexpr double kAuthenticationPollSecs = 0.1;

    engine::Object* MainCamera = nullptr;
    LUProgressStatus pInitialised = LUProgressStatus::GameStartSeqStart;
    LUProgressStatus WaitProcessStatus = LUProgressStatus::Waiting;
    engine::Clock::time_point ProcessStartTime = engine::Clock::Now();
    std::string InitErrorMsg = "InitErrorMsg";
    int CurrrentLoginErrorCount = 0;
    std::string LoginResponseMsg;
    PostLoginAction PLA = PostLoginAction::Normal;
    engine::Ref<LoginSceneDisplay> LSD;
    engine::Ref<DialogDisplay> DD;

    LUProgressStatus Initialised() const { return pInitialised; }
    void SetInitialised(LUProgressStatus s) { pInitialised = s; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The display's opening is done, or the connection dialog's "Retry": the connection
    // wait starts (after a failed dependency check, the check runs again first).
    void FinishedSetupSceneButtons();
    // One sign-in attempt; a pending App::ReLoginDetails replaces the arguments.
    void StartLoginProcess(std::shared_ptr<UserLogin> NewUL, LoginMenuType LoginType,
                           bool ClearUserData);
    void ReLogin(std::shared_ptr<UserLogin> NewUL, LoginMenuType LoginType, bool ResetLoginAttempts,
                 bool ClearUserData);
    // The scene's exit, once: the start-up exit record, then the application's exit.
    void ExitGameButton(bool OpenAppStore);
    engine::Routine ExitAppWithPause(float Pause, bool OpenAppStore);
    // The data import's end; on failure ErrMsg holds the section that failed and why.
    void ImportAuthenticationDataFinished(bool Success, const std::vector<std::string>& ErrMsg);

    // The menu system of a local file, prepared; null with the reason in `error`.
    static std::shared_ptr<MenuSystem> GetJSONMenuSysFromFile(const std::string& Filename,
                                                              std::string* error = nullptr);
    // The path of a local menu file when it lies inside the data folder; nothing otherwise.
    static std::optional<std::filesystem::path> LocalMenuFile(const std::string& Filename);
    // The developer levels folder of an Android device.
    static std::string AndroidDevlevelsDir();
    // Makes a device login current and stores it under its own key and as the last login.
    static void SetDefaultUser();

  private:
    IdbAccess* Db() const;
    bool DbAvailable() const;
    // Why the game's own cloud did not open; "" when it did (or a server is used).
    static std::string LocalCloudError();
    void StartUpProcess();
    engine::Routine WaitForGSConnection();
    engine::Routine WaitForGSAuthentication();
    void LoginUserLogin(const UserLogin& NewUL, bool ClearUserData);
    void ImportAuthenticationData();
    // Cause: what failed, with the file or address, when known.
    void GSAuthError(const std::string& ErrorMsg, const std::string& Cause = {});
    void AuthenticationError();
    void ConnectionFailureReport();
    // The game's own cloud did not open: the cause, and for a damaged database the offer of
    // a fresh one.
    void LocalCloudFailureDialog(DialogDisplay& dd, const std::string& cause);
    void ProcessAuthenticationData();
    void LoadGameMenu();
    void FinalLoginAction();
    void CheckIfExitDuringStartup();
    static void ApplyStartAdjustment(UserLogin& login);
    // Seconds of the "GAMELOAD" timer as text.
    static std::string GameLoadSecs();
    void CloseIris();

    double processStartSecs_ = 0;
    // The cause of the last failed attempt, for the connection dialog's own line.
    std::string failureCause_;
    engine::EventToken quitToken_ = 0;
};
