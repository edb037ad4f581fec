#include "engine/ui/systems.h"

#include "engine/core/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/modal.h"
#include "engine/ui/tweens.h"

namespace engine::ui {
namespace {

struct Installed {
    Engine* engine = nullptr;
    EventToken pointerToken = 0;
};

Installed& I() {
    static Installed i;
    return i;
}

}  // namespace

void InstallSystems(Engine& engine) {
    auto& i = I();
    // A new engine resets engine::Input, which drops our listener: that tells a new engine
    // made at the address of an old one from a second call for the same engine.
    if (i.engine == &engine && Input::pointerEvents().Remove(i.pointerToken)) {
        i.pointerToken =
            Input::pointerEvents().Add([](const InputEvent& e) { EventSystem::Dispatch(e); });
        return;
    }
    tween::KillAll();
    tween::Init();
    EventSystem::Reset();
    Modal::Reset();
    i.engine = &engine;
    i.pointerToken =
        Input::pointerEvents().Add([](const InputEvent& e) { EventSystem::Dispatch(e); });
    engine.AddSystem([] { tween::Tick(); });
}

}  // namespace engine::ui
