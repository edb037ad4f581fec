#include "engine/core/behaviour.h"

#include "engine/core/world.h"

namespace engine {

RoutineHandle Behaviour::StartRoutine(Routine routine, std::shared_ptr<void> keepAlive) {
    return World::Get().routines.Start(this, std::move(routine), std::move(keepAlive));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    World::Get().routines.Stop(handle);
}

void Behaviour::StopAllRoutines() {
    World::Get().routines.StopAll(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return !destroyed() && enabled() && object() && object()->activeInHierarchy();
}

void Behaviour::OnAttached() {
    OnStateChanged();
}

void Behaviour::OnStateChanged() {
    if (destroyed() || !object())
        return;
    if (!awake_ && object()->activeInHierarchy()) {
        awake_ = true;
        Awake();
    }
    bool runningNow = isActiveAndEnabled();
    if (runningNow == running_)
        return;
    running_ = runningNow;
    if (running_)
        OnEnable();
    else
        OnDisable();
}

}  // namespace engine
