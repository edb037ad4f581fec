/*
 * Start copies the screen's own settings into the controls, and InitNetwork reads the controls
 * back into a fresh settings object for the ad manager. The other buttons go straight to the
 * manager, so they act on the network last started and not on choices changed since. A control
 * that is not set is skipped, and its default is used.
 */
#include "account/ads/ads_display_test.h"

#include "account/ads/ads_display_manager.h"
#include "core/app/app.h"

void AdsDisplayTest::Start() {
    if (AdNetwork_DD)
        AdNetwork_DD->SetValueWithoutNotify(AB.sAdstoUse);
    if (AdPriortyNetwork_DD)
        AdPriortyNetwork_DD->SetValueWithoutNotify(AB.sAdsMultiPriortise);
    if (AdStartNetwork_DD)
        AdStartNetwork_DD->SetValueWithoutNotify(AB.sStartAdNetwork);
    if (AdTestModeTog)
        AdTestModeTog->SetIsOnWithoutNotify(AB.TestMode);
    if (AdUseRewardedTog)
        AdUseRewardedTog->SetIsOnWithoutNotify(AB.UseRewarded);
}

void AdsDisplayTest::InitNetwork() {
    // Settings without a control here keep their default values, whatever this screen's AB holds.
    AdsBehaviour ab;
    ab.sAdstoUse = AdNetwork_DD ? AdNetwork_DD->value() : ab.sAdstoUse;
    ab.sAdsMultiPriortise =
        AdPriortyNetwork_DD ? AdPriortyNetwork_DD->value() : ab.sAdsMultiPriortise;
    ab.sStartAdNetwork = AdStartNetwork_DD ? AdStartNetwork_DD->value() : ab.sStartAdNetwork;
    ab.TestMode = AdTestModeTog ? AdTestModeTog->isOn() : ab.TestMode;
    ab.UseRewarded = AdUseRewardedTog ? AdUseRewardedTog->isOn() : ab.UseRewarded;
    // Re-initialising is forced, as the manager would otherwise ignore new choices once a network
    // runs.
    AdsDisplayManager::InitNetwork(ab, true, true);
}

void AdsDisplayTest::RequestRewardBasedVideo() {
    // The dropdown's index becomes the publisher, so its options must follow the order of
    // AdMobPublishers; 0 is All.
    AdsDisplayManager::RequestRewardBasedVideo(
        static_cast<AdMobPublishers>(AdMobPublisher_DD ? AdMobPublisher_DD->value() : 0));
}

void AdsDisplayTest::ShowRewardBasedVideo() {
    AdsDisplayManager::Instance().ShowRewardBasedVideo();
}

void AdsDisplayTest::CloseApp() {
    // The main menu scene by its registered name.
    App::StartZarvoMainMenu();
}
