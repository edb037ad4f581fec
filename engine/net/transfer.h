#pragma once
// The state of one transfer, shared by the WebRequest that polls it and the worker that runs
// it. Progress crosses threads through atomics; the results are written by the worker before
// it sets `done` (release) and read by others only after seeing it (acquire).
// internal: engine/net
#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/worker_jobs.h"
#include "engine/net/web_request.h"

namespace engine::net {

enum class Method { Get, Head, Post };

struct Transfer;

// Transfers that share a limit (a WebRequestLane): the worker runs at most `limit` of them at
// once and keeps the others waiting, in the order they came, until one ends.
struct Lane {
    std::atomic<int> limit{1};
    // The worker's own.
    int running = 0;
    std::deque<std::shared_ptr<Transfer>> waiting;
};

struct Transfer {
    // Set before Start(); read-only afterwards.
    Method method = Method::Get;
    std::string address;           // as the caller gave it
    std::filesystem::path target;  // GetToFile destination; empty = keep the body in memory
    std::string post_body;
    HttpHeaders request_headers;
    double timeout_seconds = 0;
    std::shared_ptr<Lane> lane;  // none: starts at once

    // Progress, written by the worker while it runs.
    std::atomic<int> status{0};
    std::atomic<std::int64_t> bytes{0};
    std::atomic<std::int64_t> expected{-1};
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    // GetToFile only: the answer came but the file could not be written or put in place.
    bool writeFailed = false;

    // Results, complete once `done`.
    std::string body;
    std::string error;
    std::string reason;                          // of the status line, e.g. "Not Found"
    std::map<std::string, std::string> headers;  // names in lower case

    // The worker's own, while the transfer runs.
    CURL* easy = nullptr;
    curl_slist* header_list = nullptr;
    std::FILE* file = nullptr;
    std::filesystem::path temp_path;
    bool local = false;  // a file:// read: no status line, 200 when read
    char error_buffer[CURL_ERROR_SIZE] = {};
    bool cancel_handled = false;  // guarded by the worker's mutex
    // Counted in WorkerJobs from Start() until it is done (or gone).
    std::atomic<bool> counted{false};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { Uncount(); }

    void Count() {
        if (!counted.exchange(true))
            WorkerJobs::Begin();
    }
    void Finish(std::string error_text) {
        error = std::move(error_text);
        done.store(true, std::memory_order_release);
        Uncount();
    }

  private:
    void Uncount() {
        if (counted.exchange(false))
            WorkerJobs::End();
    }
};

// Prepares the curl handle (and the temporary file) of a transfer. On failure the transfer is
// finished with the reason and false is returned.
bool BeginTransfer(Transfer& t);
// Ends a transfer curl has completed with `result`: checks the answer, puts the file in place
// or removes it, frees the handle and marks the transfer done.
void EndTransfer(Transfer& t, CURLcode result);
// Ends a transfer early with `error_text`: its partial file is removed and curl can no longer
// reach its results, so whoever waits for it may go on. The curl handle is left for the
// worker to take out of its multi handle and free with FreeTransferHandle(), which may take
// a while (a host name still being looked up) but keeps no one waiting.
void AbandonTransfer(Transfer& t, std::string error_text);
void FreeTransferHandle(Transfer& t);

}  // namespace engine::net
