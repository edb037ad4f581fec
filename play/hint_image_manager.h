#pragma once
// The hint pictures of the scene being played. Setup fetches the scene's hint bundle once
// (a zip of "Hint-<id>.png" pictures and the scene's hint-order file), from the download
// cache when it holds the file and from the scene's web folder otherwise, through the
// play scene's hint-bundle access (App::gameServices().HintBundleAccess). A downloaded
// bundle is stored in the cache only after it opened as a bundle and held a readable hint
// order, so bad bytes never sit in the cache under the versioned name.
//
// A failed fetch or bad bytes are kept as LoadError; the next Setup then tries again, as
// does a Setup for a level of another scene. The manager owns only its own bundle: the
// level's video bundle is never touched.
#include "engine/bundles/asset_bundle.h"
#include "engine/core/behaviour.h"
#include "engine/gfx/texture.h"
#include "play/hint_image_source.h"
#include "play/hints_info.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct levelobj;

class HintImageManager : public engine::Behaviour, public IHintImageSource {
  public:
    // Awaiting's entry for the hint-order file (0 stands for the bundle, others for pictures).
    static constexpr int kHintOrderEntry = 991;

    std::string Scenecode;
    int VersionNo = 0;
    std::shared_ptr<levelobj> CurrLevel;
    std::shared_ptr<engine::AssetBundle> HintsAssetBundle;
    std::vector<int> NotAvailable;
    std::map<int, std::shared_ptr<engine::Texture>> LoadedImages;
    std::vector<int> Awaiting;
    bool StartedInit = false;
    // Why the last load failed; empty while it runs or after it succeeded.
    std::string LoadError;

    // Starts loading the level's bundle. Without Reset it keeps a load that was started for
    // the same scene and has not failed. AndSave stores a downloaded bundle in the cache
    // and renews a cached one's last use.
    void Setup(const levelobj& level, int iVersionNo, bool Reset, bool AndSave);
    bool ImagesReady() const;
    bool LoadFailed() const { return !LoadError.empty(); }
    bool HintImageAvailable(int TrackNo) const override;
    const HintsInfo* CurrHintsInfo() const override;
    std::shared_ptr<engine::Texture> ReturnHintImage(int TrackNo) const;
    // Loads one tracker's picture out of the open bundle.
    void GetHintImage(int TrackNo);
    static std::string HintImage(int TrackNo);

    void OnDestroy() override;

  private:
    void OpenBytes(std::vector<std::uint8_t> bytes, bool Store, const std::string& filename);
    void LoadAllImages();
    void LoadHintInfo();
    void Fail(const std::string& message);
    void Remove(int entry);

    std::optional<HintsInfo> hintsInfo_;
    // Ends callbacks of a load that a later Setup or the destruction replaced.
    std::shared_ptr<int> loadToken_;
};
