// One frame of the play scene, headless, with a 40-difference level playing: the video
// decoding (on its worker; the frame does not wait for it), every difference found so both
// halves' 80 markers follow their boxes, and the score line. The figure is the engine's
// frame on the main thread; the decoding runs beside it.
#include "app/game_services.h"
#include "core/app/app.h"
#include "core/menu_system/menu_system.h"
#include "data/content/current_game.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"
#include "engine/video/video_player.h"
#include "play/main_game_scene.h"
#include "play/scr.h"
#include "play/sprite_manager.h"
#include "play/success_sprite.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
constexpr int kTrackers = 40;

// A level of 40 boxes moving across the halves of the generated 150-frame clip.
std::string FortyTrackerLevel() {
    nlohmann::ordered_json level = {{"levelcode", "BENCH-1"}, {"scenecode", "BENCH"},
                                    {"framerateval", 25},     {"trackscrheight", 540},
                                    {"trackscrwidth", 960},   {"numframes", 150},
                                    {"maxframes", 150},       {"includesreverse", false},
                                    {"leveltype", "H"},       {"compcode", "A"},
                                    {"VersionNo", 1}};
    auto trackers = nlohmann::ordered_json::array();
    trackers.push_back({{"name", "0 Scene"},
                        {"trackid", 0},
                        {"use", true},
                        {"TrackPositions",
                         {{{"FrN", 0}, {"X", 0}, {"Y", 0}}, {{"FrN", 149}, {"X", 0}, {"Y", 0}}}}});
    for (int i = 1; i <= kTrackers; ++i) {
        const int x = 40 + (i % 8) * 100, y = 40 + (i / 8) * 90;
        trackers.push_back(
            {{"name", std::to_string(i) + " Box"},
             {"trackid", i},
             {"Width", 40},
             {"Height", 40},
             {"use", true},
             {"bonus", i % 10 == 0},
             {"TrackPositions",
              {{{"FrN", 0}, {"X", x}, {"Y", y}}, {{"FrN", 149}, {"X", x + 60}, {"Y", y + 20}}}}});
    }
    level["TrackObjs"] = trackers;
    return level.dump();
}

void BM_PlayFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::testing::Harness h;
    App::ResetClassState();
    zarvo::InstallContentServices();
    zarvo::InstallPlayServices();
    VidDownLoadManager::Initialise();
    const fs::path root = h.dataDir() / "levels";
    const fs::path folder = root / "BENCH" / "BENCH-1";
    fs::create_directories(folder);
    std::ofstream(folder / "level-BENCH-1-1.json") << FortyTrackerLevel();
    fs::copy_file(fs::path(ZARVO_GENERATED_FIXTURES_DIR) / "level_1920x540_25fps_6s.mp4",
                  folder / "BENCH-1-1-1.mp4");
    App::MS = std::make_shared<MenuSystem>();
    App::MS->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
    App::MS->OverrideDirLocations->RootDir = root.string();
    App::CSI->FastFade = true;
    engine::VideoPlayer::SetDefaultDecodeFrames(true);
    h.Register(kMainGameSceneName, BuildMainGameScene);
    App::CG = std::make_shared<CurrentGame>("BENCH-1", 1, enumLoadSource::Local, 1, std::nullopt,
                                            false, false, 0, 0);
    App::Instance().StartCurrentGameDownloads();
    App::ResetGameTimes();
    h.LoadScene(kMainGameSceneName);
    scr* controller = engine::FindFirst<scr>();
    if (!controller ||
        !h.RunUntil([&] { return controller->Initialised == GMProgressStatus::Finished; }, 30)) {
        const std::string why =
            "the level did not start playing: status " +
            std::to_string(controller ? static_cast<int>(controller->Initialised) : -1) + ", " +
            App::CG->GetErrorMessage() + " " + App::LastGameErrorDesc;
        state.SkipWithError(why.c_str());
        return;
    }
    controller->GVP->SetWaitForFrames(false);
    for (int i = 1; i <= kTrackers; ++i)
        scr::level->MarkTrackerFound(i);
    h.RunFrames(10);
    int shown = 0;
    for (int i = 1; i <= kTrackers; ++i)
        for (int half : {0, 1})
            if (SuccessSprite* m = SpriteManager::Found(i, half); m && m->IsActive())
                ++shown;
    if (shown != 2 * kTrackers || !controller->GVP->DecodeFrames()) {
        state.SkipWithError("not every marker is shown, or the video is not decoding");
        return;
    }
    for (auto _ : state)
        h.engine().Step();
    state.SetLabel(std::to_string(shown) + " markers, decoding on");
    App::ResetClassState();
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
