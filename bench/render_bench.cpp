// Window drawing speed: one frame of the 1280x720 fixture clip playing full-window under 50
// interface elements (20 buttons with captions, 15 labels, 10 translucent panels and 5
// radial fills), on SDL's offscreen driver with the software renderer, paced at 60 frames
// a second so the player decodes ahead at the clip's own rate and every other frame brings
// a new picture to upload. The figure is the median time of a whole engine frame (input,
// the video clock, drawing, present); it must stay under 8 ms, else the benchmark reports
// an error. The median of the frames that uploaded a new picture is given too.
//
// The second benchmark draws the same clip as the video-grid puzzle: a shuffled 6x6 grid
// of tiles, each drawn through the tile remapping, with the frame's border lines and the
// correct tiles' outlines shown; same budget. The third is the play screen with the
// magnifying glass and its twin open (every frame drawn through the magnifier effect).
// Beside them, the anchor BM_VideoAlone: a frame of the clip full-window with nothing over it,
// measured the same way, so each figure reads against the video's own cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/paths.h"
#include "engine/gfx/image_effect.h"
#include "engine/systems/default_systems.h"
#include "engine/ui/builders.h"
#include "engine/ui/systems.h"
#include "engine/video/video_player.h"
#include "moszel/edge_lines_control.h"
#include "moszel/grid_effects.h"
#include "moszel/grid_properties.h"
#include "moszel/tile_grid_view.h"
#include "play/draw_objects.h"
#include "play/game_display.h"
#include "play/magn_glass_control.h"
#include "play/magnifier_builder.h"
#include "play/scr.h"

#include <functional>

namespace {

const std::string kClip = std::string(ZARVO_GENERATED_FIXTURES_DIR) + "/clip_1280x720_30fps_5s.mp4";
constexpr double kBudgetMs = 8.0;
constexpr std::int64_t kFrameMicros = 16667;

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BuildInterface(engine::Object* canvas, const std::shared_ptr<engine::Texture>& video) {
    using namespace engine::ui;
    auto* screen = CreateImage("Video", canvas, {1, 1, 1, 1});
    RectOf(screen->object())->Stretch();
    screen->texture = video;
    for (int i = 0; i < 20; ++i) {
        auto* b =
            CreateButton("Button " + std::to_string(i), canvas, "Button " + std::to_string(i));
        RectOf(b->object())
            ->Place({0, 0}, {150, 40}, {20.0f + (i % 5) * 170, 20.0f + (i / 5) * 50});
    }
    for (int i = 0; i < 15; ++i) {
        auto* l = CreateLabel("Label " + std::to_string(i), canvas,
                              "Score <b>" + std::to_string(i * 125) + "</b> points", 22);
        l->color = {1, 1, 0.6f, 1};
        RectOf(l->object())
            ->Place({0, 1}, {300, 30}, {20.0f + (i % 3) * 320, -20.0f - (i / 3) * 34});
    }
    for (int i = 0; i < 10; ++i) {
        auto* p = CreateImage("Panel " + std::to_string(i), canvas, {0, 0, 0, 0.35f});
        RectOf(p->object())->Place({1, 0.5f}, {200, 50}, {-20, -250.0f + i * 55});
    }
    for (int i = 0; i < 5; ++i) {
        auto* f = CreateImage("Timer " + std::to_string(i), canvas, {0.2f, 0.8f, 0.3f, 0.9f});
        RectOf(f->object())->Place({1, 1}, {60, 60}, {-20.0f - i * 70, -20});
        f->SetFill(0.2f * (i + 1) - 0.05f, FillMethod::Radial360);
    }
}

// Runs the frames of one benchmark: `build` makes the scene's objects over the playing
// clip, `ready` runs once the clip shows.
void MeasureFrames(benchmark::State& state,
                   const std::function<void(engine::Object* canvas,
                                            const std::shared_ptr<engine::Texture>& video)>& build,
                   const std::function<void()>& ready) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    const auto data = std::filesystem::temp_directory_path() /
                      ("zarvo-render-bench-" + std::to_string(::getpid()));
    engine::Paths::SetDataDir(data);
    engine::Screen::Set(1280, 720, 96);

    engine::SdlBackendOptions o;
    o.title = "render bench";
    o.width = 1280;
    o.height = 720;
    o.fixedStepMicros = kFrameMicros;  // the bench keeps real time itself, below
    o.audio = false;
    auto owned = std::make_unique<engine::SdlBackend>(o);
    auto* backend = owned.get();
    engine::Engine eng(std::move(owned));
    engine::InstallDefaultSystems(eng);
    engine::ui::InstallSystems(eng);
    if (!backend->Open()) {
        state.SkipWithError("no window");
        return;
    }
    {
        engine::VideoPlayer player;
        player.SetUrl(kClip);
        player.SetLooping(true);
        player.SetWaitForFrames(false);
        player.Play();
        build(engine::ui::CreateCanvas("Canvas", 0, {1280, 720})->object(),
              player.CurrentTexture());
        for (int i = 0; i < 600 && player.CurrentTexture()->width() == 0; ++i)
            eng.Step();
        if (player.CurrentTexture()->width() != 1280) {
            state.SkipWithError(("the clip did not play: " + player.ErrorText()).c_str());
            return;
        }
        if (ready)
            ready();

        std::vector<double> all, uploads, renders;
        auto next = Clock::now();
        for (auto _ : state) {
            const auto version = player.CurrentTexture()->version();
            const auto start = Clock::now();
            eng.Step();
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            state.SetIterationTime(ms / 1000);
            all.push_back(ms);
            renders.push_back(backend->lastRenderMicros() / 1000.0);
            if (player.CurrentTexture()->version() != version)
                uploads.push_back(ms);
            // Keep to 60 frames a second of real time, so the decoder runs at the clip's rate.
            next += std::chrono::microseconds(kFrameMicros);
            std::this_thread::sleep_until(next);
        }
        const double median = Median(all);
        state.counters["median_ms"] = median;
        state.counters["median_new_picture_ms"] = Median(uploads);
        state.counters["median_render_ms"] = Median(renders);
        state.counters["new_pictures"] = static_cast<double>(uploads.size());
        if (median >= kBudgetMs)
            state.SkipWithError("the median frame took 8 ms or more");
    }
    backend->Close();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

void BM_VideoAlone(benchmark::State& state) {
    MeasureFrames(state,
                  [](engine::Object* canvas, const std::shared_ptr<engine::Texture>& video) {
                      auto* screen = engine::ui::CreateImage("Video", canvas, {1, 1, 1, 1});
                      engine::ui::RectOf(screen->object())->Stretch();
                      screen->texture = video;
                  },
                  {});
}

void BM_VideoUnderInterface(benchmark::State& state) {
    MeasureFrames(state, BuildInterface, {});
}

void BM_TileGrid6x6(benchmark::State& state) {
    MZGridProperties* grid = nullptr;
    GridEffects* effects = nullptr;
    EdgeLinesControl* edges = nullptr;
    const auto build = [&](engine::Object* canvas, const std::shared_ptr<engine::Texture>& video) {
        using namespace engine::ui;
        auto* screen = CreateImage("Video", canvas, {1, 1, 1, 1});
        RectOf(screen->object())->Stretch();
        screen->texture = video;
        engine::Object* panel = CreateElement("TilePanel", canvas)->object();
        RectOf(panel)->Stretch();
        engine::Object* game = engine::Object::Create("MoszelMain");
        grid = game->AddComponent<MZGridProperties>();
        edges = game->AddComponent<EdgeLinesControl>();
        effects = game->AddComponent<GridEffects>();
        auto* view = game->AddComponent<TileGridView>();
        view->TilePanel = panel;
        view->VideoImage = screen;
        view->texture = video;
        engine::Object* lines = engine::Object::Create("EdgeLines");
        for (std::size_t i = 0; i < 4; ++i) {
            engine::Object* line = engine::Object::Create("Line" + std::to_string(i), lines);
            auto* renderer = line->AddComponent<engine::LineRenderer>();
            renderer->useWorldSpace = true;
            renderer->startWidth = renderer->endWidth = 4;
            edges->LineObjects[i] = line;
        }
        edges->lineRendererPrefabParent = engine::Object::Create("Outlines");
    };
    const auto ready = [&] {
        DrawObjects::ScrResChged();
        grid->MZGP.XSize = grid->MZGP.YSize = 6;
        grid->InitGrid(grid->MZGP);
        // A third of the tiles home, in a few groups, so the outlines have work to do.
        for (int p = 0; p < 36; p += 3)
            grid->SwitchPanels(p, grid->GridListLoc[static_cast<std::size_t>(p)]);
        grid->SwitchGridEffect(true);
        edges->ChangeCorners(true, false);
        effects->ShowCorrectTiles();
    };
    MeasureFrames(state, build, ready);
}

// The play screen with the magnifying glass open: the clip on the play canvas, the glass's
// canvas (the lens and its twin, their handles, the buttons) over it, and every frame drawn
// through the magnifier effect: the frame into a target texture, copied, and the two lenses
// drawn again enlarged.
void BM_PlayScreenWithLensOpen(benchmark::State& state) {
    MagnGlassControl* mgc = nullptr;
    const auto build = [&](engine::Object*, const std::shared_ptr<engine::Texture>& video) {
        scr::level = std::make_shared<levelobj>("", "");
        DrawObjects::ScrResChged();
        engine::Object* root = engine::ui::CreateCanvas("GameCanvas", 0)->object();
        engine::ui::Image* image = engine::ui::CreateImage("VideoImage", root);
        engine::ui::RectOf(image->object())->Stretch();
        image->preserveAspect = true;
        image->texture = video;
        engine::Object* game = engine::Object::Create("GameController");
        mgc = BuildMagnifier(game, game->AddComponent<GameDisplay>(), nullptr);
    };
    const auto ready = [&] {
        DrawObjects::ScrResChged();
        mgc->PopDuration = 0;  // open at once: every measured frame has both lenses
        mgc->SwitchMagnifyGlass();
        if (!engine::ScreenEffect::Drawn())
            state.SkipWithError("the lens did not open");
    };
    MeasureFrames(state, build, ready);
    App::ResetClassState();
}

BENCHMARK(BM_VideoAlone)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VideoUnderInterface)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayScreenWithLensOpen)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TileGrid6x6)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
