#pragma once
// The link to the mobile-ads network, which mediates several publishers: a rewarded video
// per requested publisher's unit, and an interstitial.
#include "account/ads/ad_link.h"
#include "account/ads/ad_unit_subscription.h"
#include "engine/ads/ad_network.h"

#include <memory>
#include <optional>
#include <string>

class AdMobLink : public AdLink {
  public:
    // Null: the network the program installed for "AdMob".
    explicit AdMobLink(std::shared_ptr<engine::ads::AdNetwork> network = nullptr);

    std::shared_ptr<AdMobIDs> IDs;
    std::shared_ptr<engine::ads::AdUnit> bannerView;  // not used
    std::shared_ptr<engine::ads::AdUnit> interstitial;
    std::shared_ptr<engine::ads::AdUnit> rewardBasedVideo;
    AdMobPublishers LastPublisher = AdMobPublishers::All;
    std::string LastMediationNetwork;

    void LoadAdIds(std::shared_ptr<AdsBehaviour> ab1) override;
    void Initialise() override;
    void RequestInterstitialVideo() override;
    void RequestRewardBasedVideo() override;
    void ShowRewardBasedVideo() override;
    void ShowInterstitialVideo() override;
    bool rewardBasedVideoIsLoaded() override;
    bool InterstitialVideoIsLoaded() override;
    std::string VideoProviderName() override { return LastMediationNetwork; }

    void SetuprewardBasedVideo();
    // None when the settings ask for the mediation extras (LoadVungleExtras).
    std::optional<engine::ads::AdRequest> CreateAdRequest();
    engine::ads::AdRequest CreateEmptyAdRequest();
    // The platform's unit of that publisher; "" for a publisher beyond the table.
    std::string RetAdUnitId(AdMobPublishers amn, bool Rewarded);
    void RequestRewardBasedVideoNetwork(AdMobPublishers amn);
    std::string CurrentrewardBasedVideoMediationAdapterClassName();

    const std::shared_ptr<engine::ads::AdNetwork>& network() const { return network_; }

  private:
    void SubscribeRewarded();
    void SubscribeInterstitial();

    std::shared_ptr<engine::ads::AdNetwork> network_;
    AdUnitSubscription rewardedHandlers_, interstitialHandlers_;
};
