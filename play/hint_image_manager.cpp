/*
 * Turns one scene's bundle into textures held in memory by tracker id, plus an optional hint
 * order. Setup clears the former state, makes a fresh token and starts the fetch, whose callbacks
 * lead either to OpenBytes, which reads the pictures and then the order, or to Fail. Awaiting
 * lists the work still open, and readiness means that it is empty while a bundle is held.
 */
#include "play/hint_image_manager.h"

#include "core/app/app.h"
#include "core/services/hint_bundle_access.h"
#include "core/zrf/zrf_file_names.h"
#include "engine/core/log.h"
#include "play/level_obj.h"

#include <algorithm>
#include <charconv>

namespace {

// Scene codes come from downloaded data and become part of a cache file name.
bool IsSafeSceneCode(const std::string& code) {
    // An empty code is refused too, and ".." is refused anywhere, so "a..b" fails as well as
    // "../a".
    return !code.empty() && code.find_first_of("/\\") == std::string::npos &&
           code.find("..") == std::string::npos && code.find('\0') == std::string::npos;
}

}  // namespace

std::string HintImageManager::HintImage(int TrackNo) {
    return "Hint-" + std::to_string(TrackNo) + ".png";
}

void HintImageManager::Setup(const levelobj& level, int iVersionNo, bool Reset, bool AndSave) {
    // A load for this scene that runs or succeeded is kept; a failed one or another scene's
    // is replaced, so a later press of the hints button can succeed.
    if (StartedInit && !Reset && !LoadFailed() && level.scenecode == Scenecode)
        return;
    StartedInit = true;
    Scenecode = level.scenecode;
    VersionNo = iVersionNo;
    // The tracker list is read when the bytes arrive, perhaps long after this call, so the manager
    // keeps its own copy of the level.
    CurrLevel = std::make_shared<levelobj>(level);
    NotAvailable.clear();
    LoadedImages.clear();
    Awaiting.clear();
    if (HintsAssetBundle)
        HintsAssetBundle->Unload();
    HintsAssetBundle.reset();
    hintsInfo_.reset();
    LoadError.clear();
    // Replacing the token expires the one held weakly by an earlier load's callbacks, so their
    // late answers cannot fill the state just cleared.
    loadToken_ = std::make_shared<int>(0);

    // Queued before the first possible failure: Fail leaves this entry in place, so ImagesReady
    // stays false after a failed load.
    Awaiting.push_back(0);
    if (!IsSafeSceneCode(Scenecode)) {
        Fail("refused scene code '" + Scenecode + "' for a hint bundle");
        return;
    }
    auto access = App::gameServices().HintBundleAccess;
    if (!access) {
        Fail("no hint bundle access");
        return;
    }
    const std::string filename = ZRF::X::HintsFileName(Scenecode, VersionNo);
    std::weak_ptr<int> token = loadToken_;
    // The expiry test must come first: once the manager is destroyed its token is gone, and the
    // short circuit keeps the lambda from reading a member through a dangling pointer.
    auto alive = [this, token] { return !token.expired() && token.lock() == loadToken_; };
    access->Fetch(
        Scenecode, filename, AndSave,
        [this, alive, AndSave, filename](std::vector<std::uint8_t> bytes, bool FromCache) {
            // Bytes that came from the cache are not written back to it.
            if (alive())
                OpenBytes(std::move(bytes), AndSave && !FromCache, filename);
        },
        [this, alive](const std::string& message) {
            if (alive())
                Fail(message);
        });
}

void HintImageManager::Fail(const std::string& message) {
    // LoadFailed tests only whether LoadError is empty, so a failure reported without text needs a
    // substitute or it would pass for a load still running.
    LoadError = message.empty() ? std::string("the hint bundle did not load") : message;
    engine::Log::Warning("hint images of {}: {}", Scenecode, LoadError);
}

// Takes out one occurrence, which balances one push; an entry that is not listed is ignored.
void HintImageManager::Remove(int entry) {
    auto it = std::find(Awaiting.begin(), Awaiting.end(), entry);
    if (it != Awaiting.end())
        Awaiting.erase(it);
}

void HintImageManager::OpenBytes(std::vector<std::uint8_t> bytes, bool Store,
                                 const std::string& filename) {
    std::string error;
    // The bundle keeps its own copy; the bytes stay for the cache.
    auto bundle = engine::AssetBundle::OpenBytes(bytes, &error);
    if (!bundle) {
        Fail("not a hint bundle (" + error + ")");
        return;
    }
    HintsAssetBundle = bundle;
    LoadAllImages();
    LoadHintInfo();
    // Must follow LoadHintInfo, because a filled hintsInfo_ is the condition for caching.
    if (Store) {
        if (hintsInfo_)
            App::gameServices().HintBundleAccess->Store(std::move(bytes), filename);
        else
            engine::Log::Warning("hint bundle {} holds no readable hint order; not cached",
                                 filename);
    }
    // Removed last, so ImagesReady cannot turn true while pictures or the order are still being
    // read.
    Remove(0);
}

void HintImageManager::LoadAllImages() {
    if (!CurrLevel || !HintsAssetBundle)
        return;
    for (const std::string& entry : CurrLevel->GetTrackerArr()) {
        if (entry.empty())
            continue;
        int id = 0;
        const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), id);
        // The number must fill the whole entry: "12" gives 12, while "12a" stops at the "a" and is
        // skipped without ending the loop.
        if (ec != std::errc() || end != entry.data() + entry.size()) {
            engine::Log::Warning("hint images: tracker id '{}' is not a number", entry);
            continue;
        }
        GetHintImage(id);
    }
}

// A missing picture does not fail the load: the id is noted once in NotAvailable and leaves
// Awaiting either way.
void HintImageManager::GetHintImage(int TrackNo) {
    Awaiting.push_back(TrackNo);
    std::string error;
    auto texture =
        HintsAssetBundle ? HintsAssetBundle->LoadTexture(HintImage(TrackNo), &error) : nullptr;
    if (texture) {
        LoadedImages[TrackNo] = texture;
    } else {
        if (std::find(NotAvailable.begin(), NotAvailable.end(), TrackNo) == NotAvailable.end())
            NotAvailable.push_back(TrackNo);
        engine::Log::Info("hint picture {} of {} not available: {}", TrackNo, Scenecode, error);
    }
    Remove(TrackNo);
}

void HintImageManager::LoadHintInfo() {
    hintsInfo_.reset();
    if (!CurrLevel || !HintsAssetBundle)
        return;
    Awaiting.push_back(kHintOrderEntry);
    const std::string name = HintsInfo::FileName(CurrLevel->scenecode);
    std::string error;
    if (auto text = HintsAssetBundle->ReadEntry(name, &error)) {
        auto info = HintsInfo::Parse(
            std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
        if (info.ok())
            hintsInfo_ = std::move(info).value();
        else
            engine::Log::Warning("hint order {} is not readable", name);
    } else {
        engine::Log::Warning("hint bundle of {} holds no {}: {}", Scenecode, name, error);
    }
    // Reached also when the order is missing or unreadable, so the pictures can still become ready
    // while CurrHintsInfo returns null.
    Remove(kHintOrderEntry);
}

bool HintImageManager::ImagesReady() const {
    return Awaiting.empty() && HintsAssetBundle != nullptr;
}

bool HintImageManager::HintImageAvailable(int TrackNo) const {
    return LoadedImages.count(TrackNo) != 0;
}

// The pointer reaches into hintsInfo_, so it must not be kept across a Setup that starts a new
// load, which resets that value.
const HintsInfo* HintImageManager::CurrHintsInfo() const {
    return hintsInfo_ ? &*hintsInfo_ : nullptr;
}

std::shared_ptr<engine::Texture> HintImageManager::ReturnHintImage(int TrackNo) const {
    auto it = LoadedImages.find(TrackNo);
    return it == LoadedImages.end() ? nullptr : it->second;
}

void HintImageManager::OnDestroy() {
    // Dropping the token turns a fetch answer that arrives later into a no-op.
    loadToken_.reset();
    LoadedImages.clear();
    if (HintsAssetBundle)
        HintsAssetBundle->Unload();
    HintsAssetBundle.reset();
}
