#pragma once
// A component with per-frame work. The engine calls, on the main thread:
//   Awake()   once, when the behaviour is first attached to an active object (or when its
//             object first becomes active);
//   OnEnable()/OnDisable() when it starts or stops running (enabled and active in hierarchy);
//   Start()   once, before its first Update();
//   Update(), LateUpdate() every frame while running;
//   OnDestroy() when it is destroyed (only if it was awake);
//   OnApplicationQuit(), OnApplicationPause(paused), OnApplicationFocus(focused).
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Behaviour : public Component {
  public:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine's own Update and LateUpdate mark the behaviour as having none, so the frame
    // loop stops calling it (an override never reaches them).
    virtual void Update() { hasUpdate_ = false; }
    virtual void LateUpdate() { hasLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    // Runs the routine up to its first wait; it is resumed each frame until it ends, is
    // stopped, or this behaviour is destroyed. Routines go on while the object is inactive.
    // `keepAlive` (what the routine works on, when that is not this behaviour) is held
    // until the routine has ended and its frame is gone.
    RoutineHandle StartRoutine(Routine routine, std::shared_ptr<void> keepAlive = {});
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool awake() const { return awake_; }

    // Engine notifications.
    void OnAttached() override;
    void OnStateChanged() override;

  private:
    friend class World;
    bool awake_ = false;
    bool started_ = false;
    bool running_ = false;  // OnEnable was called and OnDisable not since
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    // Where World keeps it, and the routines it started: a destroyed behaviour finds both
    // directly, so destroying many objects costs each only its own.
    std::size_t slot_ = 0;
    using RoutineList =
        std::vector<std::shared_ptr<RoutineEntry>, SmallAllocator<std::shared_ptr<RoutineEntry>>>;
    RoutineList routines_;
    std::size_t pruneRoutinesAt_ = 8;
};

}  // namespace engine
