#pragma once
// The runner the two request queues share: each step starts the oldest waiting request
// when fewer than the limit run, then waits a frame; with every slot busy it waits `busyWait`
// seconds. So at most one request starts per frame, in the order they were enqueued, and a
// changed limit counts from the next step. A limit still 0 at the first step takes the
// default.
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

#include <functional>
#include <list>
#include <memory>

namespace content {

template <typename Request>
engine::Routine RunRequestQueue(engine::Behaviour& owner,
                                std::list<std::shared_ptr<Request>>& queued,
                                std::list<std::shared_ptr<Request>>& executing, int& limit,
                                int defaultLimit, double busyWait,
                                std::function<engine::Routine(std::shared_ptr<Request>)> start) {
    if (limit == 0)
        limit = defaultLimit;
    for (;;) {
        if (static_cast<int>(executing.size()) < limit) {
            if (!queued.empty()) {
                std::shared_ptr<Request> next = queued.back();
                queued.pop_back();
                executing.push_back(next);
                owner.StartRoutine(start(std::move(next)));
            }
            co_await engine::NextFrame();
        } else {
            co_await engine::Seconds(busyWait);
        }
    }
}

// Takes a finished request out of the running list.
template <typename Request>
void RemoveRequest(std::list<std::shared_ptr<Request>>& executing,
                   const std::shared_ptr<Request>& request) {
    executing.remove(request);
}

}  // namespace content
