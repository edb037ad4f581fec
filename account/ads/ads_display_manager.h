#pragma once
// Decides when a video advert is requested and shown, and records what happened: it builds
// the link the ad settings choose, preloads an advert, shows one when the main menu returns
// from a game (paced by games, play time and a session cap) and when the application
// exits, counts watched adverts in the player's totals and writes an AdDisplayLog for each
// result. One manager object lives for the whole run (Instance() makes it when needed).
#include "account/ads/ad_link.h"
#include "account/ads/ad_mob_link.h"
#include "account/ads/ad_types.h"
#include "core/settings/ads_settings.h"
#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AdsDisplayManager : public engine::Behaviour {
  public:
    // 99 years ahead: no timed advert before the first InitNetwork.
    static engine::Clock::time_point NotYet();

    static inline engine::Ref<AdsDisplayManager> instance;
    static inline std::shared_ptr<AdLink> ADLink;
    static inline std::shared_ptr<AdMobLink> AL;
    static inline std::shared_ptr<AdsBehaviour> AB = std::make_shared<AdsBehaviour>();
    static inline bool Initialised = false;
    static inline bool AdStarted = false;
    static inline bool AdFirstAttempt = false;
    static inline int NoAdsShown = 0;
    static inline engine::Clock::time_point LastAdTime = NotYet();
    static inline float LastPlayTime = 0;
    static inline bool RequestedRewardBasedVideo = false;
    // The advert already counted as watched, so its Reward and Finished count once.
    static inline std::string CountedADID;
    // An advert has been shown and has not ended (no result past its start, and not timed
    // out).
    static inline bool AdInProgress = false;
    // Waiting for the closing advert to end (run once each, then dropped).
    static inline std::vector<std::function<void()>> EndVideoClosed;

    static void InitNetwork(bool ReInitialise);
    static void InitNetwork(const AdsBehaviour& AdsBehav, bool ReInitialise, bool RequestAD);
    static void RequestRewardBasedVideo(AdMobPublishers amp);
    static void VidStarted();
    static void AdResultHandler(AdResult AR);
    static std::string GenCurrentUniqueADID();
    // Whether this run's games allow an advert yet.
    static bool DelayAdRequest();

    // The manager object, kept across scene loads; made when there is none. Destroying it
    // (the engine's end) drops the link.
    static AdsDisplayManager& Instance();

    void ShowTimedVideo();
    void ShowEndVideo() { ShowEndVideo(nullptr); }
    // The closing advert, then OnClosed exactly once: when it has ended, failed or timed
    // out, at once when none is shown, and after a minute at most while one plays.
    void ShowEndVideo(std::function<void()> OnClosed);
    void ShowRewardBasedVideo();
    void ShowTestRewardBasedVideo();
    void ShowVideo2();
    engine::Routine CheckVidStarted();

    void Awake() override;
    void OnDestroy() override;

    // A new run: no link, pacing back to its first values.
    static void ResetClassState();

  private:
    static void DropLink();
    // No advert in progress any more: the closing advert's waiters go on.
    static void AdEnded();
    engine::Routine EndVideoBound(int serial);
    static inline int endVideoSerial_ = 0;
    // The publisher is the name of the network in use unless one is given; a given one is
    // written as it is, also when empty (a link that has not chosen a provider yet).
    static void WriteLog(const std::string& network, AdResult AR, bool save,
                         const std::string& error,
                         const std::optional<std::string>& publisher = std::nullopt);

    static inline engine::EventToken resultToken_ = 0, startToken_ = 0;
    bool duplicate_ = false;
};
