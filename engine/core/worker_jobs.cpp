/*
 * Counts running jobs under one mutex, with a condition variable that End signals at zero. Each
 * Begin needs exactly one End, or WaitIdle misjudges.
 */
#include "engine/core/worker_jobs.h"

#include <condition_variable>
#include <mutex>

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
};

State& S() {
    // Never destroyed: workers may still end jobs while the program's statics go.
    static State* s = new State;
    return *s;
}

}  // namespace

void WorkerJobs::Begin() {
    std::lock_guard lock(S().mutex);
    ++S().running;
}

void WorkerJobs::End() {
    std::lock_guard lock(S().mutex);
    if (--S().running == 0)
        S().idle.notify_all();
}

int WorkerJobs::Running() {
    std::lock_guard lock(S().mutex);
    return S().running;
}

bool WorkerJobs::WaitIdle(std::chrono::steady_clock::duration bound) {
    std::unique_lock lock(S().mutex);
    // The count is tested before sleeping, so an idle start returns true at once; on timeout the
    // last test decides.
    return S().idle.wait_for(lock, bound, [] { return S().running == 0; });
}

}  // namespace engine
