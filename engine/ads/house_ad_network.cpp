/*
 * Carries one advert from the list to the screen, moving a unit through its states by polling on
 * the main thread. Load starts the list download and Poll watches it; OnList picks an advert and
 * either goes straight to Prepare with a cached clip or downloads it first, and the player's
 * callbacks then decide between loaded and failedToLoad. Show builds the overlay, and the polls
 * that follow raise the opening events, drive the countdown and end the advert. Units hold the
 * network weakly but share its clip cache and its rotation counters, and callbacks hold units
 * weakly, so a late one finds nothing to do.
 */
#include "engine/ads/house_ad_network.h"

#include "engine/ads/house_ad_list.h"
#include "engine/ads/house_ad_overlay.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/paths.h"
#include "engine/core/time.h"
#include "engine/net/web_request.h"
#include "engine/video/video_player.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

namespace engine::ads {
namespace {

// Compares without regard to case, so "REWARDED" in the list matches a rewarded unit. A format
// other than Rewarded is matched against "interstitial", and a kind that is neither word matches
// no unit.
bool SameKind(const std::string& kind, AdFormat format) {
    std::string k = kind;
    // std::tolower is undefined for negative values, so the bytes are taken as unsigned char.
    std::transform(k.begin(), k.end(), k.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return k == (format == AdFormat::Rewarded ? "rewarded" : "interstitial");
}

// The version index lives only in memory, so a file left in the folder by an earlier run counts as
// not cached until it is downloaded again.
class FolderClipCache : public ClipCache {
  public:
    explicit FolderClipCache(std::string folder) : folder_(std::move(folder)) {}

    std::string CachedFile(const std::string& name, int version) override {
        auto it = versions_.find(name);
        // The version must match exactly. With version 1 recorded, asking for 2 gives "", and
        // since the file name does not carry the version, the new download goes to the same path.
        if (it == versions_.end() || it->second != version)
            return "";
        std::string file = FileFor(name);
        std::error_code ec;
        // The index alone is not enough, because the file may have been deleted from the folder
        // since it was added.
        return !file.empty() && std::filesystem::exists(file, ec) ? file : "";
    }
    std::string FileFor(const std::string& name) override {
        auto path = Paths::SafeJoin(folder_, name);
        if (!path)
            return "";
        std::error_code ec;
        // The folder is made here, before the path is handed out, so that a download has somewhere
        // to write.
        std::filesystem::create_directories(folder_, ec);
        return path->string();
    }
    void Added(const std::string& name, int version, std::int64_t) override {
        versions_[name] = version;
    }
    void Remove(const std::string& name) override {
        versions_.erase(name);
        if (auto file = FileFor(name); !file.empty()) {
            std::error_code ec;
            std::filesystem::remove(file, ec);
        }
    }

  private:
    std::string folder_;
    std::map<std::string, int> versions_;
};

// Must be owned by a shared_ptr, as weak_from_this and shared_from_this are used throughout. The
// options are copied from the network, so the list address and the cache stay usable even when the
// network is gone.
class HouseAdUnit : public AdUnit, public std::enable_shared_from_this<HouseAdUnit> {
  public:
    HouseAdUnit(std::shared_ptr<HouseAdNetwork> network, AdFormat format, std::string unitId)
        : network_(network),
          format_(format),
          unitId_(std::move(unitId)),
          options_(network->options()) {}

    AdFormat format() const override { return format_; }
    const std::string& unitId() const override { return unitId_; }
    bool IsLoaded() const override { return state_ == State::Loaded; }
    std::string AdapterName() const override {
        return state_ == State::Loaded || state_ == State::Showing ? options_.publisher : "";
    }

    void Load(const AdRequest&) override {
        // A load during a load, a show or with an advert ready is ignored and raises no event.
        if (state_ != State::Idle)
            return;
        if (options_.listUrl.empty()) {
            RaiseLater([](HouseAdUnit& u) { u.failedToLoad.Raise("No advert list"); });
            return;
        }
        state_ = State::FetchingList;
        request_ = WebRequest::Get(options_.listUrl);
        request_->SetTimeout(options_.timeoutSeconds);
        request_->Start();
        SchedulePoll();
    }

    void Show() override {
        if (state_ != State::Loaded) {
            RaiseLater([](HouseAdUnit& u) { u.failedToShow.Raise("No advert loaded"); });
            return;
        }
        state_ = State::Showing;
        shownAt_ = Time::time();
        ended_ = false;
        announce_ = true;
        std::weak_ptr<HouseAdUnit> weak = weak_from_this();
        overlay_ = std::make_unique<HouseAdOverlay>(
            player_->CurrentTexture(), !advert_.ClickUrl.empty(),
            [weak] {
                if (auto u = weak.lock(); u && u->state_ == State::Showing)
                    u->Finish(u->ended_);
            },
            [weak] {
                if (auto u = weak.lock(); u && u->state_ == State::Showing) {
                    Application::OpenURL(u->advert_.ClickUrl);
                    u->leftApplication.Raise();
                }
            });
        overlay_->SetSecondsToClose(skipSeconds_);
        player_->Play();
        SchedulePoll();
    }

  private:
    // The usual path is Idle, FetchingList, FetchingClip, Preparing, Loaded, Showing and back to
    // Idle; a cached clip skips FetchingClip, and Fail returns to Idle. Only the two fetching
    // states and Showing are polled; Preparing waits for the player's callbacks.
    enum class State { Idle, FetchingList, FetchingClip, Preparing, Loaded, Showing };

    // Posts the event rather than raising it inside Load or Show, so the caller has returned
    // before its handler runs. The event is dropped if the unit is gone by then.
    void RaiseLater(std::function<void(HouseAdUnit&)> raise) {
        MainThread::Post([weak = weak_from_this(), raise = std::move(raise)] {
            if (auto u = weak.lock())
                raise(*u);
        });
    }

    void SchedulePoll() {
        // At most one poll is in flight. A handler that calls Load again from within Poll
        // schedules one itself, and the call at the end of Poll then does nothing.
        if (polling_)
            return;
        polling_ = true;
        MainThread::Post([weak = weak_from_this()] {
            if (auto u = weak.lock()) {
                u->polling_ = false;
                u->Poll();
            }
        });
    }

    void Poll() {
        // Handlers raised below may release the last outside reference to the unit; this one keeps
        // it alive until Poll returns.
        auto keep = shared_from_this();
        switch (state_) {
            case State::FetchingList:
                if (request_->IsDone())
                    OnList();
                break;
            case State::FetchingClip:
                if (request_->IsDone())
                    OnClip();
                break;
            case State::Showing:
                UpdateShow();
                break;
            default:
                // A poll posted before the state changed, for example before the close button
                // ended the show, stops here.
                return;
        }
        if (state_ == State::FetchingList || state_ == State::FetchingClip ||
            state_ == State::Showing)
            SchedulePoll();
    }

    void OnList() {
        // The finished request leaves the member first, so that request_ is free for the clip
        // download or for a new load started by a failure handler.
        auto request = std::exchange(request_, nullptr);
        if (!request->Succeeded())
            return Fail("Advert list download failed: " + request->Error());
        std::string error;
        auto list = ParseHouseAdList(request->Text(), &error);
        if (!list)
            return Fail(error);
        std::vector<HouseAdvert> kind;
        for (const auto& ad : list->Adverts)
            if (SameKind(ad.Kind, format_))
                kind.push_back(ad);
        // The network is needed only for the rotation counter; without it the load ends as "No
        // fill".
        auto network = network_.lock();
        if (kind.empty() || !network)
            return Fail("No fill");
        advert_ = kind[network->NextIndex(format_, static_cast<int>(kind.size()))];
        skipSeconds_ = list->SkipSeconds;
        clipName_ = ClipCacheName(advert_.Clip);
        const std::string url = ResolveClipAddress(options_.listUrl, advert_.Clip);
        // Both the cache name and the address must be accepted before the cache or the web is
        // touched for this clip.
        if (clipName_.empty() || url.empty())
            return Fail("Advert clip address refused: " + advert_.Clip);
        if (auto cached = cache().CachedFile(clipName_, advert_.Version); !cached.empty())
            return Prepare(cached);
        clipFile_ = cache().FileFor(clipName_);
        if (clipFile_.empty())
            return Fail("Advert clip name refused: " + clipName_);
        state_ = State::FetchingClip;
        request_ = WebRequest::GetToFile(EscapeSpaces(url), clipFile_);
        request_->SetTimeout(options_.timeoutSeconds);
        request_->Start();
    }

    void OnClip() {
        auto request = std::exchange(request_, nullptr);
        if (!request->Succeeded())
            return Fail("Advert clip download failed: " + request->Error());
        std::error_code ec;
        const auto size = std::filesystem::file_size(clipFile_, ec);
        // Recorded only after a successful download, so a failed one never marks this version as
        // cached. An unreadable size is passed as 0 and does not fail the load.
        cache().Added(clipName_, advert_.Version, ec ? 0 : static_cast<std::int64_t>(size));
        Prepare(clipFile_);
    }

    // Reached with a cached file or a fresh download. The callbacks are added before the player
    // starts preparing, and they hold the unit weakly because the unit owns the player: a strong
    // reference would keep both alive forever.
    void Prepare(const std::string& file) {
        state_ = State::Preparing;
        player_ = std::make_unique<VideoPlayer>();
        player_->SetUrl(file);
        player_->SetLooping(false);
        std::weak_ptr<HouseAdUnit> weak = weak_from_this();
        player_->prepareCompleted.Add([weak](VideoPlayer&) {
            if (auto u = weak.lock(); u && u->state_ == State::Preparing) {
                u->state_ = State::Loaded;
                u->loaded.Raise();
            }
        });
        player_->loopPointReached.Add([weak](VideoPlayer&) {
            // Only notes the end; the next UpdateShow finishes the advert.
            if (auto u = weak.lock())
                u->ended_ = true;
        });
        player_->errorReceived.Add([weak](VideoPlayer&, const std::string& error) {
            auto u = weak.lock();
            if (!u)
                return;
            if (u->state_ == State::Preparing) {
                // Dropping the clip from the cache makes the next load that picks it download it
                // again instead of failing on the same file.
                u->cache().Remove(u->clipName_);
                u->Fail("Advert clip is not a video: " + error);
            } else if (u->state_ == State::Showing) {
                // A failure during the show ends with failedToShow alone: no skipped, rewarded or
                // closed follows.
                u->EndShow();
                u->failedToShow.Raise("Advert clip failed: " + error);
            }
        });
        player_->Prepare();
    }

    void UpdateShow() {
        // The opening events come on the first poll after Show, once. A handler may end the show,
        // which clears the overlay, so the state is checked after each event before going on.
        if (announce_) {
            announce_ = false;
            opened.Raise();
            if (state_ != State::Showing)
                return;
            started.Raise();
            if (state_ != State::Showing)
                return;
        }
        const double elapsed = Time::time() - shownAt_;
        // With a skip time of 3 and a Length of 4, the close control appears at 3 seconds and the
        // advert completes at 4; closing it at 3.5 counts as skipped.
        overlay_->SetSecondsToClose(skipSeconds_ - elapsed);
        if (advert_.Length > 0 && elapsed >= advert_.Length)
            ended_ = true;
        if (ended_)
            Finish(true);
    }

    void EndShow() {
        state_ = State::Idle;
        overlay_.reset();
        player_.reset();
    }

    // Tears the show down before raising anything, so handlers see an idle unit and may load the
    // next advert at once. The outcome, skipped or rewarded, comes before closed; a completed
    // interstitial raises closed alone.
    void Finish(bool completed) {
        auto keep = shared_from_this();
        EndShow();
        if (!completed)
            skipped.Raise();
        else if (format_ == AdFormat::Rewarded)
            rewarded.Raise(1, "Reward");
        closed.Raise();
    }

    void Fail(const std::string& why) {
        Log::Warning("House advert {}: {}", unitId_, why);
        // Back to Idle before the event, so that a handler can call Load again straight away.
        state_ = State::Idle;
        request_.reset();
        player_.reset();
        failedToLoad.Raise(why);
    }

    // Not null for units made by the network, whose constructor fills in a default cache.
    ClipCache& cache() { return *options_.cache; }

    std::weak_ptr<HouseAdNetwork> network_;
    AdFormat format_;
    std::string unitId_;
    HouseAdOptions options_;
    State state_ = State::Idle;
    bool polling_ = false;
    std::shared_ptr<WebRequest> request_;
    std::unique_ptr<VideoPlayer> player_;
    std::unique_ptr<HouseAdOverlay> overlay_;
    HouseAdvert advert_;
    double skipSeconds_ = 0;
    std::string clipName_, clipFile_;
    double shownAt_ = 0;
    // Set by the clip's end or by the advert's Length; it also decides whether a press of the
    // close button counts as completed.
    bool ended_ = false;
    bool announce_ = false;
};

}  // namespace

std::shared_ptr<ClipCache> MakeFolderClipCache(std::string folder) {
    return std::make_shared<FolderClipCache>(std::move(folder));
}

HouseAdNetwork::HouseAdNetwork(HouseAdOptions options) : options_(std::move(options)) {
    if (!options_.cache)
        options_.cache = MakeFolderClipCache((Paths::CacheDir() / "HouseAdverts").string());
}

HouseAdNetwork::~HouseAdNetwork() = default;

void HouseAdNetwork::Initialise(const std::string& appId, bool testMode) {
    Log::Info("House adverts for {}{}", appId, testMode ? " (test mode)" : "");
}

std::shared_ptr<AdUnit> HouseAdNetwork::CreateUnit(AdFormat format, const std::string& unitId) {
    // shared_from_this needs the network itself to be held by a shared_ptr; otherwise it throws
    // std::bad_weak_ptr.
    return std::make_shared<HouseAdUnit>(shared_from_this(), format, unitId);
}

// The counter belongs to the network, so units of the same kind take turns through one rotation.
int HouseAdNetwork::NextIndex(AdFormat format, int count) {
    if (count <= 0)
        return 0;
    int& next = next_[format == AdFormat::Rewarded ? 0 : 1];
    // The remainder keeps the index valid when a newer list is shorter: with next at 4 and a count
    // of 3 it gives 1, and next becomes 2.
    const int index = next % count;
    next = (index + 1) % count;
    return index;
}

}  // namespace engine::ads
