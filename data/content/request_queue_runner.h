#pragma once
// The runner the two request queues share: each step starts waiting requests, oldest first,
// into every free slot, then waits for the next step: the first frame on which a slot is
// free with a request waiting. So a burst of requests starts at once up to the limit, and a
// slot freed by a finished request is filled on the same or the next frame, with no fixed
// pause. A changed limit counts from the next step; a limit still 0 at the first step takes
// the default.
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
                                int defaultLimit,
                                std::function<engine::Routine(std::shared_ptr<Request>)> start) {
    if (limit == 0)
        limit = defaultLimit;
    const auto startable = [&] {
        return !queued.empty() && static_cast<int>(executing.size()) < limit;
    };
    for (;;) {
        while (startable()) {
            std::shared_ptr<Request> next = queued.back();
            queued.pop_back();
            executing.push_back(next);
            owner.StartRoutine(start(std::move(next)));
        }
        co_await engine::Until(startable);
    }
}

// Takes a finished request out of the running list.
template <typename Request>
void RemoveRequest(std::list<std::shared_ptr<Request>>& executing,
                   const std::shared_ptr<Request>& request) {
    executing.remove(request);
}

}  // namespace content
