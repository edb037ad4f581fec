#pragma once
// The house network: video adverts of our own from the content store. A load fetches the
// advert list, takes the next advert of the unit's kind, downloads its clip into the clip
// cache (once per version) and prepares it, so that a clip that is missing or not a video
// fails the load, not the show. A show puts the clip full screen over the running scene
// (HouseAdOverlay) with the close control after the list's skip time; a rewarded advert
// watched to its end rewards. Bad lists, clips and silent servers end in failedToLoad within
// the time-out.
#include "engine/ads/ad_network.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine::ads {

// Where downloaded clips are kept.
class ClipCache {
  public:
    virtual ~ClipCache() = default;
    // The cached file of the clip in this version; "" when it is not cached.
    virtual std::string CachedFile(const std::string& name, int version) = 0;
    // Where a download of the clip goes; "" refuses the name.
    virtual std::string FileFor(const std::string& name) = 0;
    // The download is in place.
    virtual void Added(const std::string& name, int version, std::int64_t size) = 0;
    // The file turned out unusable: forget it.
    virtual void Remove(const std::string& name) = 0;
};

// A cache in a plain folder (versions kept in the file names' index in memory).
std::shared_ptr<ClipCache> MakeFolderClipCache(std::string folder);

struct HouseAdOptions {
    // The advert list's address (a web address, file:// or a local path).
    std::string listUrl;
    // Null: a folder "HouseAdverts" in the engine's cache folder.
    std::shared_ptr<ClipCache> cache;
    // Seconds for the list and for the clip download.
    double timeoutSeconds = 20;
    // The publisher name the units report.
    std::string publisher = "HouseAds";
};

class HouseAdNetwork : public AdNetwork, public std::enable_shared_from_this<HouseAdNetwork> {
  public:
    explicit HouseAdNetwork(HouseAdOptions options);
    ~HouseAdNetwork() override;

    void Initialise(const std::string& appId, bool testMode) override;
    std::shared_ptr<AdUnit> CreateUnit(AdFormat format, const std::string& unitId) override;

    const HouseAdOptions& options() const { return options_; }
    // Which advert of the list each kind takes next, so successive loads go round the list.
    int NextIndex(AdFormat format, int count);

  private:
    HouseAdOptions options_;
    int next_[2] = {0, 0};
};

}  // namespace engine::ads
