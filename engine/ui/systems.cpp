#include "engine/ui/systems.h"

#include "engine/core/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/modal.h"
#include "engine/ui/tweens.h"

#include <memory>

namespace engine::ui {
namespace {

struct Installed {
    Engine* engine = nullptr;
    // Held by our pointer listener: it expires when engine::Input drops its listeners (a
    // new engine resets input), which tells a new engine at an old address from the same one.
    std::weak_ptr<int> listening;
};

Installed& I() {
    static Installed i;
    return i;
}

}  // namespace

void InstallSystems(Engine& engine) {
    auto& i = I();
    if (i.engine == &engine && !i.listening.expired())
        return;
    tween::KillAll();
    tween::Init();
    EventSystem::Reset();
    Modal::Reset();
    i.engine = &engine;
    auto marker = std::make_shared<int>(0);
    i.listening = marker;
    Input::pointerEvents().Add([marker](const InputEvent& e) { EventSystem::Dispatch(e); });
    engine.AddSystem([] { tween::Tick(); });
}

}  // namespace engine::ui
