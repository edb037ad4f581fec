/*
 * Finds the texture for an icon code and keeps what was loaded. Fetch refuses unfit codes, then
 * reads the download cache if the icon is listed there, else builds a web address and queues a
 * download; each path ends in `done`, with an empty Fetched on failure. ProcessResult and
 * KeepSuperseded then put the result into the pool and the cache. `done` can run before Fetch
 * returns, so callers must have their state ready first.
 */
#include "menu/icon_source.h"

#include "core/app/app.h"
#include "core/menu_system/menu_system.h"
#include "data/content/fileloader_queue.h"
#include "data/content/plain_name.h"
#include "data/content/simple_file_downloader.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/log.h"
#include "menu/fifo_caching_pool.h"

namespace icons {
namespace {

constexpr std::size_t kMaxCodeLength = 128;

// Does nothing when the cache is unavailable, when there are no bytes or when the name is already
// listed, so callers need not check first.
void StoreInCache(const std::string& code, const std::vector<std::uint8_t>& bytes) {
    const std::string name = CacheName(code);
    if (!VidDownLoadManager::Available || bytes.empty() || VidDownLoadManager::InList(name))
        return;
    VidDownLoadManager::AddVideo(bytes, name, 0, true, true);
}

}  // namespace

bool IsSafeIconCode(std::string_view code) {
    if (code.empty() || code.size() > kMaxCodeLength)
        return false;
    for (char c : code) {
        // The ranges are written out because std::isalnum depends on the locale. Dots and slashes
        // fail, so a code cannot add a folder or a second extension to the names built from it.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return content::IsPlainName(code);
}

std::string CacheName(const std::string& code) {
    return code + ".jpg";
}

void Fetch(const std::string& code, const std::string& OverRideSceneCode,
           const std::string& OverrideImageUrl, std::function<void(Fetched)> done) {
    if (!IsSafeIconCode(code)) {
        engine::Log::Warning("icon code '{}' is not a plain name; not loaded", code);
        done({});
        return;
    }
    const std::string name = CacheName(code);
    // Once the cache lists the icon, a failed read ends in an empty result; the web is not tried
    // in its place.
    if (VidDownLoadManager::VideoCached(name, 0, false)) {
        auto r = std::make_shared<FileloaderQueue::Request>();
        r->url = VidDownLoadManager::GetFullName(name);
        r->onDone = [done](const FileloaderQueue::Result& res) {
            done({res.CreateTextureFromReceivedData(), false, {}});
        };
        r->onError = [done] { done({}); };
        FileloaderQueue::Instance().Enqueue(std::move(r));
        return;
    }
    std::string url = OverrideImageUrl;
    if (url.empty()) {
        // The override changes only the folder: code "abc" with override "X" gives X's folder
        // followed by "abc.jpg". No separator is added, so the folder text must bring its own.
        const std::string folder =
            App::MS
                ? App::MS->ReturnWebScenePath(OverRideSceneCode.empty() ? code : OverRideSceneCode)
                : std::string();
        if (folder.empty()) {
            engine::Log::Warning("icon {} has no web folder; not loaded", code);
            done({});
            return;
        }
        url = folder + name;
    }
    auto r = std::make_shared<SimpleFileDownloader::Request>();
    r->url = std::move(url);
    r->onDone = [done](const SimpleFileDownloader::Result& res) {
        Fetched f;
        f.texture = res.CreateTextureFromReceivedData();
        f.fromWeb = true;
        // Bytes are taken only when they decoded to a picture, which keeps broken downloads out of
        // the cache.
        if (f.texture)
            f.bytes = res.CreateBytesFromReceivedData();
        done(std::move(f));
    };
    r->onError = [done] { done({}); };
    SimpleFileDownloader::Instance().Enqueue(std::move(r));
}

std::shared_ptr<engine::Texture> ProcessResult(IPool* pool, const std::string& IconCode,
                                               std::shared_ptr<engine::Texture> result,
                                               bool AddtoVidDownLoadManager,
                                               const std::vector<std::uint8_t>& SaveTexturebytes) {
    if (!pool || !result)
        return result;
    // Asking first matters: FIFOCachingPool::Put would replace the held texture and pass it to the
    // destroyer. This return also skips the cache store below.
    if (auto held = pool->Get(IconCode))
        return held;
    pool->Put(IconCode, result);
    if (AddtoVidDownLoadManager)
        StoreInCache(IconCode, SaveTexturebytes);
    return result;
}

void KeepSuperseded(IPool* pool, const std::string& IconCode, const Fetched& f) {
    if (!f.texture)
        return;
    // Passes false and stores the bytes itself, because ProcessResult returns early without a pool
    // or when the pool already holds the code, and the download would then miss the cache.
    ProcessResult(pool, IconCode, f.texture, false, {});
    if (f.fromWeb)
        StoreInCache(IconCode, f.bytes);
}

}  // namespace icons
