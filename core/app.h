#pragma once
// The application object. Its class-wide fields are the game-wide state that every
// subsystem reads and replaces, on the main thread only. An App component sits in the
// scenes from which levels, the video-grid game, the main menu or the exit are started;
// class-wide operations that must run a routine or load a scene find it there.
#include "core/current_settings.h"
#include "core/game_enums.h"
#include "core/kw_games.h"
#include "core/level_states.h"
#include "core/rts_manager.h"
#include "core/user_data.h"
#include "core/user_login.h"
#include "core/user_settings.h"
#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/math.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Records of higher subsystems, held here and made there.
struct MenuSystem;
class CurrentGame;
class GameLog;
struct MZVidList;
struct MyGridItemModel;
class IPool;
class IdbAccess;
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
    static inline std::shared_ptr<CurrentSettings> CSI = std::make_shared<CurrentSettings>();
    static inline std::shared_ptr<MenuSystem> MS;
    static inline std::shared_ptr<CurrentGame> CG;
    static inline std::shared_ptr<GameLog> GL;
    static inline std::shared_ptr<UserSettings> US = std::make_shared<UserSettings>();
    static inline std::shared_ptr<UserData> CurrUserData;
    static inline std::shared_ptr<UserData> CurrGameUserData = std::make_shared<UserData>();
    static inline std::shared_ptr<UserDataInc> UDIA = std::make_shared<UserDataInc>();
    static inline std::shared_ptr<LevelStates> UserLevelScores;
    static inline std::shared_ptr<MZVidList> MVL;
    static inline std::shared_ptr<std::vector<std::shared_ptr<MyGridItemModel>>> GridMenuItems;
    static inline std::shared_ptr<IPool> _Temp_ImagePool;
    static inline std::shared_ptr<RTSManager> RTSMangr = std::make_shared<RTSManager>();

    // Player identity and sign-in.
    static inline std::string UserName;
    static inline std::shared_ptr<UserLogin> CurrentUserLogin;
    static inline std::shared_ptr<UserLogin> LastUserLogin;
    static inline std::shared_ptr<UserLogin> LastUserLoginAttempt;
    static inline std::string UserList;
    static inline std::string LastGSError, LastGSErrorJSON;
    static inline std::shared_ptr<clsReLoginDetails> ReLoginDetails;
    static inline bool InitFirstLoginAttempt = true;
    static inline bool IsFirstRun = false;

    // Running logs.
    static inline engine::Clock::time_point LoginTime = engine::Clock::Now();
    static inline std::string GameLogKey;
    static inline std::string LevelLogKey;

    // The level in hand and the last level's outcome.
    static inline std::string CurrentLevelCode;
    static inline std::shared_ptr<std::vector<std::string>> CurrLevelTrackers;
    static inline int CurrLevelPoints = 1;
    static inline int OverrideVidQuality = 0;
    static inline enumVidConnectType OverrideVidConnectType = enumVidConnectType::Default;
    static inline bool StreamTested = false;
    static inline bool StreamFailed = false;
    static inline GMGameError LastGameErrorStatus = GMGameError::NoError;
    static inline std::string LastGameErrorDesc;
    static inline GMExitStatus LastGameExitStatus = GMExitStatus::Unknown;
    static inline float LastGameAvgFrameRate = 0;

    // Developer test runs.
    static inline bool TestMode = false;
    static inline int TestBatch = 0, TestNumber = 0, TestStep = 0;
    static inline enumTestType TestType = enumTestType::VidRun;

    // Other.
    static inline bool ResetDeviceOnExit = false;
    static inline bool ExitingApplication = false;
    static inline engine::Object* CurrMainCamera = nullptr;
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

    // Work of higher subsystems that this class starts; registered at start-up.
    struct GameServices {
        // Starts the current game's level-file load and video download as routines on app.
        std::function<void(App& app)> StartCurrentGameDownloads;
        // Makes the objects of the services that live for the whole run (the database
        // client and the sign-in component); called once by the first scene.
        std::function<void()> CreatePersistentServices;
    };
    static GameServices& gameServices();
    // Starts the current game's downloads as waiting routines on this App.
    void StartCurrentGameDownloads();

    // Services of the sign-in subsystem that this class calls; registered at start-up.
    struct SignInServices {
        // Asks the analytics service for the data-privacy page; calls back with the address.
        std::function<void(std::function<void(const std::string&)> onUrl)> RequestDataPrivacyUrl;
    };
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

    // Puts every class-wide field back to its first value (a new run; used by tests).
    static void ResetClassState();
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
