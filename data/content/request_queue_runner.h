#pragma once
// The runner the two request queues share. Waiting requests start, oldest first, into every
// free slot: at the runner's first step (so a burst starts at once up to the limit), then
// whenever a request ends (its routine fills the slot it freed, in the same frame), and at
// each frame on which a slot is free with a request waiting (a raised limit). No fixed pause
// anywhere. A limit still 0 at the first step takes the default.
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

#include <functional>
#include <list>
#include <memory>

namespace content {

// Starts waiting requests into the free slots.
template <typename Request>
void StartWaiting(engine::Behaviour& owner, std::list<std::shared_ptr<Request>>& queued,
                  std::list<std::shared_ptr<Request>>& executing, int limit,
                  const std::function<engine::Routine(std::shared_ptr<Request>)>& start) {
    while (!queued.empty() && static_cast<int>(executing.size()) < limit) {
        std::shared_ptr<Request> next = queued.back();
        queued.pop_back();
        executing.push_back(next);
        owner.StartRoutine(start(std::move(next)));
    }
}

// `fill` runs StartWaiting for the queue.
template <typename Request>
engine::Routine RunRequestQueue(std::list<std::shared_ptr<Request>>& queued,
                                std::list<std::shared_ptr<Request>>& executing, int& limit,
                                int defaultLimit, std::function<void()> fill) {
    if (limit == 0)
        limit = defaultLimit;
    for (;;) {
        fill();
        co_await engine::Until(
            [&] { return !queued.empty() && static_cast<int>(executing.size()) < limit; });
    }
}

// Takes a finished request out of the running list.
template <typename Request>
void RemoveRequest(std::list<std::shared_ptr<Request>>& executing,
                   const std::shared_ptr<Request>& request) {
    executing.remove(request);
}

}  // namespace content
