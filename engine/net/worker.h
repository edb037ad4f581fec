#pragma once
// The network worker: one thread that drives every transfer through one curl multi handle,
// so any number of requests cost one thread. Requests reach it through a locked hand-over
// list; it wakes from its wait whenever one arrives or is cancelled.
// internal: engine/net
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
    // Ends the transfer with the error "aborted" unless it is already done. Returns once curl
    // can no longer reach its results and its partial file is gone; it never waits for the
    // network itself.
    void Cancel(const std::shared_ptr<Transfer>& transfer);

  private:
    void Run();
    // Starts submitted transfers; worker thread, without the lock.
    void Launch(std::vector<std::shared_ptr<Transfer>>& starting);
    // Answers cancels: abandons those still running into `released`; with mutex_ held.
    void AnswerCancels(std::vector<std::shared_ptr<Transfer>>& released);
    // Takes abandoned transfers out of curl; without the lock.
    void Release(std::vector<std::shared_ptr<Transfer>>& released);
    // Ends the transfers curl has completed.
    void Collect();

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
