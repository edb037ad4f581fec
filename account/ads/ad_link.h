#pragma once
// The contract between the ad manager and an advert network: a link loads its identifiers,
// starts its network, loads and shows rewarded or interstitial videos and reports each
// outcome through its result event, writing an AdDisplayLog for it. The ad settings are
// shared with the manager, which sets the identifier of the advert being shown in them.
#include "account/ads/ad_types.h"
#include "core/settings/ads_settings.h"
#include "engine/core/event.h"

#include <memory>
#include <string>

class AdLink {
  public:
    virtual ~AdLink() = default;

    std::string LinkName;
    bool IDsLoaded = false;
    bool AdStarted = false;
    bool Initialised = false;
    bool UseInterstitial = false;  // not used
    // Every status line, each after a line break.
    std::string Status;
    std::shared_ptr<AdsBehaviour> AB = std::make_shared<AdsBehaviour>();
    engine::Event<> VidStartEvent;
    engine::Event<AdResult> AdResultEvent;

    virtual void LoadAdIds(std::shared_ptr<AdsBehaviour> ab1) = 0;
    virtual void Initialise() = 0;
    virtual void RequestInterstitialVideo() = 0;
    virtual void RequestRewardBasedVideo() = 0;
    virtual void ShowRewardBasedVideo() = 0;
    virtual void ShowInterstitialVideo() = 0;
    virtual bool rewardBasedVideoIsLoaded() = 0;
    virtual bool InterstitialVideoIsLoaded() = 0;
    virtual std::string VideoProviderName() = 0;

    // Rewarded or interstitial, as the settings' UseRewarded says.
    void ShowVideo();
    bool VideoIsLoaded();
    void RequestVideo();

    void AddToStatus(const std::string& NewStatus);
    // The advert has started: tells the start event's listeners.
    void VidStarted();
    void RaiseAdEndEvent(AdResult AR);
    // Raises the result event, then writes the outcome's record (saved as SaveLog says).
    void ProcessAdResult(AdResult AR, const std::string& ErrMsg);
    bool SaveLog(AdResult AR) const;

    // The settings' current advert identifier ("" when none).
    std::string CurrentADID() const;
};
