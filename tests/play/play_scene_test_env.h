#pragma once
// layers: also data app (the scene tests run on the content loader and services app/ installs)
// The play scene on the headless engine: the scene "Main Game" and a stand-in main menu
// registered, the content loader and the play scene's services installed, a local web store
// on 127.0.0.1 serving a folder of the test's own, and a recording database. The fixture
// level is the generated side-by-side clip with its hand-written level file (BOXES-1).
#include "app/game_services.h"
#include "core/app/app.h"
#include "core/app/main_menu.h"
#include "core/menu_system/menu_system.h"
#include "core/services/services.h"
#include "data/content/current_game.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"
#include "play/draw_objects.h"
#include "play/found_marker_placer.h"
#include "play/game_log.h"
#include "play/main_game_scene.h"
#include "play/scr.h"
#include "play/sprite_manager.h"
#include "play/tracker_find_handler.h"
#include "tests/support/recording_db_access.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

using engine::testing::LogCapture;

namespace playscene {

namespace fs = std::filesystem;

inline constexpr const char* kCode = "BOXES-1";
inline constexpr const char* kMenuScene = "Zarvo Main Menu";

inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const fs::path& p, std::string_view text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class PlaySceneTest : public ::testing::Test {
  public:  // the table cases' set-up functions reach in
    PlaySceneTest() {
        ResetAll();
        zarvo::InstallContentServices();
        zarvo::InstallPlayServices();
        VidDownLoadManager::Initialise();
        db.Register();
        db.answers.DBConnected = db.answers.DBAvailable = db.answers.DeviceConnected = true;
        store = std::make_unique<engine::testing::LocalWebStore>(webRoot);
        App::CSI->OverrideWithDownLoadVidFile = true;  // plain video files unless a test says
        // Loopback transfers take real time while frames take virtual time: only the tests of
        // a time-out keep the real one.
        App::CSI->VidDownloadTimeOut = 100000;
        App::CSI->VidTestPrepareTimeOut = 100000;
        App::CSI->VidPrepareStreamTimeOut = 100000;
        App::CSI->VidPrepareDownLoadTimeOut = 100000;
        App::CSI->FastFade = true;
        App::CurrUserData = std::make_shared<UserData>();
        App::UserLevelScores = std::make_shared<LevelStates>();
        engine::Scenes::ClearRegistrations();
        h.Register(kMainGameSceneName, BuildMainGameScene);
        h.Register(kMenuScene, [](engine::Scene&) { engine::Object::Create("MenuStandIn"); });
        UseWeb();
    }
    ~PlaySceneTest() override {
        store->ResetSwitches();
        engine::Scenes::ClearRegistrations();
        ResetAll();
    }
    // The game's class-wide fields (App::ResetClassState) and the program's services.
    static void ResetAll() {
        App::ResetClassState();
        App::gameServices() = App::GameServices{};
        LevelLoad::RegisterLevelModel(nullptr);
    }

    // The level file and the clip in a level folder of the web store and of the local one.
    // quality: the code in the video's name.
    void PutLevel(const fs::path& root, int quality, const std::string& levelJson = {},
                  const fs::path& clip = LevelClip()) {
        const fs::path folder = root / "BOXES" / kCode;
        WriteAll(folder / "level-BOXES-1-1.json",
                 levelJson.empty()
                     ? ReadAll(fs::path(ZARVO_FIXTURES_DIR) / "levels/level-BOXES-1-1.json")
                     : levelJson);
        fs::create_directories(folder);
        fs::copy_file(clip, folder / VideoName(quality), fs::copy_options::overwrite_existing);
    }
    static std::string VideoName(int quality) {
        return std::string(kCode) + "-" + std::to_string(quality) + "-1.mp4";
    }
    static fs::path Generated(const std::string& name) {
        return fs::path(ZARVO_GENERATED_FIXTURES_DIR) / name;
    }
    static fs::path LevelClip() { return Generated("level_1920x540_25fps_6s.mp4"); }

    void UseRoot(const std::string& root) {
        App::MS =
            MenuSystem::ReadJson(ReadAll(fs::path(ZARVO_FIXTURES_DIR) / "levels/menu-BOXES.json"));
        ASSERT_TRUE(App::MS);
        App::MS->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
        App::MS->OverrideDirLocations->RootDir = root;
    }
    void UseWeb() {
        std::string url = store->Url("");
        url.pop_back();
        UseRoot(url);
    }
    void UseLocal() { UseRoot(localRoot.string()); }

    // A current game of the fixture level at quality 1 (as the menu would make it), then
    // the play scene. hintsVersion: the menu item's hint version (0: no hints).
    void StartGame(std::optional<PlaySettings> ps = std::nullopt, int hintsVersion = 0) {
        App::CG = std::make_shared<CurrentGame>(kCode, 1, enumLoadSource::Local, 1, ps, false,
                                                false, 0, hintsVersion);
        App::Instance().StartCurrentGameDownloads();
        App::ResetGameTimes();
        h.LoadScene(kMainGameSceneName);
        controller = engine::FindFirst<scr>();
        ASSERT_NE(controller, nullptr);
    }
    // The level on the web store, which takes its requests and never answers: a second on,
    // the scene still loads (the caller turns the hang off before the test ends).
    void StartLoadThatHangs() {
        UseWeb();
        PutLevel(webRoot, 1);
        store->SetHang(true);
        StartGame();
        h.RunFor(1);
    }
    bool RunUntilStatus(GMProgressStatus status, double seconds = 10000) {
        return h.RunUntil([&] { return controller && controller->Initialised == status; }, seconds);
    }
    // The same, waiting for the level's downloads themselves (a store that answers).
    bool RunUntilStatusAfterTheDownloads(GMProgressStatus status) {
        return h.RunUntilWorkDone([&] { return controller && controller->Initialised == status; });
    }
    bool Playing() { return RunUntilStatus(GMProgressStatus::Finished); }
    bool InMenu(double seconds = 60) {
        return h.RunUntil([] { return engine::Scenes::IsLoaded(kMenuScene); }, seconds);
    }
    std::vector<DbCall> Errors(const std::string& name) const {
        std::vector<DbCall> found;
        for (const auto& w : db.WritesTo("ErrorLog"))
            if (w.Object.value("EventName", "") == name)
                found.push_back(w);
        return found;
    }

    engine::testing::Harness h;
    fs::path webRoot = h.dataDir() / "store";
    fs::path localRoot = h.dataDir() / "local content";
    std::unique_ptr<engine::testing::LocalWebStore> store;
    RecordingDbAccess db;
    engine::testing::LogCapture log;
    scr* controller = nullptr;
};

}  // namespace playscene
