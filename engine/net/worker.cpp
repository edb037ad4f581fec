#include "engine/net/worker.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::net {

std::shared_ptr<Worker> Worker::Shared() {
    static std::mutex mutex;
    static std::shared_ptr<Worker> worker;
    std::lock_guard lock(mutex);
    if (!worker) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        worker = std::make_shared<Worker>();
    }
    return worker;
}

Worker::Worker() : multi_(curl_multi_init()) {
    thread_ = std::thread([this] { Run(); });
}

Worker::~Worker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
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
    curl_multi_wakeup(multi_);
}

void Worker::Cancel(const std::shared_ptr<Transfer>& transfer) {
    std::unique_lock lock(mutex_);
    if (transfer->done.load(std::memory_order_acquire)) {
        return;
    }
    auto waiting = std::find(incoming_.begin(), incoming_.end(), transfer);
    if (waiting != incoming_.end()) {
        incoming_.erase(waiting);
        transfer->Finish("aborted");
        return;
    }
    transfer->cancel_handled = false;
    cancels_.push_back(transfer);
    curl_multi_wakeup(multi_);
    cancelled_.wait(lock, [&] { return transfer->cancel_handled; });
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
            starting.swap(incoming_);
            AnswerCancels(released);
        }
        Release(released);
        Launch(starting);
        int still_running = 0;
        CURLMcode code = curl_multi_perform(multi_, &still_running);
        if (code != CURLM_OK) {
            Log::Error("web worker: {}", curl_multi_strerror(code));
        }
        Collect();
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, transfer] : running_) {
        AbandonTransfer(*transfer, "aborted");
        released.push_back(transfer);
    }
    running_.clear();
    Release(released);
}

void Worker::AnswerCancels(std::vector<std::shared_ptr<Transfer>>& released) {
    if (cancels_.empty()) {
        return;
    }
    for (auto& transfer : cancels_) {
        auto found = transfer->easy ? running_.find(transfer->easy) : running_.end();
        if (found != running_.end()) {
            running_.erase(found);
            AbandonTransfer(*transfer, "aborted");
            released.push_back(transfer);
        }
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

void Worker::Launch(std::vector<std::shared_ptr<Transfer>>& starting) {
    for (auto& transfer : starting) {
        if (!BeginTransfer(*transfer)) {
            continue;
        }
        CURLMcode code = curl_multi_add_handle(multi_, transfer->easy);
        if (code != CURLM_OK) {
            AbandonTransfer(*transfer, curl_multi_strerror(code));
            FreeTransferHandle(*transfer);
            continue;
        }
        running_.emplace(transfer->easy, transfer);
    }
    starting.clear();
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
        std::shared_ptr<Transfer> transfer = found->second;
        running_.erase(found);
        curl_multi_remove_handle(multi_, transfer->easy);
        EndTransfer(*transfer, result);
    }
}

}  // namespace engine::net
