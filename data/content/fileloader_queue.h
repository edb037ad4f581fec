#pragma once
// The application's queue of local file reads (cached icons and bundles): the same shape as
// SimpleFileDownloader, reading whole files through the asynchronous file worker. A missing
// or unreadable file calls onError; there is no time-out and no error record. Requests of a
// queue whose object goes are dropped without callbacks.
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/gfx/texture.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

class FileloaderQueue : public engine::Behaviour {
  public:
    class Result {
      public:
        explicit Result(std::vector<std::uint8_t> abytes) : bytes(std::move(abytes)) {}
        // The bytes decoded as a picture (the texture takes the picture's size); null when
        // they are not one.
        std::shared_ptr<engine::Texture> CreateTextureFromReceivedData() const;
        const std::vector<std::uint8_t>& CreateBytesFromReceivedData() const { return bytes; }

      private:
        std::vector<std::uint8_t> bytes;
    };

    struct Request {
        std::string url;  // a full file path
        std::function<void(const Result&)> onDone;
        std::function<void()> onError;
    };

    static inline engine::Ref<FileloaderQueue> _Instance = engine::ClassWide(_Instance);

    // The queue, made on an object named "FileloaderQueue" in the current scene when there
    // is none.
    static FileloaderQueue& Instance();

    void Enqueue(std::shared_ptr<Request> request);

    int MaxConcurrentRequests() const { return maxConcurrentRequests_; }
    void SetMaxConcurrentRequests(int n) { maxConcurrentRequests_ = n; }

    void Start() override;
    void OnDestroy() override;

    std::list<std::shared_ptr<Request>> _QueuedRequests;
    std::list<std::shared_ptr<Request>> _ExecutingRequests;

  private:
    int maxConcurrentRequests_ = 0;

    // Starts waiting requests into the free slots.
    void FillSlots();
    engine::Routine Load(std::shared_ptr<Request> request);
};
