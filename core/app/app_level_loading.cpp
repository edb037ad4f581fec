// App: starting levels and the video-grid game, and switching between the game's scenes.
#include "core/app/app.h"
#include "core/app/main_menu.h"
#include "core/menu_system/menu_system.h"
#include "core/records/user_audit.h"
#include "core/screen/kw_screen_orientation.h"
#include "core/services/services.h"
#include "core/transitions/iris_transition.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

constexpr const char* kMainMenuSceneName = "Zarvo Main Menu";
constexpr const char* kSignInSceneName = "Initial Login";
constexpr const char* kAdsTestSceneName = "ADs Test Scene";
constexpr const char* kMoszelCodePrefix = "MOSZEL-";
// The iris shows its circles this long after it has closed over the menu for a level; the
// video-grid game shows them at once.
constexpr float kLevelCirclesDelay = 0.1f;
constexpr float kMoszelCirclesDelay = -0.001f;

// The reference lives in a function so that it is built on first use, and it is returned by
// reference so that Instance() can store a newly made App in it.
engine::Ref<App>& KeptApp() {
    static engine::Ref<App> app;
    return app;
}

// With no loader registered the result is null and an error is logged. Callers put the result
// straight into CG, so CG can be null after a start.
std::shared_ptr<CurrentGame> MakeCurrentGame(const App::CurrentGameRequest& request) {
    auto& make = App::gameServices().MakeCurrentGame;
    if (!make) {
        engine::Log::Error("LoadLevel: no content loader is registered for {}", request.LevelCode);
        return nullptr;
    }
    return make(request);
}

void SetTitleToLarge() {
    if (auto& grow = App::gameServices().TitleSetToLarge)
        grow();
}

// Closes the iris over the current scene; without an iris there is nothing to wait for.
void CloseIris(App& app, float circlesDelay) {
    // Without an iris the done flag is set here, before CloseIris returns, so a routine waiting on
    // it goes straight on.
    IrisTransition* iris = IrisTransition::instance.get();
    if (!iris) {
        engine::Log::Warning("no iris transition to close over the scene");
        app.CloseMainMenuTransition();
        return;
    }
    // The callback may run after the App is gone, so it holds an engine reference and tests it
    // instead of capturing a bare pointer.
    engine::Ref<App> self(&app);
    iris->CloseIrisTransition(true, circlesDelay, [self] {
        if (App* a = self.get())
            a->CloseMainMenuTransition();
    });
}

}  // namespace

// Gives the App in use, and makes one on a new "App" object when none is held. DontDestroyOnLoad
// matters because the routines started on this object go on across a Single scene load, which
// would otherwise destroy it halfway through.
App& App::Instance() {
    auto& kept = KeptApp();
    if (App* app = kept.get())
        return *app;
    engine::Object* holder = engine::Object::Create("App");
    engine::DontDestroyOnLoad(holder);
    App* app = holder->AddComponent<App>();
    kept = app;
    return *app;
}

// Levels ---------------------------------------------------------------------------------

void App::LoadLevel(const std::string& LevelCode, int Version, bool _SwitchToGame) {
    std::shared_ptr<MenuListItem> MLi = MS ? MS->FindLevel(LevelCode, Version) : nullptr;
    if (!MLi) {
        engine::Log::Warning("LoadLevel: no menu entry for level {}", LevelCode);
        return;
    }
    UserActionLog::Add("0G", false);
    Instance().LoadLevel(std::move(MLi), _SwitchToGame);
}

// Sets the shared level state from the menu entry, then starts the load routine and, if asked, the
// scene switch. OverrideVidQuality must be set before the load routine starts, since that routine
// reads it into its request. A null entry changes nothing.
void App::LoadLevel(std::shared_ptr<MenuListItem> MLi, bool _SwitchToGame) {
    if (!MLi)
        return;
    PlaySettings PS(true);
    // The list is copied, so later changes to CurrLevelTrackers do not reach the menu entry. An
    // entry without a list leaves the pointer null, not pointing to an empty list.
    CurrLevelTrackers = MLi->trackerlistarr
                            ? std::make_shared<std::vector<std::string>>(*MLi->trackerlistarr)
                            : nullptr;
    CurrLevelPoints = MLi->MaxPoints();
    TestMode = false;
    OverrideVidQuality = CalcDeviceMovieQuality(MLi->HQVids);
    // The leaderboard code is filled in only when the current menu list scores by individual
    // levels; otherwise PS keeps the value it was built with.
    if (MS)
        if (auto list = MS->CurrentMenuList(); list && list->ScoreByIndividualLevels)
            PS.LeaderBoardCode = list->code;
    PS.NextLevelCodeList = MLi->NextLevelCodes.value_or(std::vector<std::string>{});
    App& runner = Instance();
    runner.StartRoutine(runner.ienumLoadLevelWait(
        MLi->LevelCode, MLi->VersionNo, PS, MLi->MaxScore(MS.get(), false), MLi->HintsVersionNo));
    // Started after the load routine because SwitchToGame reports CurrentLevelCode, which that
    // routine sets. Any orientation other than "P" forces landscape.
    if (_SwitchToGame)
        runner.StartRoutine(runner.SwitchToGame(MLi->orientation != "P"));
}

// Loads by code without a menu entry and does not switch scenes. The hints version is passed as 0,
// and with no HQ list the computed quality is a plain 1, 3, 5 or 7. In test mode an override of 5
// stays 5; outside it the value is worked out afresh.
void App::LoadLevel(const std::string& levelcode, int VersionNo, PlaySettings PS,
                    int MenuMaxScore) {
    // A device test names the quality it tests; without one (0) the device's own is played.
    if (!TestMode || OverrideVidQuality == 0)
        OverrideVidQuality = CalcDeviceMovieQuality(std::nullopt);
    App& runner = Instance();
    runner.StartRoutine(
        runner.ienumLoadLevelWait(levelcode, VersionNo, std::move(PS), MenuMaxScore, 0));
}

// The code and settings are taken by value because a routine can outlive the caller's arguments.
// CG is replaced before the downloads start, so that they concern the new game, and all the work
// is done before the single wait at the end.
engine::Routine App::ienumLoadLevelWait(std::string levelcode, int VersionNo, PlaySettings PS,
                                        int MenuMaxScore, int HintsVersionNo) {
    engine::Log::Info("LoadLevel{}", levelcode);
    MainMenu::InGame = true;
    CurrentGameRequest request;
    request.LevelCode = levelcode;
    request.VersionNo = VersionNo;
    request.LevelSource = enumLoadSource::Local;
    request.Moviequality = OverrideVidQuality;
    request.PS = std::move(PS);
    request.MenuMaxScore = MenuMaxScore;
    request.HintsVersionNo = HintsVersionNo;
    CG = MakeCurrentGame(request);
    StartCurrentGameDownloads();
    ResetGameTimes();
    if (auto& report = signInServices().LevelStart)
        report(levelcode);
    CurrentLevelCode = levelcode;
    co_await engine::NextFrame();
}

// Both ways of starting a game come through here, so the error and exit status of the last game do
// not carry over into the next. GL is null when no log maker is registered.
void App::ResetGameTimes() {
    auto& make = gameServices().MakeGameLog;
    GL = make ? make() : nullptr;
    LastGameErrorStatus = GMGameError::NoError;
    LastGameExitStatus = GMExitStatus::Unknown;
    LastGameErrorDesc.clear();
}

// Runs the change from menu to level in order: report the start, close the iris, load the scene,
// then set the rotation. Each wait holds back the steps after it, so the menu is not replaced
// while the iris is still closing.
engine::Routine App::SwitchToGame(bool ForceLandscape) {
    if (auto& send = signInServices().CreateAndSendLevelStartEndEventLog)
        send(CurrentLevelCode, true);
    engine::Log::Info("Start Level");
    engine::Log::Info("----------------------------------------");
    MainMenu::GoneToPlayGame = true;
    if (US)
        US->UpdateUserHints();
    SetTitleToLarge();

    // Cleared before the iris is started: a true value left from an earlier close would end the
    // wait at once, and clearing it afterwards could wipe out a close already reported.
    CloseMainMenuTransitionDone = false;
    CloseIris(*this, kLevelCirclesDelay);
    // An iris removed while closing never calls back: its absence ends the wait too.
    co_await engine::Until(
        [this] { return CloseMainMenuTransitionDone || !IrisTransition::instance; });

    auto load = engine::Scenes::LoadAsync(ZarvoSceneName, engine::LoadSceneMode::Single);
    if (CSI->ImagePoolClearforGame)
        if (auto& clear = gameServices().ClearImagePool)
            clear();
    co_await engine::Until([load] { return load->isDone; });
    // The rotation is forced only once the load is done, so the outgoing scene is not turned.
    KWScreenOrientationManager::ForceScreenRotationOnly(ForceLandscape);
    CloseMainMenuTransitionDone = false;
}

void App::CloseMainMenuTransition() {
    CloseMainMenuTransitionDone = true;
}

// Movie quality ---------------------------------------------------------------------------

int App::DeviceMaxMovieQuality() {
    // The shorter side is used, so turning the device does not change the quality.
    const int m = std::min(engine::Screen::width(), engine::Screen::height());
    const auto& T = CSI->ScrMinResMQ;
    // A settings file with fewer thresholds offers the lowest quality only.
    if (T.size() < 3)
        return 1;
    // Thresholds are tried from the highest down, and T is expected in ascending order. With
    // thresholds of 480, 720 and 1080, a 1920 by 800 screen gives m = 800, which misses 1080 but
    // reaches 720, so the result is 5.
    if (m >= T[2])
        return 7;
    if (m >= T[1])
        return 5;
    if (m < T[0])
        return 1;
    return 3;
}

// Combines the screen's quality with the player's choices; without settings the default choices
// apply. The low-resolution choice takes one step down, 7 to 5 for example, but never goes below
// 1. The HQ list is indexed by the quality itself, so a list of four entries covers qualities up
// to 3 and a quality of 5 is returned unchanged.
int App::CalcDeviceMovieQuality(const std::optional<std::vector<std::string>>& HQVids) {
    const UserChoices choices = US ? US->UC : UserChoices{};
    int q = DeviceMaxMovieQuality();
    if (q >= 3 && choices.LowResVideos)
        q -= 2;
    if (!HQVids || !choices.HQVideos || static_cast<std::size_t>(q) >= HQVids->size())
        return q;
    const std::string& entry = (*HQVids)[static_cast<std::size_t>(q)];
    int number = 0;
    const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), number);
    // An entry that is not a number names no variant.
    if (entry.empty() || ec != std::errc() || end != entry.data() + entry.size())
        return q;
    // The last digit stays the quality and the tens carry the variant: quality 5 with the entry
    // "2" gives 25, and the entry "0" leaves 5.
    return q + 10 * number;
}

// The video-grid game ---------------------------------------------------------------------

void App::LoadMoszel(const std::string& LevelCode, enumMenuItemType MenuItemType) {
    UserActionLog::Add("0V", false);
    // Taken from the screen alone: the player's low-resolution and HQ choices play no part here.
    OverrideVidQuality = DeviceMaxMovieQuality();
    Instance().LoadMoszelGame(LevelCode, MenuItemType);
}

// Does nothing while the grid scene is already loaded, so a second request cannot replace the
// running game. A player's video is looked up by the bare code, while CurrentLevelCode gets the
// prefixed one. If that video is not found, CG and CurrentLevelCode keep their values.
void App::LoadMoszelGame(const std::string& LevelCode, enumMenuItemType MenuItemType) {
    if (engine::Scenes::IsLoaded(MoszelSceneName))
        return;
    const std::string code = kMoszelCodePrefix + LevelCode;
    if (MenuItemType == enumMenuItemType::MZVid) {
        auto& take = gameServices().MakePlayerVideoGame;
        std::shared_ptr<CurrentGame> game = take ? take(LevelCode) : nullptr;
        if (!game) {
            engine::Log::Warning("LoadMoszelGame: the player's videos hold no video {}", LevelCode);
            return;
        }
        CG = std::move(game);
    } else {
        CurrentGameRequest request;
        request.LevelCode = code;
        request.VersionNo = 1;
        request.LevelSource = CSI->LevelFileLoadSource;
        request.Moviequality = OverrideVidQuality;
        request.IsMZLevel = true;
        request.LoadType = 1;  // CurrentGame::CGLoadType::MZLevel
        CG = MakeCurrentGame(request);
    }
    CurrentLevelCode = code;
    StartMoszelGame(MenuItemType == enumMenuItemType::Moszel, true);
}

void App::LoadMoszelAddNew(int CGLT, bool SetScreenFullRotation) {
    UserActionLog::Add("0V", false);
    OverrideVidQuality = DeviceMaxMovieQuality();
    auto& make = gameServices().MakeCurrentGameOfType;
    CG = make ? make(CGLT) : nullptr;
    if (!CG)
        engine::Log::Error("LoadMoszelAddNew: no content loader is registered");
    Instance().StartMoszelGame(false, SetScreenFullRotation);
}

// CG must be set before this call, since the downloads work on it. Unlike SwitchToGame, nothing
// here waits for the iris: the scene load starts while it is still closing.
void App::StartMoszelGame(bool StartDownloads, bool SetScreenFullRotation) {
    ResetGameTimes();
    MainMenu::GoneToPlayGame = true;
    SetTitleToLarge();
    App& runner = Instance();
    runner.CloseMainMenuTransitionDone = false;
    CloseIris(runner, kMoszelCirclesDelay);
    if (StartDownloads)
        runner.StartCurrentGameDownloads();
    runner.StartRoutine(ienumLoadZarvoMainMenu(MoszelSceneName, SetScreenFullRotation, false));
}

// Scene loads -----------------------------------------------------------------------------

void App::LoadZarvoMainMenu(const std::string& MenuName, bool SetScreenFullRotation) {
    Instance().StartRoutine(ienumLoadZarvoMainMenu(MenuName, SetScreenFullRotation, false));
}

void App::StartZarvoMainMenu() {
    Instance().LoadZarvoMainMenu(kMainMenuSceneName, true);
}

void App::AddScene(const std::string& MenuName) {
    Instance().StartRoutine(ienumLoadZarvoMainMenu(MenuName, false, true));
}

// The name is taken by value so that it lasts as long as the routine. Additive keeps the loaded
// scenes and Single replaces them; full rotation is allowed only after the load has finished.
engine::Routine App::ienumLoadZarvoMainMenu(std::string MenuName, bool SetScreenFullRotation,
                                            bool Additive) {
    auto load = engine::Scenes::LoadAsync(
        MenuName, Additive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
    co_await engine::Until([load] { return load->isDone; });
    if (SetScreenFullRotation)
        KWScreenOrientationManager::SetScreenFullRotation();
}

void App::ShowTestAdsScene() {
    engine::Scenes::Load(kAdsTestSceneName);
}

void App::ReLogin(std::shared_ptr<UserLogin> NewUL, LoginMenuType LoginType,
                  bool ResetLoginAttempts, bool ClearUserData) {
    auto details = std::make_shared<clsReLoginDetails>();
    details->NewUL = std::move(NewUL);
    details->LoginType = LoginType;
    details->ResetLoginAttempts = ResetLoginAttempts;
    details->ClearUserData = ClearUserData;
    // Stored before the load is requested, so the details are in place when the sign-in scene
    // opens.
    ReLoginDetails = std::move(details);
    Instance().LoadZarvoMainMenu(kSignInSceneName, true);
}
