#pragma once
// The network worker: one thread that drives every transfer through one curl multi handle,
// so any number of requests cost one thread. Requests reach it through a locked hand-over
// list; it wakes from its wait whenever one arrives or is cancelled.
#include <curl/curl.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/net/transfer.h"

namespace engine::net {

class Worker {
  public:
    // The program's worker, started on first use. Holders keep it alive; it stops (ending
    // whatever still runs) when the last holder lets go.
    static std::shared_ptr<Worker> Shared();

    Worker();
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Submit(std::shared_ptr<Transfer> transfer);
    // Ends the transfer with the error "aborted" unless it is already done. Returns once the
    // worker no longer touches it (its partial file removed).
    void Cancel(const std::shared_ptr<Transfer>& transfer);

  private:
    void Run();
    // Starts what was submitted and ends what was cancelled; with mutex_ held.
    void TakeHandOvers();
    // Ends the transfers curl has completed.
    void Collect();
    void Drop(const std::shared_ptr<Transfer>& transfer, const char* error_text);

    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::condition_variable cancelled_;
    std::vector<std::shared_ptr<Transfer>> incoming_;
    std::vector<std::shared_ptr<Transfer>> cancels_;
    bool stop_ = false;
    // Worker thread only.
    std::unordered_map<CURL*, std::shared_ptr<Transfer>> running_;
    std::thread thread_;
};

}  // namespace engine::net
