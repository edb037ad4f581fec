// App: the signed-in player's data as a whole: the account in use, the data in memory, the
// player's documents in the database, the running totals and the reset of the device.
#include "core/app/app.h"
#include "core/db/db_access.h"
#include "core/db/db_collections.h"
#include "core/records/db_write.h"
#include "core/records/device.h"
#include "core/settings/login_type_name.h"
#include "engine/core/credentials.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace {

// The signed-in player's documents of one collection, through the database's own rules
// (no database: dropped; a failure: logged and recorded there).
void RemovePlayerDocs(const std::string& collection) {
    DbWrite::Call("RemovePlayerDocsFromCollection", collection,
                  [&](IdbAccess& db) { db.RemovePlayerDocsFromCollection(collection, ""); });
}

}  // namespace

// Running totals --------------------------------------------------------------------------

void App::UpDateUserDataRunningTotalsAndSave() {
    if (!UDIA)
        UDIA = std::make_shared<UserDataInc>();
    UDIA->IncrementUserDataTotals();
    if (CurrUserData)
        CurrUserData->IncrementValues(*UDIA);
    if (CurrGameUserData)
        CurrGameUserData->IncrementValues(*UDIA);
    UDIA = std::make_shared<UserDataInc>();
}

void App::UpDateUserDataRunningTotalsAndSaveIfChanged() {
    IdbAccess* db = dbAccess();
    if ((UDIA && UDIA->Updated()) || (db && db->CommsCount() > 0))
        UpDateUserDataRunningTotalsAndSave();
}

// The account in use ----------------------------------------------------------------------

void App::ChangeUserAccount(bool /*NewUser*/, const std::string& userName,
                            const std::string& Password, const std::string& DisplayName,
                            LoginTypeEnum LTE, bool ClearAllUserData) {
    engine::Log::Info("ChangeUserAccount {}", LoginTypeName(LTE));
    auto login = std::make_shared<UserLogin>();
    // A device login keeps the default device name and never holds a password.
    if (LTE != LoginTypeEnum::Device) {
        login->UserName = userName.empty() ? DisplayName : userName;
        login->Password = Password;
    }
    login->DisplayName = DisplayName;
    login->LoginType = LTE;
    login->SaveToPrefs(false);
    login->SaveToPrefs(true);
    // The name given is the one offered to the list, even when the login took another.
    if (LTE == LoginTypeEnum::Game)
        SetAddtoUserList(userName);
    Device device(true);
    if (auto& send = signInServices().CreateAndSendGameStartEndEventLog)
        send(true);
    App::UserName = login->UserName;
    LastUserLogin = login;
    CurrentUserLogin = login;
    if (ClearAllUserData)
        App::ClearUserData();
    GSDataLoaded = false;
    engine::Log::Info("ChangeUserAccount END");
}

void App::ClearUserData() {
    UserLevelScores = std::make_shared<LevelStates>();
    CurrUserData = std::make_shared<UserData>();
    US = std::make_shared<UserSettings>();
    GridMenuItems.reset();
    CurrLevelTrackers.reset();
    UserName.clear();
    CurrLevelPoints = 1;
    engine::Log::Info("ClearUserData");
}

// The player's documents ------------------------------------------------------------------

void App::RemovePlayerSettings() {
    RemovePlayerDocs("PlayerSettings");
}

void App::RemovePlayerUserData() {
    RemovePlayerDocs(DbCollections::UserData);
}

void App::RemovePlayerLevelState() {
    RemovePlayerDocs(DbCollections::LevelStates);
}

void App::RemovePlayerEventLogs() {
    RemovePlayerDocs(DbCollections::EventLog);
}

void App::RemovePlayerScores() {
    RemovePlayerUserData();
    RemovePlayerLevelState();
    RemovePlayerDocs(DbCollections::TrackerStats);
}

void App::ClearPlayerData() {
    RemovePlayerSettings();
    RemovePlayerScores();
}

void App::ClearUserGSData() {
    RemovePlayerEventLogs();
    ClearPlayerData();
    for (const std::string& collection : UserCollList)
        RemovePlayerDocs(collection);
}

void App::ResetDevice() {
    // An e-mail or provider account lives on beyond this device: only a device player's
    // cloud data goes with the device.
    if (CurrentUserLogin && CurrentUserLogin->LoginType == LoginTypeEnum::Device)
        ClearPlayerData();
    if (auto& clear = gameServices().ClearLocalVidDir)
        clear();
    else
        engine::Log::Warning("ResetDevice: no download cache is registered");
    engine::Prefs::DeleteAll();
    engine::Prefs::Save();
    engine::Credentials::DeleteAll();
    engine::Log::Info("ResetDevice");
}
