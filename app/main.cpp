// Zarvo: picks a backend, sets up the folders and the device, registers the scenes and runs
// the frame loop from the boot scene.
#include "app/options.h"
#include "app/scenes.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/application.h"
#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/systems/default_systems.h"

#include <fmt/format.h>

#include <memory>

namespace {

std::unique_ptr<engine::Backend> MakeBackend(const zarvo::Options& o) {
    if (o.backend == "headless")
        return std::make_unique<engine::HeadlessBackend>();
    // No window backend in this build yet: run headless rather than not at all.
    engine::Log::Warning("no window backend in this build; running headless");
    return std::make_unique<engine::HeadlessBackend>();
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
    if (!eng.backend().Open())
        return 1;

    zarvo::RegisterScenes();
    const auto first = zarvo::FirstScene();
    if (engine::Scenes::IsRegistered(first))
        engine::Scenes::Load(first);
    else
        engine::Log::Warning("the scene '{}' is not in this build", first);

    auto frames = eng.Run(o.frames);
    std::string scenes;
    for (auto* s : engine::Scenes::Loaded())
        scenes += (scenes.empty() ? "" : ", ") + s->name();
    fmt::print("zarvo: {} frames, {:.2f} s of game time, backend {}, device {}, scenes: {}\n",
               frames, engine::Time::time(), backendName, engine::Device::info().model,
               scenes.empty() ? "none" : scenes);
    return engine::Application::exitCode();
}
