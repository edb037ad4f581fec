/*
 * Runs two links as one: requests go to both, and a show goes to a single one, chosen by priority
 * and by what is loaded. LoadAdIds builds the links and must come before the other calls, which
 * work on the AL array and the settings it fills. Index 0 in that array is the Unity link and 1
 * the AdMob link, and the same numbers serve as AdMobNetworks values. Events of both links are
 * passed on as this link's own.
 */
#include "account/ads/multi_ads_link.h"

#include "engine/core/random.h"

MultiAdsLink::MultiAdsLink() {
    LinkName = "Multi";
    AdProvider = "";
}

MultiAdsLink::~MultiAdsLink() {
    // The handlers capture this, and the inner links are shared, so one that outlives this object
    // must not call back into it.
    Unsubscribe();
}

void MultiAdsLink::Unsubscribe() {
    for (int i = 0; i < 2; ++i) {
        if (AL[i]) {
            AL[i]->AdResultEvent.Remove(resultTokens_[i]);
            AL[i]->VidStartEvent.Remove(startTokens_[i]);
        }
        resultTokens_[i] = startTokens_[i] = 0;
    }
}

void MultiAdsLink::LoadAdIds(std::shared_ptr<AdsBehaviour> ab1) {
    // The old links lose their handlers before they are replaced; afterwards their tokens would
    // belong to events no longer reachable from here.
    Unsubscribe();
    ADML = std::make_shared<AdMobLink>();
    UL = std::make_shared<UnityAdsLink>();
    AL = {UL, ADML};
    AB = std::move(ab1);
    // Multi as the start network means a coin toss: a random value below 0.5 starts with Unity,
    // otherwise AdMob.
    if (AB->StartAdNetwork() == AdMobNetworks::Multi)
        NxtAdNetwork = engine::Random::Value() < 0.5f ? AdMobNetworks::Unity : AdMobNetworks::AdMob;
    else
        NxtAdNetwork = AB->StartAdNetwork();
    for (int i = 0; i < 2; ++i) {
        AL[i]->LoadAdIds(AB);
        resultTokens_[i] = AL[i]->AdResultEvent.Add([this](AdResult AR) { AdResultHandler(AR); });
        startTokens_[i] = AL[i]->VidStartEvent.Add([this] { AdVidStarted(); });
    }
}

void MultiAdsLink::Initialise() {
    AddToStatus("Advertisement.Initialize");
    for (auto& link : AL)
        if (link)
            link->Initialise();
    Initialised = true;
}

void MultiAdsLink::RequestRewardBasedVideo() {
    AddToStatus(" Advertisement RequestRewardBasedVideo");
    // A link that already holds a rewarded advert is passed over, so only the empty one is asked
    // to load.
    for (auto& link : AL)
        if (link && !link->rewardBasedVideoIsLoaded())
            link->RequestRewardBasedVideo();
}

void MultiAdsLink::RequestInterstitialVideo() {
    AddToStatus(" Advertisement RequestInterstitialVideo");
    for (auto& link : AL)
        if (link && !link->InterstitialVideoIsLoaded())
            link->RequestInterstitialVideo();
}

bool MultiAdsLink::rewardBasedVideoIsLoaded() {
    bool any = false;
    for (auto& link : AL)
        any = (link && link->rewardBasedVideoIsLoaded()) || any;
    return any;
}

bool MultiAdsLink::InterstitialVideoIsLoaded() {
    bool any = false;
    for (auto& link : AL)
        any = (link && link->InterstitialVideoIsLoaded()) || any;
    return any;
}

void MultiAdsLink::ShowMultiVideoChoice(bool UseReward) {
    AddToStatus("ShowMultiVideoChoice");
    const int p = AB->AdsMultiPriortise();
    if (p < 0 || p > 2)
        return;
    // Priority 0 gives 0 and priority 1 gives 1. Priority 2 follows NxtAdNetwork, so after a Unity
    // show it gives 1.
    const int first = p == 1 || (p == 2 && NxtAdNetwork != AdMobNetworks::Unity) ? 1 : 0;
    ShowVideoPriorty(first, 1 - first, UseReward);
}

void MultiAdsLink::ShowVideoPriorty(int Choice1, int Choice2, bool UseReward) {
    if (!AL[Choice1] || !AL[Choice2])
        return;
    if (AL[Choice1]->VideoIsLoaded()) {
        ShowVideo(*AL[Choice1], UseReward);
        // The turn passes to the network that was not shown, also after a fallback: if 0 had
        // nothing and 1 played, 0 is next.
        NxtAdNetwork = static_cast<AdMobNetworks>(Choice2);
    } else if (AL[Choice2]->VideoIsLoaded()) {
        AddToStatus(" First Choice Failed " + AdMobNetworksName(Choice1));
        ShowVideo(*AL[Choice2], UseReward);
        NxtAdNetwork = static_cast<AdMobNetworks>(Choice1);
    } else {
        AdProvider = "None";
        ProcessAdResult(AdResult::Failed, "No Ad Available");
    }
}

void MultiAdsLink::ShowVideo(AdLink& link, bool UseReward) {
    // The name is taken before the show, so that a result reported during it is already logged
    // under the right provider.
    AdProvider = link.VideoProviderName();
    if (UseReward)
        link.ShowRewardBasedVideo();
    else
        link.ShowInterstitialVideo();
}

void MultiAdsLink::AdVidStarted() {
    VidStarted();
}

void MultiAdsLink::AdResultHandler(AdResult AR) {
    RaiseAdEndEvent(AR);
}
