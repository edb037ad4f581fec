#pragma once
// The database that needs no cloud account. Its sign-in happens on the device: it reads the
// menu system and the settings file from the web store and counts as connected whatever
// came of that (a failed read shows only in its login answer: close the game). Of the
// player's data it keeps the level states and the choices in stored settings, written at
// SaveCommit for the collections written since the last commit; every other write and every
// cloud read is ignored.
//
// Web files: <WebStoreRoot><game>/<platform>/"Menu%20Exp%20Live.json" and "CSI.json", where
// the game is KWSetup::CurrentKWGame ("Zarvo") and the platform the name the device reports
// (engine::Device::platformName(), "Android" on phones; see UsePlatformName).
//
// A scene component beside a FileLoadManager: the first to wake becomes `instance` and
// survives scene loads (a later one destroys its object); it becomes App::dbAccess() only
// when no other database is registered, so the cloud client keeps precedence.
#include "core/db/db_access.h"
#include "core/menu_system/menu_system.h"
#include "core/player/level_states.h"
#include "data/content/file_load.h"
#include "data/content/file_load_manager.h"

#include <memory>
#include <string>
#include <vector>

class LocalAccess : public IdbAccess {
  public:
    using IdbAccess::ObjToGS;
    using IdbAccess::SaveGS;

    static inline engine::Ref<LocalAccess> instance;
    // The web store's root address, ending in "/". A setting of the program.
    static inline std::string WebStoreRoot = "https://storage.zarvo.example/signin/";

    // Collections written since the last commit, each once.
    std::vector<std::string> ChangeList;
    bool IsConnected = false;
    // A sign-in is in progress.
    bool TestingAuthentication = true;
    // The device sign-in has finished.
    bool IsDeviceConnected = false;
    std::shared_ptr<FileLoad> MenuFL, CSIFL;
    // Separator of the level states in the stored setting.
    std::string splitter = "q12wZROq12w";
    std::string LevelStatesPrefs = "UserLevels";
    // False once both web files were read.
    bool LoginFailed = true;

    static constexpr const char* MenuFileName = "Menu%20Exp%20Live.json";
    static constexpr const char* CSIFileName = "CSI.json";
    static constexpr const char* ChoicesPrefs = "UserSettingsChoices";
    static constexpr const char* SoundPrefs = "UserSettingsChoicesSound";

    void Awake() override;
    void OnDestroy() override;

    std::string UserId() override { return "UA"; }
    void SetTestingAuthentication(bool NewVal) override { TestingAuthentication = NewVal; }
    bool GetTestingAuthentication() override { return TestingAuthentication; }
    bool DeviceConnected() override { return IsDeviceConnected; }
    bool DBConnected() override { return true; }
    bool IsDBAvailable() override { return true; }
    int CommsCount() override { return 0; }
    int FailedLoginCount() override { return 0; }
    void AuthGoogleUser() override { DeviceAuthentication("DEVICE"); }
    void AuthUser(const std::string&, const std::string&) override {
        DeviceAuthentication("DEVICE");
    }
    void DeviceAuthentication(const std::string& DisplayName) override;

    // Writes only note their collection (AddToChangeList); SaveCommit stores what is kept.
    void ObjToGSSearch(const DbObject& SaveOBJ, const std::string& CollectionNameKey,
                       const JavaScriptOBJ* SrchDoc, const std::string& PathRoot, bool InsertNewDoc,
                       bool PlayerObject) override;
    void ObjToGS(const std::string& SaveOBJJSon, const std::string& CollectionNameKey,
                 const std::string& PathRoot, bool InsertNewDoc, const std::string& SrchKey,
                 const std::string& SrchValue, bool PlayerObject, bool MergeDoc,
                 const std::string& CollectionIndex) override;
    void ObjToGS(const DbObject& SaveOBJ, const std::string& CollectionNameKey,
                 const std::string& PathRoot, bool InsertNewDoc, const std::string& SrchKey,
                 const std::string& SrchValue, bool PlayerObject, bool MergeDoc,
                 const std::string& CollectionIndex) override;
    void ObjToGS(const JavaScriptOBJ& SaveOBJ, const std::string& CollectionNameKey,
                 const std::string& PathRoot, bool InsertNewDoc, const std::string& SrchKey,
                 const std::string& SrchValue, bool PlayerObject,
                 const std::string& CollectionIndex) override;
    void SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                const std::string& AttribName, const std::string& AttribValue) override;
    void SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                const std::string& AttribName, bool AttribValue) override;
    void SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                const std::string& AttribName, float AttribValue) override;
    void SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                const std::string& AttribName, engine::Clock::time_point AttribValue) override;
    // "LevelStates" written: stores the level states; "UserSettings": the choices and sound
    // settings. Then flushes the stored settings and starts a new list.
    void SaveCommit() override;

    // Null after a successful load (the sign-in imports), else action 2, "Not today my
    // friend." (close the game).
    std::shared_ptr<LoginResponse> ImportAuthenticationLoginResponse() override;
    // The data was loaded during the sign-in: finishes at once with success.
    void ImportAuthenticationData(BoolStringArrDelegate FinishAction, bool UseMultithread) override;

    void AddToChangeList(const std::string& CollectionNameKey);
    // The scene's FileLoadManager, looked up on first use.
    FileLoadManager* FLM();
    // The folder of the web files: root, game name, "/", platform name, "/".
    static std::string WebFolder();

    // The device sign-in: starts both web loads, reads the stored level states and choices,
    // starts WaitForFiles.
    void LoadLastUser();
    // App::UserLevelScores from the stored level states (empty when there are none).
    void GetLevelStates();
    // The level states in the text, one per separated entry. An entry that cannot be read,
    // or repeats a code already read, is skipped (logged): the others are kept, so one bad
    // entry never costs the player the rest of the progress.
    LevelStates RetLevelStatesFromJSON(const std::string& text) const;
    void LoadUserSettingsChoices();
    void SaveLevelStates();
    void SaveUserSettingsChoices();
    // A menu system read from JSON and prepared (MenuSystem::Init); null when unreadable.
    static std::shared_ptr<MenuSystem> GetJSONMenuSysFromJSON(const std::string& text);
    static std::shared_ptr<MenuSystem> GetJSONMenuSysFromFile(const std::string& fileName);

    // The platform name the web folder uses: sets the name the device reports (on Linux
    // "LinuxPlayer" unless set), so the store can keep one folder per platform.
    static void UsePlatformName(const std::string& name);
    // Reads ZARVO_PLATFORM_NAME from the environment when it is set (the program's way to
    // configure the name); true when it was.
    static bool UsePlatformNameFromEnvironment();

    static void ResetClassState() { instance.reset(); }

  private:
    engine::Routine WaitForFiles();
    void FinishSignIn();
    engine::Ref<FileLoadManager> prvFLM;
};
