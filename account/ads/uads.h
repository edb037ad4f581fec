#pragma once
// A small developer check of the engine-ads network on its own, without the ad manager:
// shows its default placement, or its rewarded placement and logs the outcome.
#include "account/ads/ad_unit_subscription.h"
#include "engine/ads/ad_network.h"
#include "engine/core/behaviour.h"

#include <memory>
#include <string>

class UADS : public engine::Behaviour {
  public:
    enum class ShowResult { Failed, Skipped, Finished };

    bool AdTestMode = false;          // not used
    std::string gameId1 = "0000001";  // not used

    // Starts the network and loads both placements, as its SDK does by itself.
    void Start() override;

    void ShowAd();
    void ShowRewardedVideo1();
    void HandleShowResult(ShowResult result);

  private:
    void Ready(engine::ads::AdUnit& unit);

    std::shared_ptr<engine::ads::AdNetwork> network_;
    std::shared_ptr<engine::ads::AdUnit> default_, rewarded_;
    AdUnitSubscription rewardedHandlers_;
    bool skipped_ = false;
};
