#pragma once
// The network worker: one thread that drives every transfer through one curl multi handle,
// so any number of requests cost one thread. Requests reach it through a locked hand-over
// list; it wakes from its wait whenever one arrives or is cancelled. Transfers of a lane wait
// on the worker while their lane is full, and the worker starts the next of them itself the
// moment one ends, so a queue of small files is not paced by the frames that poll it.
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
    // Looks again at the lanes (a limit was raised).
    void Wake();

  private:
    void Run();
    // Starts submitted transfers, or queues them behind their lane; worker thread, without
    // the lock.
    void Launch(std::vector<std::shared_ptr<Transfer>>& starting);
    // Hands one transfer to curl.
    void Begin(const std::shared_ptr<Transfer>& transfer);
    // Starts the waiting transfers of lanes that have room.
    void StartWaiting();
    // A transfer of a lane has left curl: its place is free.
    static void LeaveLane(Transfer& transfer);
    // Ends every transfer still waiting in a lane.
    void AbortWaiting();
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
    std::vector<std::shared_ptr<Lane>> waitingLanes_;  // lanes with transfers waiting
    std::thread thread_;
};

}  // namespace engine::net
