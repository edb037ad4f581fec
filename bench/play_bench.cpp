// One frame of the play scene, headless, with a 40-difference level playing: the video
// decoding (on its worker; the frame does not wait for it), every difference found so both
// halves' 80 markers follow their boxes, and the score line. The figure is the engine's
// frame on the main thread; the decoding runs beside it. Frames are paced to real time (60
// a second, each timed frame followed by a rest to its 1/60 s), so the clip plays at its own
// speed, as on a screen, and the decoder does no more work than a player sees. The anchor
// beside it, BM_VideoFrameAlone: a headless frame with only the level's clip playing, paced
// the same.
//
// A frame with a tap in it: the tap tested against the 40 differences of the half it falls
// in and recorded as a find (counters, both markers, the event, the record). And saving a
// game of 40 finds and 200 misses to the embedded cloud, until the cloud has stored it.
#include "app/game_services.h"
#include "core/app/app.h"
#include "core/menu_system/menu_system.h"
#include "core/player/level_states.h"
#include "data/cloud_client/cloud_platform.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "data/cloud_client/google_cloud_functions.h"
#include "data/content/current_game.h"
#include "data/content/vid_down_load_manager.h"
#include "data/server/game_functions.h"
#include "data/server/server_config.h"
#include "engine/cloud/testing/local_cloud.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/json/json.h"
#include "engine/testing/harness.h"
#include "engine/video/video_player.h"
#include "play/draw_objects.h"
#include "play/game_log.h"
#include "play/main_game_scene.h"
#include "play/scr.h"
#include "play/sprite_manager.h"
#include "play/success_sprite.h"
#include "play/tap_location.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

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

// The play scene with the 40-difference level playing; null (and the benchmark skipped)
// when it does not start.
scr* StartFortyTrackerLevel(engine::testing::Harness& h, benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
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
        return nullptr;
    }
    return controller;
}

// Steps a frame per iteration at 60 a second of real time; only the step is timed.
void PacedFrames(engine::testing::Harness& h, benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::microseconds(16'667);
    auto next = Clock::now();
    for (auto _ : state) {
        const auto start = Clock::now();
        h.engine().Step();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        next += frame;
        std::this_thread::sleep_until(next);
    }
}

void BM_PlayFrame(benchmark::State& state) {
    engine::testing::Harness h;
    scr* controller = StartFortyTrackerLevel(h, state);
    if (!controller)
        return;
    controller->GVP->SetWaitForFrames(false);
    for (int i = 1; i <= kTrackers; ++i)
        scr::level->MarkTrackerFound(i);
    App::GL->FoundTrackerCount = kTrackers;  // as earlier finds are pre-marked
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
    PacedFrames(h, state);
    state.SetLabel(std::to_string(shown) + " markers, decoding on");
    App::ResetClassState();
}
BENCHMARK(BM_PlayFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

// The anchor: the level's clip alone, decoding, in a headless frame, paced the same.
void BM_VideoFrameAlone(benchmark::State& state) {
    engine::testing::Harness h;
    engine::VideoPlayer player;
    player.SetDecodeFrames(true);
    player.SetWaitForFrames(false);
    player.SetLooping(true);
    player.SetUrl(
        (fs::path(ZARVO_GENERATED_FIXTURES_DIR) / "level_1920x540_25fps_6s.mp4").string());
    player.Play();
    h.RunFrames(10);
    if (!player.IsPrepared()) {
        state.SkipWithError(("the clip did not prepare: " + player.ErrorText()).c_str());
        return;
    }
    PacedFrames(h, state);
    state.SetLabel("the clip alone, decoding on");
}
BENCHMARK(BM_VideoFrameAlone)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_TapFindFrame(benchmark::State& state) {
    engine::testing::Harness h;
    scr* controller = StartFortyTrackerLevel(h, state);
    if (!controller)
        return;
    controller->GVP->SetWaitForFrames(false);
    h.RunFrames(5);
    GameLog& gl = *App::GL;
    auto& trackers = scr::level->Trackers();
    int i = 0, finds = 0;
    for (auto _ : state) {
        const int id = 1 + (i++ % kTrackers);
        const int section = i % 2;
        // The same differences are found over and over: each starts unfound, the level
        // never completes.
        trackers[static_cast<std::size_t>(id)].Success = 0;
        gl.FoundTrackerCount = gl.FoundBonusCount = 0;
        gl.finished = false;
        const int frame = controller->CurrentFrameNo;
        const engine::Vec2 local{scr::level->GetTrackerX(id, frame, false),
                                 scr::level->GetTrackerY(id, frame)};
        controller->HandleButtonDown(
            DrawObjects::ConvertHDtoScreen(HalfPointToHD(*scr::level, section, local)), false,
            nullptr);
        finds += trackers[static_cast<std::size_t>(id)].IsFound() ? 1 : 0;
        h.engine().Step();
    }
    if (finds != static_cast<int>(state.iterations()))
        state.SkipWithError("a tap did not find its difference");
    state.SetLabel("tap against 40 differences + find, and the frame");
    App::ResetClassState();
}
BENCHMARK(BM_TapFindFrame)->Unit(benchmark::kMicrosecond);

void BM_SaveGameDetailsToCloud(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::testing::Harness h;
    App::ResetClassState();
    engine::cloud::testing::LocalCloud cloud(engine::cloud::testing::TransportKind::InProcess,
                                             h.dataDir() / "cloud.sqlite",
                                             [](engine::cloud::Backend& b) {
                                                 server::ServerConfig config;
                                                 config.PSToken = "BenchToken";
                                                 server::RegisterGameFunctions(b, config);
                                             });
    GoogleCloudAuthentication::DeviceAccount.Password = "BenchDevicePass1";
    CloudPlatform::Use(std::shared_ptr<engine::cloud::Client>(cloud.NewClient()), "BenchToken");
    engine::Object* object = engine::Object::Create("Database");
    object->AddComponent<GoogleCloudAuthentication>();
    auto* db = object->AddComponent<GoogleCloudFunctions>();
    h.RunFrames(1);
    db->DeviceAuthentication("DEVICE");
    h.RunUntil([] { return !GoogleCloudAuthentication::TestingAuthentication; }, 3600);
    if (!db->DBConnected()) {
        state.SkipWithError("no sign-in to the embedded cloud");
        return;
    }
    auto level = std::make_shared<levelobj>();
    if (engine::json::FromJsonOverwrite(FortyTrackerLevel(), *level)) {
        state.SkipWithError("the bench level does not read");
        return;
    }
    level->ProcessJSONLevel();
    scr::level = level;
    App::CurrUserData = std::make_shared<UserData>();
    App::CSI->SaveTrackerFoundEvents = true;
    auto settle = [&] {
        return h.RunUntil([] { return GoogleCloudFunctions::PendingCalls() == 0; }, 3600);
    };
    for (auto _ : state) {
        state.PauseTiming();
        // A new player's game each time: the scene holds no earlier finds.
        App::UserLevelScores = std::make_shared<LevelStates>();
        GameLog gl;
        gl.SetLevel(level);
        for (int id = 1; id <= kTrackers; ++id) {
            gl.TFEL.CreateTrackerFoundEvent(*level, TrackerFind{.TrackerNo = id});
            gl.FoundTrackersGCE.push_back({id, static_cast<float>(id), id, 10, 10, false});
            gl.FoundTrackerCount += 1;
        }
        for (int m = 0; m < 200; ++m)
            gl.PlayerMissClicksTrackers[0].push_back({-1, static_cast<float>(m), m, 5, 5, false});
        state.ResumeTiming();
        gl.SaveGameDetails(false, nullptr, nullptr);
        if (App::dbAccess())
            App::dbAccess()->SaveCommit();
        settle();
    }
    state.SetLabel("40 finds, 200 misses, stored by the embedded cloud");
    CloudPlatform::Clear();
    App::ResetClassState();
}
BENCHMARK(BM_SaveGameDetailsToCloud)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
