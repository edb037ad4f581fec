#pragma once
// The application object. Its class-wide fields are the game-wide state that every
// subsystem reads and replaces, on the main thread only. An App component sits in the
// scenes from which levels, the video-grid game, the main menu or the exit are started;
// class-wide operations that must run a routine or load a scene find it there.
//
// The routines of level loading, scene switching and leaving the application outlive the
// scene they start in (the downloads go on while the play scene loads), so they all run on
// one App kept across scene loads (App::Instance), whichever App they were asked on.
#include "core/app/game_enums.h"
#include "core/app/kw_games.h"
#include "core/app/play_settings.h"
#include "core/app/rts_manager.h"
#include "core/menu_system/menu_item_type.h"
#include "core/player/level_states.h"
#include "core/player/user_data.h"
#include "core/player/user_login.h"
#include "core/player/user_settings.h"
#include "core/settings/current_settings.h"
#include "core/settings/video_settings.h"
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/clock.h"
#include "engine/core/math.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Records of higher subsystems, held here and made there.
struct MenuSystem;
struct MenuListItem;
class CurrentGame;
class GameLog;
struct MZVidList;
struct MyGridItemModel;
class IPool;
class IdbAccess;
class ICurrentGameAccess;
class IHintBundleAccess;
namespace engine {
class Object;
}

class App : public engine::Behaviour {
  public:
    // A pending re-login request for the sign-in controller.
    struct clsReLoginDetails {
        std::shared_ptr<UserLogin> NewUL;
        LoginMenuType LoginType = LoginMenuType::DefaultLogin;
        bool ResetLoginAttempts = false;
        bool ClearUserData = true;
    };

    // Shared records.
    static inline std::shared_ptr<CurrentSettings> CSI =
        engine::ClassWide(CSI, [] { return std::make_shared<CurrentSettings>(); });
    static inline std::shared_ptr<MenuSystem> MS = engine::ClassWide(MS);
    static inline std::shared_ptr<CurrentGame> CG = engine::ClassWide(CG);
    static inline std::shared_ptr<GameLog> GL = engine::ClassWide(GL);
    static inline std::shared_ptr<UserSettings> US =
        engine::ClassWide(US, [] { return std::make_shared<UserSettings>(); });
    static inline std::shared_ptr<UserData> CurrUserData = engine::ClassWide(CurrUserData);
    static inline std::shared_ptr<UserData> CurrGameUserData =
        engine::ClassWide(CurrGameUserData, [] { return std::make_shared<UserData>(); });
    static inline std::shared_ptr<UserDataInc> UDIA =
        engine::ClassWide(UDIA, [] { return std::make_shared<UserDataInc>(); });
    static inline std::shared_ptr<LevelStates> UserLevelScores = engine::ClassWide(UserLevelScores);
    static inline std::shared_ptr<MZVidList> MVL = engine::ClassWide(MVL);
    static inline std::shared_ptr<std::vector<std::shared_ptr<MyGridItemModel>>> GridMenuItems =
        engine::ClassWide(GridMenuItems);
    static inline std::shared_ptr<IPool> _Temp_ImagePool = engine::ClassWide(_Temp_ImagePool);
    static inline std::shared_ptr<RTSManager> RTSMangr =
        engine::ClassWide(RTSMangr, [] { return std::make_shared<RTSManager>(); });

    // Player identity and sign-in.
    static inline std::string UserName = engine::ClassWide(UserName);
    static inline std::shared_ptr<UserLogin> CurrentUserLogin = engine::ClassWide(CurrentUserLogin);
    static inline std::shared_ptr<UserLogin> LastUserLogin = engine::ClassWide(LastUserLogin);
    static inline std::shared_ptr<UserLogin> LastUserLoginAttempt =
        engine::ClassWide(LastUserLoginAttempt);
    static inline std::string UserList = engine::ClassWide(UserList);
    static inline std::string LastGSError = engine::ClassWide(LastGSError);
    static inline std::string LastGSErrorJSON = engine::ClassWide(LastGSErrorJSON);
    // What caused the last sign-in failure, with the file or address, where it is known: the
    // sign-in's error dialog shows it on a line of its own.
    static inline std::string LastGSErrorCause = engine::ClassWide(LastGSErrorCause);
    // The scene the sign-in leads to in place of the main menu, once ("" for the menu): a
    // developer scene started alone signs the player in first.
    static inline std::string SceneAfterSignIn = engine::ClassWide(SceneAfterSignIn);
    static inline std::shared_ptr<clsReLoginDetails> ReLoginDetails =
        engine::ClassWide(ReLoginDetails);
    static inline bool InitFirstLoginAttempt = engine::ClassWide(InitFirstLoginAttempt, true);
    // The player's data has been imported since the last account change.
    static inline bool GSDataLoaded = engine::ClassWide(GSDataLoaded, false);
    static inline bool IsFirstRun = engine::ClassWide(IsFirstRun, false);

    // Running logs.
    static inline engine::Clock::time_point LoginTime =
        engine::ClassWide(LoginTime, [] { return engine::Clock::Now(); });
    static inline std::string GameLogKey = engine::ClassWide(GameLogKey);
    static inline std::string LevelLogKey = engine::ClassWide(LevelLogKey);

    // The level in hand and the last level's outcome.
    static inline std::string CurrentLevelCode = engine::ClassWide(CurrentLevelCode);
    static inline std::shared_ptr<std::vector<std::string>> CurrLevelTrackers =
        engine::ClassWide(CurrLevelTrackers);
    static inline int CurrLevelPoints = engine::ClassWide(CurrLevelPoints, 1);
    static inline int OverrideVidQuality = engine::ClassWide(OverrideVidQuality, 0);
    static inline enumVidConnectType OverrideVidConnectType =
        engine::ClassWide(OverrideVidConnectType, enumVidConnectType::Default);
    static inline bool StreamTested = engine::ClassWide(StreamTested, false);
    static inline bool StreamFailed = engine::ClassWide(StreamFailed, false);
    static inline GMGameError LastGameErrorStatus =
        engine::ClassWide(LastGameErrorStatus, GMGameError::NoError);
    static inline std::string LastGameErrorDesc = engine::ClassWide(LastGameErrorDesc);
    static inline GMExitStatus LastGameExitStatus =
        engine::ClassWide(LastGameExitStatus, GMExitStatus::Unknown);
    static inline float LastGameAvgFrameRate = engine::ClassWide(LastGameAvgFrameRate, 0);

    // Developer test runs.
    static inline bool TestMode = engine::ClassWide(TestMode, false);
    static inline int TestBatch = engine::ClassWide(TestBatch, 0);
    static inline int TestNumber = engine::ClassWide(TestNumber, 0);
    static inline int TestStep = engine::ClassWide(TestStep, 0);
    static inline enumTestType TestType = engine::ClassWide(TestType, enumTestType::VidRun);

    // Other.
    static inline bool ResetDeviceOnExit = engine::ClassWide(ResetDeviceOnExit, false);
    static inline bool ExitingApplication = engine::ClassWide(ExitingApplication, false);
    static inline engine::Ref<engine::Object> CurrMainCamera = engine::ClassWide(CurrMainCamera);
    static constexpr const char* ZarvoSceneName = "Main Game";
    static constexpr const char* MoszelSceneName = "Moszel";
    static inline std::vector<std::string> UserCollList{
        "UserActionLog", "TrackerStats",   "PlayedGames",       "ErrorLog",
        "AdDisplayLog",  "RecordTimeSpan", "UserChoices_audit", "UserDevice",
        "UserSettings",  "EventLog",       "MoszelSaveGame",    "GoogleAuthDetails"};
    static inline std::vector<std::string> SystemCollList{"GameSettingsDefaults",
                                                          "UserSettingsDefaults"};

    // The domain that device sign-in accounts are given; set by the sign-in service.
    static inline std::string DeviceAccountEmailDomain = "device.zarvo.example";

    // The database interface that all code uses: the one registered by the cloud client.
    static IdbAccess* dbAccess();
    static void RegisterDbAccess(IdbAccess* access);

    // What a current game is made from (the arguments of the content loader's CurrentGame).
    struct CurrentGameRequest {
        std::string LevelCode;
        int VersionNo = 0;
        enumLoadSource LevelSource = enumLoadSource::Local;
        int Moviequality = 0;
        // None: the settings' default play settings.
        std::optional<PlaySettings> PS;
        bool IsMZLevel = false;
        bool DoNotDelete = false;
        int MenuMaxScore = 0;
        int HintsVersionNo = 0;
        // A CurrentGame::CGLoadType value set after the game is made; 0 keeps the level kind.
        int LoadType = 0;
    };

    // The program-lifetime services this class calls, filled at start-up by app/: defined
    // in core/services.h, which says how a lower folder reaches a higher one.
    struct GameServices;
    struct SignInServices;
    static GameServices& gameServices();
    // Starts the current game's downloads as waiting routines on this App.
    void StartCurrentGameDownloads();

    static SignInServices& signInServices();

    static bool FirstRun() { return IsFirstRun; }
    static void SetFirstRun();
    static bool ShowZarvo();
    static bool ShowMoszel();
    static bool SystemShowAds();
    static bool SystemShowHDzzz();
    static bool AllowNoGSConnection() { return false; }
    static bool UseLevelScores() { return false; }
    static void ClearLoginUserList();
    static void SetAddtoUserList(const std::string& NewUser);
    static std::optional<std::vector<std::string>> GetUserFoundTrackers(
        const std::string& SceneSettingName);
    static std::optional<std::vector<std::string>> GetUserSceneFoundTrackers(
        const std::string& SceneCode, const std::string& UserName);
    static std::optional<std::vector<std::string>> GetUserLevelFoundTrackers(
        const std::string& LevelCode, const std::string& UserName);
    static void SaveStringSetting(const std::string& key, const std::string& value);
    static void OpenAppStore();
    static void OpenWebsite(const std::string& URL);
    static void OpenZarvoWebsite();
    static void OpenZarvoFacebook();
    static void OpenWebGLEnd();
    static void ShowGDPRStatement();
    static void OpenDataPrivacyWebsite();
    // Stores the player's total score (the sum over the level states) in the player's data.
    static void SaveLastMenuScore();

    // Level loading and scene switching ------------------------------------------------

    // The App that runs the game-wide routines: kept across scene loads, made on first use.
    static App& Instance();

    // The menu entry of the level (the version is not compared), with the user action "0G";
    // an unknown code starts nothing.
    static void LoadLevel(const std::string& LevelCode, int Version, bool _SwitchToGame);
    // Starts the level of a menu entry: its play settings, next levels, movie quality and
    // scores, the load routine and, when asked, the switch to the play scene.
    void LoadLevel(std::shared_ptr<MenuListItem> MLi, bool _SwitchToGame);
    // A level with given play settings, for the device test runs; no scene switch.
    void LoadLevel(const std::string& levelcode, int VersionNo, PlaySettings PS, int MenuMaxScore);
    // Makes the current game, starts its downloads and a fresh game log; ends a frame later.
    engine::Routine ienumLoadLevelWait(std::string levelcode, int VersionNo, PlaySettings PS,
                                       int MenuMaxScore, int HintsVersionNo);
    // A new game log, and no error or exit status of a last game.
    static void ResetGameTimes();
    // Closes the iris over the menu, loads the play scene and fixes its rotation.
    engine::Routine SwitchToGame(bool ForceLandscape);
    // The iris's completion callback.
    void CloseMainMenuTransition();

    // 7, 5, 3 or 1: the highest movie quality the screen's shorter side warrants.
    static int DeviceMaxMovieQuality();
    // The quality to play: a step lower for low-resolution videos, and a level's
    // high-quality variant (HQVids, indexed by quality) when the player wants one.
    static int CalcDeviceMovieQuality(const std::optional<std::vector<std::string>>& HQVids);

    // The video-grid game: a tile (user action "0V"), the game itself, and its add-video
    // screens (CGLT: a CurrentGame::CGLoadType value).
    static void LoadMoszel(const std::string& LevelCode, enumMenuItemType MenuItemType);
    void LoadMoszelGame(const std::string& LevelCode, enumMenuItemType MenuItemType);
    static void LoadMoszelAddNew(int CGLT, bool SetScreenFullRotation);
    void StartMoszelGame(bool StartDownloads, bool SetScreenFullRotation);

    // Scene loads: replacing the current scenes, or added to them (no rotation change).
    void LoadZarvoMainMenu(const std::string& MenuName, bool SetScreenFullRotation);
    static void StartZarvoMainMenu();
    void AddScene(const std::string& MenuName);
    static engine::Routine ienumLoadZarvoMainMenu(std::string MenuName, bool SetScreenFullRotation,
                                                  bool Additive);
    void ShowTestAdsScene();
    // Leaves a sign-in request for the sign-in scene's controller and loads that scene.
    static void ReLogin(std::shared_ptr<UserLogin> NewUL, LoginMenuType LoginType,
                        bool ResetLoginAttempts, bool ClearUserData);

    // Player account data, running totals and leaving ----------------------------------

    // Commits the pending increments App::UDIA to the database, the player's totals and
    // this run's totals, then starts a new empty increment.
    static void UpDateUserDataRunningTotalsAndSave();
    // Commits only when something was counted or the database made calls since its reset.
    static void UpDateUserDataRunningTotalsAndSaveIfChanged();
    // Switches the account in use: stores the login, the device record and the game start;
    // NewUser is not used. The password goes to the credential store only, never a log.
    static void ChangeUserAccount(bool NewUser, const std::string& userName,
                                  const std::string& Password, const std::string& DisplayName,
                                  LoginTypeEnum LTE, bool ClearAllUserData);
    // Drops the player's data in memory (and the user name).
    static void ClearUserData();
    // Removals of the signed-in player's documents; none waits for or checks its result.
    static void RemovePlayerSettings();
    static void RemovePlayerUserData();
    static void RemovePlayerLevelState();
    static void RemovePlayerEventLogs();
    static void RemovePlayerScores();
    static void ClearPlayerData();
    static void ClearUserGSData();
    // The device back to a first start: a device player's cloud data, the video folder,
    // every stored setting and every stored secret.
    static void ResetDevice();

    // Leaves the application once: after Pause seconds, the closing advert, the closing
    // routine and, when asked, the store page.
    static void ExitApplication(float Pause, bool OpenAppStore);
    void ExitAppl(float Pause, bool OpenAppStore);
    void ExitAppl() { ExitAppl(0, false); }
    engine::Routine ienumExitAppWithPause(float Pause, bool OpenAppStore);
    void ExitApplicationFinal(bool OpenAppStore);
    // The closing advert, then `then` (at once, with a log line, when no advert service is
    // there): the closing routine never cuts the advert off.
    static void ShowEndAdvertThen(std::function<void()> then);
    // The game-end event, totals, closing sound and cache check, then the quit after a
    // short fade (browser: the end page instead).
    engine::Routine CloseGame(bool OpenAppStore);

    // Every class-wide field of the game (App's and every other game class's) back to its
    // first value: engine::ClassState::ResetGame. The engine resets them all when it ends and
    // the test harness when it starts, so a test needs this only to start a new run midway.
    static void ResetClassState();

  private:
    // Set by the iris's completion callback between an iris close and the scene switch.
    bool CloseMainMenuTransitionDone = false;
};

// Marks its object to survive scene loads when the object starts.
class DontDestroyMe : public engine::Behaviour {
  public:
    void Start() override;
};

// The colour band of one difficulty on the main menu.
struct BaseColorRange {
    engine::Color Light, Norm, Dark, Title;
};

// A behaviour with no state and no operations.
class Functions : public engine::Behaviour {};
