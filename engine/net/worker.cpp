/*
 * Runs the transfers on one thread around one curl multi handle. Callers add to incoming_ or
 * cancels_ under mutex_ and wake the thread; each turn of Run() takes both lists, fills the lanes,
 * starts new transfers, lets curl work and collects what ended. The lanes' counts and queues
 * belong to the worker thread and need no lock. Once a turn has launched a transfer, it is in
 * running_, waiting in its lane, or done, and cancelling relies on that.
 */
#include "engine/net/worker.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace engine::net {

std::shared_ptr<Worker> Worker::Shared() {
    static std::mutex mutex;
    static std::shared_ptr<Worker> worker;
    // The lock lets one caller build the worker, and curl's global set-up runs before the
    // constructor makes the multi handle.
    std::lock_guard lock(mutex);
    if (!worker) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        worker = std::make_shared<Worker>();
    }
    return worker;
}

Worker::Worker() : multi_(curl_multi_init()) {
    // Started in the body, when the members are already built, since Run() uses them at once.
    thread_ = std::thread([this] { Run(); });
}

Worker::~Worker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    // No lock is needed after the join. These were submitted but not taken by the worker, and
    // Finish() lets their pollers see an end.
    for (auto& transfer : incoming_) {
        transfer->Finish("aborted");
    }
    curl_multi_cleanup(multi_);
}

void Worker::Submit(std::shared_ptr<Transfer> transfer) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
    }
    // This curl call is allowed from another thread, and a wake sent while the worker is not
    // polling ends its next poll at once, so it is not lost.
    curl_multi_wakeup(multi_);
}

void Worker::Cancel(const std::shared_ptr<Transfer>& transfer) {
    std::unique_lock lock(mutex_);
    if (transfer->done.load(std::memory_order_acquire)) {
        return;
    }
    // Still listed means the worker has not taken it, so the caller can finish it here under the
    // lock.
    auto waiting = std::find(incoming_.begin(), incoming_.end(), transfer);
    if (waiting != incoming_.end()) {
        incoming_.erase(waiting);
        transfer->Finish("aborted");
        return;
    }
    transfer->cancel_handled = false;
    cancels_.push_back(transfer);
    curl_multi_wakeup(multi_);
    // Waiting gives up mutex_, which the worker needs in order to answer. The flag is checked
    // because notify_all wakes the callers of other cancels too.
    cancelled_.wait(lock, [&] { return transfer->cancel_handled; });
}

void Worker::Wake() {
    curl_multi_wakeup(multi_);
}

void Worker::Run() {
    std::vector<std::shared_ptr<Transfer>> starting;
    std::vector<std::shared_ptr<Transfer>> released;
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) {
                break;
            }
            // A transfer in cancels_ had already left incoming_ when Cancel() looked, so an
            // earlier turn launched it and it cannot be in `starting` now.
            starting.swap(incoming_);
            AnswerCancels(released);
        }
        Release(released);
        StartWaiting();  // places freed by cancels, a raised limit; before newer transfers
        Launch(starting);
        int still_running = 0;
        CURLMcode code = curl_multi_perform(multi_, &still_running);
        if (code != CURLM_OK) {
            Log::Error("web worker: {}", curl_multi_strerror(code));
        }
        Collect();
        // Those a completion let in start now; curl's wait returns at once for new handles.
        StartWaiting();
        // Sleeps for at most 1000 ms, less when a socket is ready or a wake arrives.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    AbortWaiting();
    for (auto& [easy, transfer] : running_) {
        LeaveLane(*transfer);
        AbandonTransfer(*transfer, "aborted");
        released.push_back(transfer);
    }
    running_.clear();
    Release(released);
}

void Worker::AbortWaiting() {
    for (auto& lane : waitingLanes_) {
        // A waiting transfer and its lane hold each other by shared_ptr; emptying the queue breaks
        // that cycle so both can be freed.
        for (auto& transfer : std::exchange(lane->waiting, {})) {
            transfer->Finish("aborted");
        }
    }
    waitingLanes_.clear();
}

void Worker::LeaveLane(Transfer& transfer) {
    if (transfer.lane) {
        --transfer.lane->running;
    }
}

void Worker::StartWaiting() {
    // With limit 3, one running and four waiting, two start and the lane stays listed for the
    // other two. A transfer that fails to begin takes no place, so the loop goes on to the next.
    std::erase_if(waitingLanes_, [this](const std::shared_ptr<Lane>& lane) {
        while (!lane->waiting.empty() && lane->running < lane->limit.load()) {
            std::shared_ptr<Transfer> next = std::move(lane->waiting.front());
            lane->waiting.pop_front();
            Begin(next);
        }
        return lane->waiting.empty();
    });
}

void Worker::AnswerCancels(std::vector<std::shared_ptr<Transfer>>& released) {
    if (cancels_.empty()) {
        return;
    }
    for (auto& transfer : cancels_) {
        auto found = transfer->easy ? running_.find(transfer->easy) : running_.end();
        if (found != running_.end()) {
            running_.erase(found);
            LeaveLane(*transfer);
            AbandonTransfer(*transfer, "aborted");
            // Only collected here: taking the handle out of curl can be slow, so Release() does it
            // after the lock is dropped.
            released.push_back(transfer);
        } else if (transfer->lane) {
            auto& waiting = transfer->lane->waiting;
            auto queued = std::find(waiting.begin(), waiting.end(), transfer);
            if (queued != waiting.end()) {
                waiting.erase(queued);
                transfer->Finish("aborted");
            }
        }
        // Set even if the transfer was found nowhere, because it ended before the cancel was read;
        // its caller would otherwise wait forever.
        transfer->cancel_handled = true;
    }
    cancels_.clear();
    cancelled_.notify_all();
}

void Worker::Release(std::vector<std::shared_ptr<Transfer>>& released) {
    for (auto& transfer : released) {
        curl_multi_remove_handle(multi_, transfer->easy);
        FreeTransferHandle(*transfer);
    }
    released.clear();
}

// With limit 2 and an idle lane, five new transfers give two begun and three queued. The queue is
// checked as well as the count, since a limit raised after StartWaiting() can leave room while
// older transfers still wait.
void Worker::Launch(std::vector<std::shared_ptr<Transfer>>& starting) {
    for (auto& transfer : starting) {
        Lane* lane = transfer->lane.get();
        // Behind those already waiting, so that a lane keeps its order.
        if (lane && (!lane->waiting.empty() || lane->running >= lane->limit.load())) {
            if (std::find(waitingLanes_.begin(), waitingLanes_.end(), transfer->lane) ==
                waitingLanes_.end()) {
                waitingLanes_.push_back(transfer->lane);
            }
            // Moved from last, because the lines above still read the transfer's lane.
            lane->waiting.push_back(std::move(transfer));
            continue;
        }
        Begin(transfer);
    }
    starting.clear();
}

void Worker::Begin(const std::shared_ptr<Transfer>& transfer) {
    if (!BeginTransfer(*transfer)) {
        return;
    }
    CURLMcode code = curl_multi_add_handle(multi_, transfer->easy);
    if (code != CURLM_OK) {
        AbandonTransfer(*transfer, curl_multi_strerror(code));
        FreeTransferHandle(*transfer);
        return;
    }
    // The place is taken only once curl has the handle, so each entry of running_ with a lane
    // matches one LeaveLane().
    if (transfer->lane) {
        ++transfer->lane->running;
    }
    running_.emplace(transfer->easy, transfer);
}

void Worker::Collect() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        auto found = running_.find(message->easy_handle);
        if (found == running_.end()) {
            continue;
        }
        // The message dies with the handle's removal.
        CURLcode result = message->data.result;
        // This copy keeps the transfer alive after its entry in running_ is erased.
        std::shared_ptr<Transfer> transfer = found->second;
        running_.erase(found);
        LeaveLane(*transfer);
        // The handle must leave the multi handle before EndTransfer() frees it.
        curl_multi_remove_handle(multi_, transfer->easy);
        EndTransfer(*transfer, result);
    }
}

}  // namespace engine::net
