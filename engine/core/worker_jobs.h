#pragma once
// A count of the jobs handed to worker threads (web transfers, file reads and writes) whose
// outcome the main thread has not yet been given. The game never looks at it: tests wait
// for it to fall to zero before they let more game time pass, since a worker's real time
// has nothing to do with the virtual clock.
#include <chrono>

namespace engine {

class WorkerJobs {
  public:
    // A job was handed to a worker; any thread.
    static void Begin();
    // Its outcome is there for the main thread to take (posted, or set for polling).
    static void End();
    static int Running();
    // Blocks until no job is running or `bound` has passed; false when some still run.
    static bool WaitIdle(std::chrono::steady_clock::duration bound);
};

}  // namespace engine
