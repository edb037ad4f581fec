/*
 * Collects functions from any thread under a mutex and runs them, in posting order, on the thread
 * that calls Drain.
 */
#include "engine/core/main_thread.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}

std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> q;
    return q;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(Mutex());
    Queue().push_back(std::move(work));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(Mutex());
        work.swap(Queue());
    }
    // Runs unlocked; work posted from here waits for the next Drain.
    for (auto& w : work)
        w();
}

}  // namespace engine
