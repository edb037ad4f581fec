/*
 * Implements the start-up, settings, login-list and web-page operations of App on its class-wide
 * fields. Services are reached through function-local statics that start out empty, so code that
 * calls one tests for it first. The tracker lookups read the level states in hand, and the page
 * openers go through OpenWebsite, which decides what reaches the system browser. Small settings
 * live in engine::Prefs, while the shared records are replaced as whole objects by
 * ResetClassState.
 */
#include "core/app/app.h"

#include "core/records/error_log.h"
#include "core/records/user_audit.h"
#include "core/ui/language.h"
#include "engine/core/application.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

#include <algorithm>
#include <cctype>

namespace {

// Returns the pointer by reference so that dbAccess and RegisterDbAccess work on one slot. It is
// null until a client registers, and nothing here deletes the object it points to.
IdbAccess*& RegisteredDb() {
    static IdbAccess* db = nullptr;
    return db;
}

// "," + list + "," holds needle (the comma-wrapped membership test of the game's lists).
bool WrappedContains(const std::string& list, const std::string& needle) {
    return ("," + list + ",").find(needle) != std::string::npos;
}

// Yields one more piece than there are separators: "a,,b" gives "a", "", "b", and "a," gives "a",
// "". Empty text gives a single empty string, not an empty vector.
std::vector<std::string> SplitKeepEmpty(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        auto at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return out;
        start = at + 1;
    }
}

}  // namespace

IdbAccess* App::dbAccess() {
    return RegisteredDb();
}
void App::RegisterDbAccess(IdbAccess* access) {
    RegisteredDb() = access;
}

App::GameServices& App::gameServices() {
    static GameServices services;
    return services;
}

// Without a current game it returns silently; a game with no registered loader logs a warning,
// since nothing would then be downloaded.
void App::StartCurrentGameDownloads() {
    if (!CG)
        return;
    if (auto& start = gameServices().StartCurrentGameDownloads)
        start(*this);
    else
        engine::Log::Warning("StartCurrentGameDownloads: no content loader is registered");
}

App::SignInServices& App::signInServices() {
    static SignInServices services;
    return services;
}

void App::SetFirstRun() {
    // The key must be tested before the next line writes it, or no run would count as the first.
    // Only its presence is tested here, not the value "NO".
    IsFirstRun = !engine::Prefs::HasKey("FirstRun");
    engine::Prefs::SetString("FirstRun", "NO");
    engine::Prefs::Save();
}

bool App::ShowZarvo() {
    return KWSetup::CurrentKWGame == KWGames::Zarvo || KWSetup::CurrentKWGame == KWGames::VARuredi;
}

bool App::ShowMoszel() {
    return KWSetup::CurrentKWGame == KWGames::Moszel || KWSetup::CurrentKWGame == KWGames::VARuredi;
}

bool App::SystemShowAds() {
    // The setting overrides the platform: ads can show only on the platforms listed below, and
    // only while DisableAds is off.
    if (CSI->DisableAds)
        return false;
    using P = engine::RuntimePlatform;
    switch (engine::Device::platform()) {
        case P::Android:
        case P::IPhonePlayer:
        case P::OSXEditor:
        case P::WindowsEditor:
            return true;
        default:
            return false;
    }
}

bool App::SystemShowHDzzz() {
    const auto& mq = CSI->ScrMinResMQ;
    // A settings file with fewer thresholds has no top quality to offer.
    if (mq.size() < 3)
        return false;
    // Takes the shorter side, so rotating the screen does not change the answer. The comparison is
    // strict: with a threshold of 1080, a 1920x1080 screen gives false.
    return std::min(engine::Screen::width(), engine::Screen::height()) > mq[2];
}

void App::ClearLoginUserList() {
    engine::Prefs::SetString("UserList", "");
}

// Keeps a comma-separated list whose leading entry is the translated NEWEMAILADDR text. Names
// without '@' and device accounts are left out and change nothing.
void App::SetAddtoUserList(const std::string& NewUser) {
    auto at = NewUser.find('@');
    if (at == std::string::npos)
        return;
    if (NewUser.find("@" + DeviceAccountEmailDomain) != std::string::npos)
        return;
    const std::string first = Language::GetText("NEWEMAILADDR");
    // The stored list replaces the one in memory, so entries held only in UserList are dropped
    // here.
    UserList = engine::Prefs::GetString("UserList", "");
    if (UserList.empty())
        UserList = first;
    if (!WrappedContains(UserList, first + ","))
        UserList = first + "," + UserList;
    // Commas on both sides make this a whole-entry match: "bo@x" is not found in "jobo@x", and a
    // name already listed is not added twice.
    if (!NewUser.empty() && !WrappedContains(UserList, "," + NewUser + ","))
        UserList += "," + NewUser;
    engine::Prefs::SetString("UserList", UserList);
}

std::optional<std::vector<std::string>> App::GetUserFoundTrackers(
    const std::string& SceneSettingName) {
    if (!UserLevelScores)
        return std::nullopt;
    auto it = UserLevelScores->LevelStatesList.find(SceneSettingName);
    if (it == UserLevelScores->LevelStatesList.end())
        return std::nullopt;
    // Returned as no result because splitting an empty text would give one tracker with an empty
    // name.
    if (it->second.FoundTrackers.empty())
        return std::nullopt;
    return SplitKeepEmpty(it->second.FoundTrackers, ',');
}

// The user name is ignored: the answer comes from the level states currently loaded.
std::optional<std::vector<std::string>> App::GetUserSceneFoundTrackers(const std::string& SceneCode,
                                                                       const std::string&) {
    return GetUserFoundTrackers(SceneCode);
}

std::optional<std::vector<std::string>> App::GetUserLevelFoundTrackers(const std::string& LevelCode,
                                                                       const std::string&) {
    return GetUserFoundTrackers(LevelCode);
}

void App::SaveStringSetting(const std::string& key, const std::string& value) {
    // A value holding a developer access code or a stored login is not written to the log.
    const bool secret = CSI->ContainsSecret(value) || key.ends_with("-LoginDetails");
    const std::string shown = secret ? std::string("(hidden)") : value;
    engine::Log::Info("SaveStringSetting- {}- {}", key, shown);
    engine::Prefs::SetString(key, value);
    // Reads the value back, so the log shows what the store now holds; a secret stays hidden here
    // too.
    engine::Log::Info("RET SaveStringSetting- {}", secret ? shown : engine::Prefs::GetString(key));
}

void App::OpenAppStore() {
    OpenWebsite(CSI->ZarvoGoogleAppStoreURL);
}
void App::OpenWebsite(const std::string& URL) {
    // Addresses come from downloaded settings: only web pages go to the system browser, never
    // a local file or another program's scheme.
    std::string scheme = URL.substr(0, URL.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool web = (scheme == "http" || scheme == "https") &&
                     URL.compare(scheme.size(), 3, "://") == 0 && URL.size() > scheme.size() + 3;
    if (!web) {
        engine::Log::Warning("OpenWebsite refused an address that is not a web page");
        return;
    }
    engine::Application::OpenURL(URL);
}
void App::OpenZarvoWebsite() {
    OpenWebsite(CSI->ZarvoWebUrl);
}
void App::OpenZarvoFacebook() {
    OpenWebsite(CSI->ZarvoFBUrl);
}
void App::OpenWebGLEnd() {
    OpenWebsite(CSI->WebGLEnd);
}
void App::ShowGDPRStatement() {
    OpenWebsite(CSI->ZarvoDataPrivacyWebsite);
}

void App::OpenDataPrivacyWebsite() {
    auto& request = signInServices().RequestDataPrivacyUrl;
    // Without the analytics service there is no page to ask for; a failure does nothing.
    if (!request)
        return;
    // The callback captures nothing, so it may run after this function has returned.
    request([](const std::string& url) {
        if (!url.empty())
            OpenWebsite(url);
    });
}

void App::SaveLastMenuScore() {
    // Before sign-in there is no player to store it for.
    if (!CurrUserData)
        return;
    // Stores 0 when no level states are loaded.
    CurrUserData->SaveLastMenuScore(UserLevelScores ? UserLevelScores->CalcScore() : 0);
}

void App::ResetClassState() {
    // Gets a new object rather than null because code such as SystemShowAds uses CSI without a
    // test. Anyone still holding the old pointer keeps the old settings.
    CSI = std::make_shared<CurrentSettings>();
    MS.reset();
    CG.reset();
    GL.reset();
    US = std::make_shared<UserSettings>();
    CurrUserData.reset();
    CurrGameUserData = std::make_shared<UserData>();
    UDIA = std::make_shared<UserDataInc>();
    UserLevelScores.reset();
    MVL.reset();
    GridMenuItems.reset();
    _Temp_ImagePool.reset();
    RTSMangr = std::make_shared<RTSManager>();
    // The new instance above does not touch the manager's class-wide state, which needs its own
    // reset.
    RTSManager::ResetClassState();
    UserActionLog::Clear();
    ErrorLog::SendToAnalytics = nullptr;
    UserName.clear();
    CurrentUserLogin.reset();
    LastUserLogin.reset();
    LastUserLoginAttempt.reset();
    UserList.clear();
    LastGSError.clear();
    LastGSErrorJSON.clear();
    ReLoginDetails.reset();
    InitFirstLoginAttempt = true;
    GSDataLoaded = false;
    IsFirstRun = false;
    // Takes the moment of the reset, not the program's start.
    LoginTime = engine::Clock::Now();
    GameLogKey.clear();
    LevelLogKey.clear();
    CurrentLevelCode.clear();
    CurrLevelTrackers.reset();
    CurrLevelPoints = 1;
    OverrideVidQuality = 0;
    OverrideVidConnectType = enumVidConnectType::Default;
    StreamTested = StreamFailed = false;
    LastGameErrorStatus = GMGameError::NoError;
    LastGameErrorDesc.clear();
    LastGameExitStatus = GMExitStatus::Unknown;
    LastGameAvgFrameRate = 0;
    TestMode = false;
    TestBatch = TestNumber = TestStep = 0;
    TestType = enumTestType::VidRun;
    ResetDeviceOnExit = ExitingApplication = false;
    CurrMainCamera = nullptr;
}

void DontDestroyMe::Start() {
    engine::DontDestroyOnLoad(object());
}
