#pragma once
// How the play scene fetches a scene's hint bundle: from the download cache when it holds
// the file, else from the scene's web folder. The cache and the download queues live in the
// data folder, beside the play folder, so the play scene reaches them only through this
// view, set at start-up (App::gameServices().HintBundleAccess). Callbacks run on the main
// thread, exactly one per fetch, and not at all when the queue's scene has gone.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class IHintBundleAccess {
  public:
    using OnBytes = std::function<void(std::vector<std::uint8_t> bytes, bool FromCache)>;
    using OnError = std::function<void(const std::string& message)>;

    virtual ~IHintBundleAccess() = default;

    // Reads the cached file (renewing its last use when asked) or downloads it from the
    // scene's web folder. FileName must be a plain file name.
    virtual void Fetch(const std::string& SceneCode, const std::string& FileName,
                       bool UpdateLastAccessed, OnBytes onBytes, OnError onError) = 0;
    // Stores bytes that were checked to be a good bundle under the file name in the cache.
    virtual bool Store(std::vector<std::uint8_t> bytes, const std::string& FileName) = 0;
};
