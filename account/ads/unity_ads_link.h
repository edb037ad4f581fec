#pragma once
// The link to the engine vendor's ads network: one placement per kind, loaded by the link as
// that network's SDK loads its placements by itself; the SDK's four listener callbacks
// (ready, error, start, finish) are fed from the placement's events.
#include "account/ads/ad_link.h"
#include "account/ads/ad_unit_subscription.h"
#include "engine/ads/ad_network.h"

#include <memory>
#include <string>

class UnityAdsLink : public AdLink {
  public:
    enum class ShowResult { Failed, Skipped, Finished };

    // Null: the network the program installed for "Unity".
    explicit UnityAdsLink(std::shared_ptr<engine::ads::AdNetwork> network = nullptr);

    std::shared_ptr<UnityIDs> IDs;

    void LoadAdIds(std::shared_ptr<AdsBehaviour> ab1) override;
    void Initialise() override;
    void RequestInterstitialVideo() override;
    void RequestRewardBasedVideo() override;
    void ShowRewardBasedVideo() override;
    void ShowInterstitialVideo() override { ShowRewardBasedVideo(); }
    bool rewardBasedVideoIsLoaded() override;
    bool InterstitialVideoIsLoaded() override { return rewardBasedVideoIsLoaded(); }
    std::string VideoProviderName() override;

    // The platform's placement of the kind the settings use.
    std::string RetRewardAdUnitId();

    void OnUnityAdsReady(const std::string& placementId);
    void OnUnityAdsDidError(const std::string& message);
    void OnUnityAdsDidStart(const std::string& placementId);
    void OnUnityAdsDidFinish(const std::string& placementId, ShowResult result);

  private:
    // The placement's unit, made and listened to on first use; a new one when the
    // placement changes.
    engine::ads::AdUnit& Placement();

    std::shared_ptr<engine::ads::AdNetwork> network_;
    std::shared_ptr<engine::ads::AdUnit> placement_;
    AdUnitSubscription handlers_;
    bool loading_ = false;
    bool skipped_ = false;
};
