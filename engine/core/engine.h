#pragma once
// The frame loop. Each frame, in this order:
//   time advances; work posted from other threads runs; queued scene loads and unloads are
//   applied; input is read; Start() for new behaviours; Update(); routines; the frame
//   systems (video clocks, tweens, ...); LateUpdate(); drawing; end-of-frame routines;
//   destruction of what was destroyed during the frame.
#include "engine/core/backend.h"
#include "engine/core/event.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Engine {
  public:
    explicit Engine(std::unique_ptr<Backend> backend);
    // Destroys every scene and object (OnDestroy runs), then resets all class-wide state
    // (engine::ClassState).
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();
    Backend& backend() { return *backend_; }

    // Runs one frame; false once the program has quit.
    bool Step();
    // Runs frames until the program quits or maxFrames (when >= 0) have run; returns the
    // number of frames run.
    std::int64_t Run(std::int64_t maxFrames = -1);

    // Facilities with per-frame work add a system; it runs after the routines.
    EventToken AddSystem(std::function<void()> system) { return systems_.Add(std::move(system)); }
    void RemoveSystem(EventToken token) { systems_.Remove(token); }

  private:
    std::unique_ptr<Backend> backend_;
    Event<> systems_;
    bool quit_ = false;
};

}  // namespace engine
