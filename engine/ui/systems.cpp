#include "engine/ui/systems.h"

#include "engine/core/class_state.h"
#include "engine/core/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/modal.h"
#include "engine/ui/tweens.h"

namespace engine::ui {
namespace {

// The engine the systems are installed on; cleared with the class-wide state when an engine
// ends, so a new engine at an old address is seen as new.
Engine* installedOn = nullptr;
const bool registered =
    ClassState::Register([] { installedOn = nullptr; }, ClassState::Scope::Engine);

}  // namespace

void InstallSystems(Engine& engine) {
    if (installedOn == &engine)
        return;
    installedOn = &engine;
    Input::pointerEvents().Add([](const InputEvent& e) { EventSystem::Dispatch(e); });
    engine.AddSystem([] { tween::Tick(); });
}

}  // namespace engine::ui
