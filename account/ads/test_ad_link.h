#pragma once
// A link that always has an advert: its "advert" is the connecting panel saying hello for
// five seconds.
#include "account/ads/ad_link.h"

class TestAdLink : public AdLink {
  public:
    TestAdLink() { LinkName = "TestHarnessLink"; }

    void LoadAdIds(std::shared_ptr<AdsBehaviour> ab1) override;
    void Initialise() override;
    void RequestInterstitialVideo() override { AddToStatus("TEST  RequestInterstitialVideo"); }
    void RequestRewardBasedVideo() override { AddToStatus("TEST RequestRewardBasedVideo"); }
    void ShowRewardBasedVideo() override;
    void ShowInterstitialVideo() override { ShowRewardBasedVideo(); }
    bool rewardBasedVideoIsLoaded() override { return true; }
    bool InterstitialVideoIsLoaded() override { return true; }
    std::string VideoProviderName() override;
};
