/*
 * Plays adverts through one current unit, rewarded or interstitial as AB->UseRewarded says at the
 * moment of the call. LoadAdIds supplies AB and IDs, which the rest reads, so it comes before
 * Initialise. From then on rewardBasedVideoIsLoaded is both the question and the motor: a poll
 * that finds nothing loaded starts a load. The unit's events come back through the OnUnityAds
 * methods, which pass the outcome to ProcessAdResult.
 */
#include "account/ads/unity_ads_link.h"

#include "account/ads/ad_platform_ids.h"
#include "engine/ads/ad_networks.h"
#include "engine/core/log.h"

using engine::ads::AdFormat;

UnityAdsLink::UnityAdsLink(std::shared_ptr<engine::ads::AdNetwork> network)
    : network_(network ? std::move(network) : engine::ads::AdNetworks::Make("Unity")) {
    LinkName = "Unity";
}

void UnityAdsLink::LoadAdIds(std::shared_ptr<AdsBehaviour> ab1) {
    AB = std::move(ab1);
    // Settings without ids fall back to a default-built UnityIDs, so IDs is not null after this
    // call.
    IDs = AB->UIDs ? AB->UIDs : std::make_shared<UnityIDs>();
    IDsLoaded = true;
}

void UnityAdsLink::Initialise() {
    const std::string g =
        IDsLoaded ? AppIdOf(*IDs, CurrentAdIdPlatform()) : std::string("unexpected_platform");
    // Leaving here does not set Initialised, and without it rewardBasedVideoIsLoaded answers false
    // before it makes a unit.
    if (!network_->IsSupported())
        return;
    AddToStatus("Advertisement.Initialize-" + g);
    network_->Initialise(g, AB->TestMode);
    Initialised = true;
    // The SDK starts loading its placement as soon as it runs.
    rewardBasedVideoIsLoaded();
}

std::string UnityAdsLink::RetRewardAdUnitId() {
    if (!IDs)
        return "";
    const auto p = CurrentAdIdPlatform();
    return AB->UseRewarded ? RewardUnitOf(*IDs, p) : InterstUnitOf(*IDs, p);
}

engine::ads::AdUnit& UnityAdsLink::Placement() {
    const std::string id = RetRewardAdUnitId();
    const AdFormat format = AB->UseRewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
    // The unit is reused while both id and format match, so a change of UseRewarded between two
    // calls replaces it, even if both kinds had the same id.
    if (placement_ && placement_->unitId() == id && placement_->format() == format)
        return *placement_;
    placement_ = network_->CreateUnit(format, id);
    // The flag spoke for the old unit; left true, it would stop rewardBasedVideoIsLoaded from
    // loading the new one.
    loading_ = false;
    AdUnitSubscription::Handlers h;
    h.loaded = [this] {
        loading_ = false;
        OnUnityAdsReady(placement_->unitId());
    };
    h.failedToLoad = [this](const std::string& message) {
        // Cleared after a failure too, so that the next poll can try again.
        loading_ = false;
        OnUnityAdsDidError(message);
    };
    h.started = [this] { OnUnityAdsDidStart(placement_->unitId()); };
    h.skipped = [this] { skipped_ = true; };
    h.closed = [this] {
        const ShowResult result = skipped_ ? ShowResult::Skipped : ShowResult::Finished;
        skipped_ = false;
        OnUnityAdsDidFinish(placement_->unitId(), result);
    };
    h.failedToShow = [this](const std::string&) {
        skipped_ = false;
        OnUnityAdsDidFinish(placement_->unitId(), ShowResult::Failed);
    };
    handlers_.Subscribe(placement_, h);
    return *placement_;
}

void UnityAdsLink::RequestRewardBasedVideo() {
    AddToStatus("RequestRewardBasedVideo");
}

void UnityAdsLink::RequestInterstitialVideo() {
    AddToStatus("RequestInterstitialVideo");
}

bool UnityAdsLink::rewardBasedVideoIsLoaded() {
    if (!Initialised)
        return false;
    auto& unit = Placement();
    if (unit.IsLoaded())
        return true;
    // Not ready: the SDK goes on loading it.
    if (!loading_) {
        // Set before Load, so that a handler that runs inside Load and clears the flag is not
        // overruled afterwards. While it is true, further polls start no second load.
        loading_ = true;
        unit.Load({});
    }
    return false;
}

void UnityAdsLink::ShowRewardBasedVideo() {
    if (!rewardBasedVideoIsLoaded())
        return;
    AddToStatus("ShowVideo " + RetRewardAdUnitId());
    Placement().Show();
    VidStarted();
}

std::string UnityAdsLink::VideoProviderName() {
    return AB->UseRewarded ? "UnityReward" : "UnityInterstitial";
}

void UnityAdsLink::OnUnityAdsReady(const std::string&) {
    engine::Log::Info("OnUnityAdsReady.");
}

void UnityAdsLink::OnUnityAdsDidError(const std::string& message) {
    engine::Log::Warning(message);
    ProcessAdResult(AdResult::Failed, message);
}

void UnityAdsLink::OnUnityAdsDidStart(const std::string&) {
    engine::Log::Info("The ad started playing.");
    ProcessAdResult(AdResult::Start, "");
}

void UnityAdsLink::OnUnityAdsDidFinish(const std::string&, ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            AddToStatus("Video failed to show");
            ProcessAdResult(AdResult::Failed, "");
            break;
        case ShowResult::Skipped:
            AddToStatus("Video was skipped - Do NOT reward the player");
            ProcessAdResult(AdResult::Skipped, "");
            break;
        case ShowResult::Finished:
            AddToStatus("Video completed ");
            // The kind of unit is not looked at here, so an interstitial that is watched to its
            // end also reports Reward.
            ProcessAdResult(AdResult::Reward, "");
            break;
    }
}
