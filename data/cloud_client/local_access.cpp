#include "data/cloud_client/local_access.h"

#include "core/app/app.h"
#include "core/app/kw_games.h"
#include "core/db/db_collections.h"
#include "core/records/login_response.h"
#include "data/cloud_client/text_excerpt.h"
#include "data/content/xml_functions.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/prefs/prefs.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace {

std::string GameName(KWGames game) {
    switch (game) {
        case KWGames::Zarvo:
            return "Zarvo";
        case KWGames::Moszel:
            return "Moszel";
        case KWGames::VARuredi:
            return "VARuredi";
        case KWGames::Unknown:
            break;
    }
    return "Unknown";
}

// The start of a level: the last game's outcome forgotten (App::ResetGameTimes without the
// game log, which the play subsystem makes).
void ResetLastGame() {
    App::LastGameErrorStatus = GMGameError::NoError;
    App::LastGameExitStatus = GMExitStatus::Unknown;
    App::LastGameErrorDesc.clear();
}

}  // namespace

void LocalAccess::Awake() {
    CurrentDBType = DBAccessType::Web;
    if (instance && instance.get() != this) {
        engine::Destroy(object());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(object());
    UsePlatformNameFromEnvironment();
    if (!App::dbAccess())
        App::RegisterDbAccess(this);
}

void LocalAccess::OnDestroy() {
    if (App::dbAccess() == this)
        App::RegisterDbAccess(nullptr);
    if (!instance)  // it was this one
        instance.reset();
}

void LocalAccess::UsePlatformName(const std::string& name) {
    if (!name.empty())
        engine::Device::mutableInfo().platformName = name;
}

bool LocalAccess::UsePlatformNameFromEnvironment() {
    const char* name = std::getenv("ZARVO_PLATFORM_NAME");
    if (!name || !*name)
        return false;
    UsePlatformName(name);
    return true;
}

std::string LocalAccess::WebFolder() {
    return WebStoreRoot + GameName(KWSetup::CurrentKWGame) + "/" + engine::Device::platformName() +
           "/";
}

FileLoadManager* LocalAccess::FLM() {
    if (!prvFLM)
        prvFLM = engine::FindFirst<FileLoadManager>();
    return prvFLM.get();
}

// Sign-in -----------------------------------------------------------------------------

void LocalAccess::DeviceAuthentication(const std::string&) {
    TestingAuthentication = true;
    LoadLastUser();
}

void LocalAccess::LoadLastUser() {
    const std::string folder = WebFolder();
    MenuFL.reset();
    CSIFL.reset();
    if (FileLoadManager* flm = FLM()) {
        MenuFL = flm->AddFile(folder + MenuFileName);
        CSIFL = flm->AddFile(folder + CSIFileName);
    } else {
        engine::Log::Error("LoadLastUser: no FileLoadManager in the scene");
    }
    GetLevelStates();
    LoadUserSettingsChoices();
    ResetLastGame();
    App::CurrUserData = std::make_shared<UserData>();
    App::CurrentUserLogin = std::make_shared<UserLogin>();
    StartRoutine(WaitForFiles());
}

engine::Routine LocalAccess::WaitForFiles() {
    if (!MenuFL || !CSIFL) {
        FinishSignIn();
        co_return;
    }
    while (MenuFL->Initialised == enumLoadStatus::Loading ||
           CSIFL->Initialised == enumLoadStatus::Loading)
        co_await engine::Seconds(0.1);

    if (MenuFL->Initialised == enumLoadStatus::Ready &&
        CSIFL->Initialised == enumLoadStatus::Ready) {
        // Both files are read before anything is replaced, and a file that cannot be read
        // still ends the sign-in (as failed) rather than leaving it waiting.
        try {
            auto menu = GetJSONMenuSysFromJSON(MenuFL->wwwtext);
            engine::Log::Info("CSI: {}", cloud_client::Excerpt(CSIFL->wwwtext, 200));
            auto csi = engine::json::FromJson<CurrentSettings>(CSIFL->wwwtext);
            if (!menu) {
                engine::Log::Error("WaitForFiles- the menu file could not be read");
            } else if (!csi.ok()) {
                engine::Log::Error("WaitForFiles- the settings file could not be read: {}",
                                   csi.error().message);
            } else {
                App::MS = std::move(menu);
                App::CSI = std::make_shared<CurrentSettings>(std::move(csi).value());
                if (!App::MS->OverrideDirLocations)
                    App::MS->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
                App::MS->OverrideDirLocations->RootDir = App::CSI->WebGLFiles;
                App::MS->OverrideDirLocations->RootDirExt = "Live";
                LoginFailed = false;
            }
        } catch (const std::exception& e) {
            engine::Log::Error("WaitForFiles-{}", e.what());
        }
    }
    FinishSignIn();
}

void LocalAccess::FinishSignIn() {
    IsDeviceConnected = true;
    IsConnected = true;
    TestingAuthentication = false;
}

std::shared_ptr<LoginResponse> LocalAccess::ImportAuthenticationLoginResponse() {
    if (!LoginFailed)
        return nullptr;
    auto response = std::make_shared<LoginResponse>();
    response->LoginAction = 2;
    response->Message = "Not today my friend.";
    return response;
}

void LocalAccess::ImportAuthenticationData(BoolStringArrDelegate FinishAction, bool) {
    if (FinishAction)
        FinishAction(true, {});
}

// Stored player data --------------------------------------------------------------------

void LocalAccess::GetLevelStates() {
    App::UserLevelScores = std::make_shared<LevelStates>();
    const std::string text = engine::Prefs::GetString(LevelStatesPrefs);
    if (text.empty())
        return;
    try {
        *App::UserLevelScores = RetLevelStatesFromJSON(text);
    } catch (const std::exception& e) {
        engine::Log::Error("GetLevelStates-{}", e.what());
    }
}

LevelStates LocalAccess::RetLevelStatesFromJSON(const std::string& text) const {
    LevelStates states;
    if (text.empty() || text == "null")
        return states;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t at = splitter.empty() ? std::string::npos : text.find(splitter, start);
        const std::string entry =
            text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        start = at == std::string::npos ? text.size() + 1 : at + splitter.size();
        if (entry.empty())
            continue;
        auto read = engine::json::FromJson<LevelState>(entry);
        if (!read.ok() || read.value().Code.empty()) {
            engine::Log::Warning("GetLevelStates- an unreadable level state was skipped: {} ({})",
                                 read.ok() ? "no code" : read.error().message,
                                 cloud_client::Excerpt(entry, 60));
            continue;
        }
        const LevelState& state = read.value();
        if (!states.Add(state.Code, state))
            engine::Log::Warning("GetLevelStates- a second state of {} was skipped", state.Code);
    }
    return states;
}

void LocalAccess::LoadUserSettingsChoices() {
    if (!App::US)
        App::US = std::make_shared<UserSettings>();
    const std::string choices = engine::Prefs::GetString(ChoicesPrefs);
    if (!choices.empty())
        if (auto error = engine::json::FromJsonOverwrite(choices, App::US->UC))
            engine::Log::Error("LoadUserSettingsChoices- choices: {}", error.message);
    const std::string sound = engine::Prefs::GetString(SoundPrefs);
    if (!sound.empty())
        if (auto error = engine::json::FromJsonOverwrite(sound, App::US->SS))
            engine::Log::Error("LoadUserSettingsChoices- sound: {}", error.message);
    App::US->AllowSetupAccess = true;
}

void LocalAccess::SaveLevelStates() {
    engine::Prefs::SetString(
        LevelStatesPrefs,
        App::UserLevelScores ? App::UserLevelScores->ReturnJSON(splitter, false) : std::string());
}

void LocalAccess::SaveUserSettingsChoices() {
    if (!App::US)
        return;
    engine::Prefs::SetString(ChoicesPrefs, engine::json::ToJson(App::US->UC));
    engine::Prefs::SetString(SoundPrefs, engine::json::ToJson(App::US->SS));
}

std::shared_ptr<MenuSystem> LocalAccess::GetJSONMenuSysFromJSON(const std::string& text) {
    return MenuSystem::ReadJson(text);
}

std::shared_ptr<MenuSystem> LocalAccess::GetJSONMenuSysFromFile(const std::string& fileName) {
    if (!XMLFunctions::LocalFileExists(fileName)) {
        engine::Log::Warning("GetJSONMenuSysFromFile: no file {}", fileName);
        return nullptr;
    }
    return GetJSONMenuSysFromJSON(XMLFunctions::ReadTextFile(fileName));
}

// Writes --------------------------------------------------------------------------------

void LocalAccess::AddToChangeList(const std::string& CollectionNameKey) {
    if (std::find(ChangeList.begin(), ChangeList.end(), CollectionNameKey) == ChangeList.end())
        ChangeList.push_back(CollectionNameKey);
}

void LocalAccess::SaveCommit() {
    const auto has = [&](const char* name) {
        return std::find(ChangeList.begin(), ChangeList.end(), name) != ChangeList.end();
    };
    if (has(DbCollections::LevelStates))
        SaveLevelStates();
    if (has(DbCollections::UserSettings))
        SaveUserSettingsChoices();
    engine::Prefs::Save();
    ChangeList.clear();
}

void LocalAccess::ObjToGSSearch(const DbObject&, const std::string& CollectionNameKey,
                                const JavaScriptOBJ*, const std::string&, bool, bool) {
    AddToChangeList(CollectionNameKey);
}
void LocalAccess::ObjToGS(const std::string&, const std::string& CollectionNameKey,
                          const std::string&, bool, const std::string&, const std::string&, bool,
                          bool, const std::string&) {
    AddToChangeList(CollectionNameKey);
}
void LocalAccess::ObjToGS(const DbObject&, const std::string& CollectionNameKey, const std::string&,
                          bool, const std::string&, const std::string&, bool, bool,
                          const std::string&) {
    AddToChangeList(CollectionNameKey);
}
void LocalAccess::ObjToGS(const JavaScriptOBJ&, const std::string& CollectionNameKey,
                          const std::string&, bool, const std::string&, const std::string&, bool,
                          const std::string&) {
    AddToChangeList(CollectionNameKey);
}
void LocalAccess::SaveGS(const std::string& CollectionNameKey, const std::string&,
                         const std::string&, const std::string&) {
    AddToChangeList(CollectionNameKey);
}
void LocalAccess::SaveGS(const std::string& CollectionNameKey, const std::string&,
                         const std::string&, bool) {
    AddToChangeList(CollectionNameKey);
}
void LocalAccess::SaveGS(const std::string& CollectionNameKey, const std::string&,
                         const std::string&, float) {
    AddToChangeList(CollectionNameKey);
}
void LocalAccess::SaveGS(const std::string& CollectionNameKey, const std::string&,
                         const std::string&, engine::Clock::time_point) {
    AddToChangeList(CollectionNameKey);
}
