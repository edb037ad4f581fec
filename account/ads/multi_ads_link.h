#pragma once
// Both network links behind one link: shows alternate between them, or fall back to the
// other when the first choice has nothing loaded.
#include "account/ads/ad_link.h"
#include "account/ads/ad_mob_link.h"
#include "account/ads/unity_ads_link.h"

#include <array>
#include <memory>
#include <string>

class MultiAdsLink : public AdLink {
  public:
    MultiAdsLink();
    ~MultiAdsLink() override;

    std::shared_ptr<AdMobLink> ADML;
    std::shared_ptr<UnityAdsLink> UL;
    // 0 the engine vendor's ads, 1 the mobile-ads network.
    std::array<std::shared_ptr<AdLink>, 2> AL;
    AdMobNetworks NxtAdNetwork = AdMobNetworks::Unity;
    std::string AdProvider;

    void LoadAdIds(std::shared_ptr<AdsBehaviour> ab1) override;
    void Initialise() override;
    void RequestInterstitialVideo() override;
    void RequestRewardBasedVideo() override;
    void ShowRewardBasedVideo() override { ShowMultiVideoChoice(true); }
    void ShowInterstitialVideo() override { ShowMultiVideoChoice(false); }
    bool rewardBasedVideoIsLoaded() override;
    bool InterstitialVideoIsLoaded() override;
    std::string VideoProviderName() override { return AdProvider; }

    void ShowMultiVideoChoice(bool UseReward);
    void ShowVideoPriorty(int Choice1, int Choice2, bool UseReward);
    using AdLink::ShowVideo;
    void ShowVideo(AdLink& link, bool UseReward);
    void AdVidStarted();
    void AdResultHandler(AdResult AR);

  private:
    void Unsubscribe();
    engine::EventToken resultTokens_[2] = {}, startTokens_[2] = {};
};
