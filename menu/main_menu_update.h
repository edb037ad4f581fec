#pragma once
// The older main-menu controller, for a menu scene entered directly: it checks the connection
// to the database, signs the player in itself (the stored or default login), imports and
// processes the player's data, applies what the server asked for after the login, and only
// then builds the level grid. Long work is a state machine over MMProgressStatus that the
// per-frame step advances; waits are routines that poll.
#include "core/app/game_enums.h"
#include "core/player/user_login.h"
#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "menu/zr_grid_setup.h"

#include <memory>
#include <string>
#include <string_view>

struct MenuSystem;
class BasicGridAdapter;
class DialogDisplay;
class MenuManager;
class MenuSceneDisplay;
class MainMenu;
class TestSystem;

enum class MMProgressStatus {
    Waiting = 0,
    GameStartSeqStart = 1,
    LevelStartSeqStart = 2,
    GameStartSeqEnded = 3,
    LevelStartSeqEnded = 4,
    CheckingConnection = 5,
    LoggingIn = 6,
    GetUserData = 7,
    GSConnectionFailed = 8,
    GSAuthentication = 9,
    GSAuthenticationFailed = 10,
    GSAuthenticationDataFailed = 11,
    ImportAuthenticationData = 12,
    ImportAuthenticationDataFailed = 13,
    ImportingAuthenticationData = 14,
    ProcessAuthenticationData = 15,
    ProcessingData = 16,
    LoadButtons = 17,
    SetupScreenForDisplay = 18,
    StartMenuLoad = 19,
    BackFromGame = 20,
    StartMenuDownLoad = 21,
    WaitingLevelMenuFade = 22,
    Finished = 23,
    RunningMenu = 24,
    Error = 25,
};
std::string_view MMProgressStatusName(MMProgressStatus s);

enum class PostLoginAction {
    Normal = 0,
    AutoLevelStart = 1,
    LoginError = 2,
    CreateAccountError = 3,
    ForceClose = 4,
    ForceCloseUpgrade = 5,
    NormalMessage = 6,
};

class MainMenuUpdate : public engine::Behaviour {
  public:
    bool AutoStartLevel = false;
    engine::Ref<TestSystem> TS;
    engine::Ref<MenuManager> MENMAN;
    engine::Ref<MenuSceneDisplay> SD;
    engine::Ref<DialogDisplay> DD;
    engine::Ref<MainMenu> MM;
    ZRGridSetup ZRG;
    engine::Ref<BasicGridAdapter> BGA;
    engine::Object* MainCamera = nullptr;
    MMProgressStatus pInitialised = MMProgressStatus::GameStartSeqStart;
    std::string InitErrorMsg = "InitErrorMsg";
    engine::Clock::time_point GameStartTime;
    // The menu-system version this controller reads.
    int VersionNumber = 1;
    PostLoginAction PLA = PostLoginAction::Normal;
    int CurrrentLoginErrorCount = 0;
    std::string LoginResponseMsg;
    bool HaveGoneToPlayGame = false;
    MMProgressStatus WaitProcessStatus = MMProgressStatus::Waiting;
    // The web root of the game's store when the menu system names none.
    std::string DefaultWebRoot = "https://store.zarvo.example/";
    std::string DefaultWebRootExt = "/ReVevi";

    MMProgressStatus Initialised() const { return pInitialised; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartUpProcess();
    void StartLoginProcess(std::shared_ptr<UserLogin> NewUL, LoginMenuType LoginType,
                           bool ClearUserData);
    void ReLogin(std::shared_ptr<UserLogin> NewUL, LoginMenuType LoginType,
                 bool ResetLoginAttempts);
    void LoadLoginButton();
    void ExitGameButton(bool OpenAppStore);
    void ExitApplication(bool OpenAppStore) { ExitGameButton(OpenAppStore); }
    void ExitAppWithPause(float Pause, bool OpenAppStore);
    void ShowRewardBasedVideo();
    void ShowTestRewardBasedVideo();

    // Steps, public for the dialogs and callbacks that continue the start-up.
    void GSAuthError(const std::string& ErrorMsg);
    void ImportAuthenticationData();
    void ProcessAuthenticationData();
    void StartLevelButtonLoad();
    void Finished();
    void CheckIfExitDuringStartup();
    // The menu file a developer named in the player's settings: inside the data folder only.
    static std::shared_ptr<MenuSystem> ReadLocalMenuFile(const std::string& CurrAddr);

  private:
    void LoginUserLogin(std::shared_ptr<UserLogin> NewUL, bool ClearUserData);
    static void FirstAttemptOverrides(UserLogin& login);
    void ConnectionFailed();
    void ApplyPostLoginAction();
    double SecondsWaited() const;
    engine::Routine ConnectionWait();
    engine::Routine AuthenticationWait();
    engine::Routine PauseThenExit(float Pause, bool OpenAppStore);
    engine::EventToken quitToken_ = 0;
};
