#pragma once
// The developer screen of the ad test scene: choose the network, its mixing and the kind of
// advert, start the network, request and show adverts through the ad manager.
#include "core/settings/ads_settings.h"
#include "engine/core/behaviour.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"

class AdsDisplayTest : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Dropdown> AdMobPublisher_DD;
    engine::Ref<engine::ui::Dropdown> AdNetwork_DD;
    engine::Ref<engine::ui::Dropdown> AdPriortyNetwork_DD;
    engine::Ref<engine::ui::Dropdown> AdStartNetwork_DD;
    engine::Ref<engine::ui::Toggle> AdTestModeTog;
    engine::Ref<engine::ui::Toggle> AdUseRewardedTog;
    engine::Ref<engine::ui::Label> AdreadyText;  // not used
    AdsBehaviour AB;
    bool AdStarted = false;       // not used
    bool AdFirstAttempt = false;  // not used

    void Start() override;

    // The buttons.
    void InitNetwork();
    void RequestRewardBasedVideo();
    void ShowRewardBasedVideo();
    // Back to the main menu.
    void CloseApp();
};
