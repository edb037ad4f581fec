/*
 * Connects the advert networks to the download cache through a small adapter, DownloadCacheClips.
 * Install registers a maker that builds a house network for a link name. All networks made this
 * way share one adapter, so a clip fetched for one link can be found by another.
 */
#include "account/ads/house_ads_setup.h"

#include "core/settings/content_store_address.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/ads/ad_networks.h"
#include "engine/ads/house_ad_network.h"

#include <filesystem>
#include <memory>

namespace HouseAds {
namespace {

// The download cache as the clip cache: clips are listed in its index like every download.
class DownloadCacheClips : public engine::ads::ClipCache {
  public:
    // A clip counts as cached only when the index lists this version and the file is really on
    // disk; an index entry alone would name a file that cannot be played.
    std::string CachedFile(const std::string& name, int version) override {
        if (!VidDownLoadManager::VideoCached(name, version, true))
            return "";
        std::string file = VidDownLoadManager::GetFullName(name);
        // With an error code, exists reports a failed check as false instead of throwing.
        std::error_code ec;
        return !file.empty() && std::filesystem::exists(file, ec) ? file : "";
    }
    std::string FileFor(const std::string& name) override {
        VidDownLoadManager::CheckCacheDir();
        return VidDownLoadManager::GetFullName(name);
    }
    void Added(const std::string& name, int version, std::int64_t size) override {
        VidDownLoadManager::AddVideo(name, version, static_cast<int>(size), false, false);
    }
    void Remove(const std::string& name) override { VidDownLoadManager::DeleteCacheFile(name); }
};

}  // namespace

void Install() {
    auto cache = std::make_shared<DownloadCacheClips>();
    // The maker holds its own share of the cache, so the adapter lives on after Install returns. A
    // link named "Unity" gets the publisher "HouseUnity".
    engine::ads::AdNetworks::SetMaker([cache](const std::string& linkName) {
        engine::ads::HouseAdOptions options;
        options.listUrl = ContentStoreAddress::ContentRoot + kListPath;
        options.cache = cache;
        options.publisher = "House" + linkName;
        return std::make_shared<engine::ads::HouseAdNetwork>(std::move(options));
    });
}

}  // namespace HouseAds
