#pragma once
// Work handed from worker threads to the main thread. The engine drains the queue once per
// frame, swapping it out under the lock so that queued work can queue more.
#include <functional>

namespace engine {

class MainThread {
  public:
    static void Post(std::function<void()> work);
    // Runs everything posted so far; called by the engine each frame.
    static void Drain();
};

}  // namespace engine
