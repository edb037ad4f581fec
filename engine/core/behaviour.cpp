/*
 * Turns changes of a component's state into lifecycle hooks and ties routines to the behaviour
 * that started them. Attaching and later changes both go through OnStateChanged, which compares
 * the wanted state with running_. Routines run in the World's scheduler, while routines_ keeps
 * their entries so they can be stopped together.
 */
#include "engine/core/behaviour.h"

#include "engine/core/world.h"

#include <algorithm>
#include <utility>

namespace engine {

RoutineHandle Behaviour::StartRoutine(Routine routine, std::shared_ptr<void> keepAlive) {
    RoutineHandle handle =
        World::Get().routines.Start(this, std::move(routine), std::move(keepAlive));
    if (handle.done())
        return handle;
    // Forget finished ones now and then; the bound doubles, so a start stays O(1) on average.
    if (routines_.size() >= pruneRoutinesAt_) {
        std::erase_if(routines_, [](const auto& e) { return e->finished(); });
        pruneRoutinesAt_ = std::max<std::size_t>(8, routines_.size() * 2);
    }
    routines_.push_back(handle.entry());
    return handle;
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    World::Get().routines.Stop(handle);
}

void Behaviour::StopAllRoutines() {
    auto& scheduler = World::Get().routines;
    // The list is emptied first, so nothing reached from Stop can change it mid-walk.
    for (auto& e : std::exchange(routines_, {}))
        scheduler.Stop(RoutineHandle(std::move(e)));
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
        // Set before the call, so a state change made inside Awake cannot run it twice.
        awake_ = true;
        Awake();
    }
    // Read after Awake, which may itself have disabled this behaviour.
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
