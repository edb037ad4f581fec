// Zarvo: picks a backend, sets up the folders and the device, registers the scenes and runs
// the frame loop from the boot scene.
#include "app/game_services.h"
#include "app/options.h"
#include "app/run_outcome.h"
#include "app/scene_run_alone.h"
#include "app/scenes.h"
#include "core/app/app.h"
#include "core/app/kw_games.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/gfx/image_decode.h"
#include "engine/systems/default_systems.h"
#include "engine/ui/systems.h"

#include <fmt/format.h>

#include <memory>

namespace {

std::unique_ptr<engine::Backend> MakeBackend(const zarvo::Options& o) {
    if (o.backend == "headless")
        return std::make_unique<engine::HeadlessBackend>();
    engine::SdlBackendOptions w;
    w.title = "Zarvo";
    w.width = o.width;
    w.height = o.height;
    w.fullscreen = o.fullscreen;
    // A screenshot run steps a fixed 1/60 s a frame, so the same command gives the same picture.
    if (!o.screenshot.empty())
        w.fixedStepMicros = engine::HeadlessBackend::kDefaultStep;
    return std::make_unique<engine::SdlBackend>(w);
}

// Runs the frames and writes the last one drawn; false (with the reason printed) when there is
// no picture to write.
bool RunForScreenshot(engine::Engine& eng, const zarvo::Options& o, std::int64_t& frames) {
    auto* window = dynamic_cast<engine::SdlBackend*>(&eng.backend());
    if (!window) {
        fmt::print(stderr, "zarvo: --screenshot needs the window (not --headless)\n");
        return false;
    }
    frames = o.frames > 1 ? eng.Run(o.frames - 1) : 0;
    window->CaptureNextFrame();
    if (frames + 1 != o.frames || !eng.Step()) {
        fmt::print(stderr, "zarvo: the game stopped after {} frames; no screenshot\n", frames);
        return false;
    }
    ++frames;
    std::string error;
    auto shot = window->LastCapture();
    if (!shot || !engine::SavePng(*shot, o.screenshot, &error)) {
        fmt::print(stderr, "zarvo: cannot write the screenshot: {}\n",
                   shot ? error : "nothing was drawn");
        return false;
    }
    fmt::print("zarvo: wrote {} ({}x{})\n", o.screenshot, shot->width(), shot->height());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = zarvo::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        fmt::print(stderr, "zarvo: {}\n{}", parsed.error, zarvo::Usage());
        return 2;
    }
    const auto& o = parsed.options;
    if (o.help) {
        fmt::print("{}", zarvo::Usage());
        return 0;
    }
    engine::Paths::SetApplicationName("zarvo");
    if (!o.dataDir.empty())
        engine::Paths::SetDataDir(o.dataDir);
    if (!o.contentDir.empty())
        engine::Paths::SetContentDir(o.contentDir);
    engine::Log::OpenFile((engine::Paths::DataDir() / "zarvo.log").string());
    if (!o.device.empty() && !engine::Device::ApplyProfile(o.device)) {
        fmt::print(stderr, "zarvo: unknown device profile '{}'\n", o.device);
        return 2;
    }
    if (o.width > 0)
        engine::Screen::Set(o.width, o.height, engine::Screen::dpi());

    auto backend = MakeBackend(o);
    const std::string backendName(backend->Name());
    engine::Engine eng(std::move(backend));
    // The facilities' per-frame work first: the window's Open then replaces the headless
    // sound output with its own.
    engine::InstallDefaultSystems(eng);
    engine::ui::InstallSystems(eng);
    if (!eng.backend().Open()) {
        fmt::print(stderr, "zarvo: cannot open a window here; run with --headless\n");
        return 1;
    }

    // A run on a fixed step (headless, or the window making a screenshot) keeps its dates on
    // the same clock as its frames: the game log's times then agree with the routines' waits.
    // Its random numbers repeat too, so the same command plays the same way (the play scene
    // playing itself taps at random offsets).
    if (backendName == "headless" || !o.screenshot.empty()) {
        engine::Clock::SetVirtual(std::chrono::system_clock::now());
        engine::Random::Seed(1);
    }

    zarvo::InstallGameServices();
    if (!o.game.empty())
        KWSetup::CurrentKWGame = o.game == "moszel" ? KWGames::Moszel
                                 : o.game == "both" ? KWGames::VARuredi
                                                    : KWGames::Zarvo;
    zarvo::RegisterScenes();
    std::string first = zarvo::FirstScene();
    if (!o.scene.empty()) {
        if (!engine::Scenes::IsRegistered(o.scene)) {
            fmt::print(stderr, "zarvo: no scene '{}' in this build\n", o.scene);
            return 2;
        }
        if (!zarvo::PrepareSceneRunAlone(o))
            return 2;
        if (App::SceneAfterSignIn.empty())
            first = o.scene;
    }
    if (engine::Scenes::IsRegistered(first))
        engine::Scenes::Load(first);
    else
        engine::Log::Warning("the scene '{}' is not in this build", first);

    std::int64_t frames = 0;
    if (!o.screenshot.empty()) {
        if (o.frames < 1) {
            fmt::print(stderr, "zarvo: --screenshot needs at least one frame\n");
            return 2;
        }
        if (!RunForScreenshot(eng, o, frames))
            return 1;
    } else {
        frames = eng.Run(o.frames);
    }
    std::string scenes;
    for (auto* s : engine::Scenes::Loaded())
        scenes += (scenes.empty() ? "" : ", ") + s->name();
    // A switch to a scene that this build does not have yet is named too.
    std::string next;
    if (auto last = engine::Scenes::LastLoad();
        last && !last->unload && last->isDone && last->failed)
        next = fmt::format(", next scene: {} (not in this build)", last->sceneName);
    // And what went wrong unnoticed (no log file, an unusable cache index).
    for (const auto& problem : engine::Log::Problems())
        next += "; " + problem;
    // A run that ends in an error dialog, or still on its way to a scene to play in, has
    // failed: scripts see it in the status and the summary line.
    const std::string failure = zarvo::EndFailure(o.frames > 0 && frames >= o.frames);
    if (!failure.empty())
        next += "; error: " + failure;
    fmt::print("zarvo: {} frames, {:.2f} s of game time, backend {}, device {}, scenes: {}{}\n",
               frames, engine::Time::time(), backendName, engine::Device::info().model,
               scenes.empty() ? "none" : scenes, next);
    const int status = engine::Application::exitCode();
    return status == 0 && !failure.empty() ? 1 : status;
}
