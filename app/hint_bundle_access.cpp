/*
 * Gets a hint bundle's bytes by file name, from the video cache when it is there and otherwise
 * from the scene's web folder. Fetch answers through its callbacks, and the flag given to onBytes
 * is true for cached bytes and false for downloaded ones. It does not cache a download itself;
 * that takes a call to Store.
 */
#include "app/hint_bundle_access.h"

#include "core/app/app.h"
#include "core/menu_system/menu_system.h"
#include "data/content/fileloader_queue.h"
#include "data/content/plain_name.h"
#include "data/content/simple_file_downloader.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/log.h"

namespace zarvo {
namespace {

class HintBundleAccess : public IHintBundleAccess {
  public:
    void Fetch(const std::string& SceneCode, const std::string& FileName, bool UpdateLastAccessed,
               OnBytes onBytes, OnError onError) override {
        // Checked first because the name becomes part of a cache path or a URL below. This error
        // is reported before Fetch returns.
        if (!content::IsPlainName(FileName)) {
            onError("not a plain file name: " + FileName);
            return;
        }
        if (VidDownLoadManager::VideoCached(FileName, 0, UpdateLastAccessed)) {
            auto r = std::make_shared<FileloaderQueue::Request>();
            r->url = VidDownLoadManager::GetFullName(FileName);
            r->onDone = [onBytes](const FileloaderQueue::Result& res) {
                onBytes(res.CreateBytesFromReceivedData(), true);
            };
            // A cached file that cannot be read ends in an error; there is no second try by
            // download.
            r->onError = [onError, FileName] { onError("cannot read the cached " + FileName); };
            FileloaderQueue::Instance().Enqueue(std::move(r));
            return;
        }
        // A missing menu system is treated like a scene without a folder.
        const std::string folder = App::MS ? App::MS->ReturnWebScenePath(SceneCode) : "";
        if (folder.empty()) {
            onError("scene " + SceneCode + " has no web folder");
            return;
        }
        auto r = std::make_shared<SimpleFileDownloader::Request>();
        // Joined without a separator, so the folder must end in one: "scenes/a/" and "b.bin" give
        // "scenes/a/b.bin".
        r->url = folder + FileName;
        r->onDone = [onBytes](const SimpleFileDownloader::Result& res) {
            onBytes(res.CreateBytesFromReceivedData(), false);
        };
        // Captures a copy of the URL, not r, since a request holding a pointer to itself would
        // never be freed.
        r->onError = [onError, url = r->url] { onError("download failed: " + url); };
        SimpleFileDownloader::Instance().Enqueue(std::move(r));
    }

    bool Store(std::vector<std::uint8_t> bytes, const std::string& FileName) override {
        return VidDownLoadManager::AddVideo(std::move(bytes), FileName, 0, false, false);
    }
};

}  // namespace

std::shared_ptr<IHintBundleAccess> MakeHintBundleAccess() {
    return std::make_shared<HintBundleAccess>();
}

}  // namespace zarvo
