/*
 * Stands in for a real network: it plays no video but shows a text on the connecting panel and
 * reports start and finish within the same call.
 */
#include "account/ads/test_ad_link.h"

#include "core/boot/connecting_text.h"

void TestAdLink::LoadAdIds(std::shared_ptr<AdsBehaviour> ab1) {
    AddToStatus("TEST LoadAdIds");
    IDsLoaded = true;
    AB = std::move(ab1);
}

void TestAdLink::Initialise() {
    AddToStatus("TEST Initialise");
    Initialised = true;
}

void TestAdLink::ShowRewardBasedVideo() {
    ProcessAdResult(AdResult::Start, "");
    AddToStatus("TEST ShowRewardBasedVideo");
    connectingtext* panel = connectingtext::instance.get();
    // Without a panel only Start is reported, and no video start follows.
    if (!panel)
        return;
    VidStarted();
    panel->SetConnectingText("Hello Advert");
    panel->HideAll(5);
    ProcessAdResult(AdResult::Finished, "");
}

std::string TestAdLink::VideoProviderName() {
    // The settings come from LoadAdIds, which has to run first.
    return AB->UseRewarded ? "TestReward" : "TestInterstitial";
}
