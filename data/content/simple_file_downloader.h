#pragma once
// The application's queue of small web downloads (scene icons, video thumbnails, hint
// bundles). Callers enqueue a request with an address and two callbacks; a runner starts
// waiting requests, oldest first, as soon as fewer than MaxConcurrentRequests run, and
// every request ends with exactly one of its callbacks, on the main thread. The next waiting
// requests are handed to the network worker ahead, in a lane of the same limit: the worker
// starts each the moment a transfer ends, and a request whose answer is already in when its
// slot frees ends in that same frame, so many small files arrive at the network's pace. No retries,
// no priorities. The queue lives on its own scene object: when that object goes (its scene is
// unloaded), waiting and running requests are dropped without callbacks, and the next use
// makes a new queue.
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/gfx/texture.h"
#include "engine/net/web_request.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class SimpleFileDownloader : public engine::Behaviour {
  public:
    // A finished download, valid only while onDone runs: take what is needed during the call.
    class Result {
      public:
        explicit Result(std::shared_ptr<engine::WebRequest> www) : _UsedWWW(std::move(www)) {}
        // The bytes decoded as a picture; null when they are not one.
        std::shared_ptr<engine::Texture> CreateTextureFromReceivedData() const;
        std::vector<std::uint8_t> CreateBytesFromReceivedData() const;

      private:
        std::shared_ptr<engine::WebRequest> _UsedWWW;
    };

    struct Request {
        std::string url;
        // Either may be empty.
        std::function<void(const Result&)> onDone;
        std::function<void()> onError;
    };

    static inline engine::Ref<SimpleFileDownloader> _Instance = engine::ClassWide(_Instance);

    // The queue, made on an object named "SimpleFileDownloader" in the current scene when
    // there is none.
    static SimpleFileDownloader& Instance();

    // Waits until the runner's next step.
    void Enqueue(std::shared_ptr<Request> request);

    // 0 until the runner starts takes the settings' default.
    int MaxConcurrentRequests() const { return maxConcurrentRequests_; }
    void SetMaxConcurrentRequests(int n);
    // Waiting plus running requests.
    int CurrentRequestCount() const {
        return static_cast<int>(_QueuedRequests.size() + _ExecutingRequests.size());
    }
    // Requests that have ended, either way.
    int CompletedRequestCount = 0;
    // Waiting requests handed to the worker ahead, as many per slot: enough for the worker to
    // stay busy through a frame on small files; their answers wait in memory until taken.
    static constexpr int AheadPerSlot = 8;

    void Start() override;
    void OnDestroy() override;

    // Newest first; the runner takes from the back.
    std::list<std::shared_ptr<Request>> _QueuedRequests;
    std::list<std::shared_ptr<Request>> _ExecutingRequests;

  private:
    int maxConcurrentRequests_ = 0;
    std::unique_ptr<engine::WebRequestLane> lane_;  // made by the runner's first step
    std::unordered_map<std::shared_ptr<Request>, std::shared_ptr<engine::WebRequest>> ahead_;

    // Starts waiting requests into the free slots and hands the next ones ahead.
    void FillSlots();
    void HandAhead();
    // The request's transfer: the one handed ahead, or a new one started now.
    std::shared_ptr<engine::WebRequest> TakeTransfer(const std::shared_ptr<Request>& request);
    engine::Routine Download(std::shared_ptr<Request> request);
};
