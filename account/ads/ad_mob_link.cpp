/*
 * Drives rewarded and interstitial videos of one mediating network. LoadAdIds must come before
 * Initialise, which starts the network and prepares the rewarded unit; the interstitial unit is
 * created only when it is first requested or asked about. Unit events come back through the
 * handlers set in SubscribeRewarded and SubscribeInterstitial, which write status lines and pass
 * outcomes to ProcessAdResult. LastMediationNetwork links the two directions: it is set on loading
 * and showing, and is the provider name written in the outcome records.
 */
#include "account/ads/ad_mob_link.h"

#include "account/ads/ad_platform_ids.h"
#include "core/app/app.h"
#include "core/zrf/zrf_device.h"
#include "engine/ads/ad_networks.h"
#include "engine/core/log.h"

#include <fmt/format.h>

using engine::ads::AdFormat;

AdMobLink::AdMobLink(std::shared_ptr<engine::ads::AdNetwork> network)
    : network_(network ? std::move(network) : engine::ads::AdNetworks::Make("AdMob")) {
    LinkName = "AdMob";
    LastMediationNetwork = "";
}

void AdMobLink::LoadAdIds(std::shared_ptr<AdsBehaviour> ab1) {
    AB = std::move(ab1);
    // Settings without an id table get an empty one, so the later lookups have an object to read.
    IDs = AB->AIDs ? AB->AIDs : std::make_shared<AdMobIDs>();
    IDsLoaded = true;
}

// Does nothing until the ids are loaded. Initialised is set last, and both loaded checks answer
// false until then.
void AdMobLink::Initialise() {
    if (!IDsLoaded)
        return;
    const std::string& appId = AppIdOf(*IDs, CurrentAdIdPlatform());
    network_->Initialise(appId, AB->TestMode);
    AddToStatus(" Initialize-" + appId);
    SetuprewardBasedVideo();
    Initialised = true;
}

void AdMobLink::SetuprewardBasedVideo() {
    engine::Log::Info("DB SetuprewardBasedVideo");
    if (!rewardBasedVideo)
        rewardBasedVideo =
            network_->CreateUnit(AdFormat::Rewarded, RetAdUnitId(AdMobPublishers::All, true));
    SubscribeRewarded();
}

// The handlers capture `this`, so they may run only while the link exists. They belong to one unit
// object, which is why this must be called again whenever rewardBasedVideo is replaced.
void AdMobLink::SubscribeRewarded() {
    AdUnitSubscription::Handlers h;
    h.loaded = [this] {
        const std::string adapter = CurrentrewardBasedVideoMediationAdapterClassName();
        AddToStatus("HandleRewardBasedVideo Loaded event received " + adapter);
        LastMediationNetwork = adapter;
    };
    h.failedToLoad = [this](const std::string& message) {
        AddToStatus("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
        ProcessAdResult(AdResult::Failed, message);
    };
    h.opened = [this] {
        AddToStatus("HandleRewardBasedVideo Opened event received " +
                    CurrentrewardBasedVideoMediationAdapterClassName());
        VidStarted();
        ProcessAdResult(AdResult::Start, "");
    };
    // Raises the start event alone. The Start outcome comes from `opened`, so a video that sends
    // both events is still recorded as started once.
    h.started = [this] {
        AddToStatus("HandleRewardBasedVideo Started event received " +
                    CurrentrewardBasedVideoMediationAdapterClassName());
        VidStarted();
    };
    // The amount and type appear only in the status line; listeners just get Reward. The closing
    // of the video then reports Finished separately.
    h.rewarded = [this](double amount, const std::string& type) {
        AddToStatus(
            fmt::format("HandleRewardBasedVideoRewarded event received for {} {}", amount, type));
        ProcessAdResult(AdResult::Reward, "");
    };
    h.closed = [this] {
        AddToStatus("HandleRewardBasedVideo Closed event received " +
                    CurrentrewardBasedVideoMediationAdapterClassName());
        ProcessAdResult(AdResult::Finished, "");
    };
    h.leftApplication = [this] {
        AddToStatus("HandleRewardBasedVideoLeftApplication event received");
    };
    rewardedHandlers_.Subscribe(rewardBasedVideo, h);
}

void AdMobLink::SubscribeInterstitial() {
    AdUnitSubscription::Handlers h;
    h.loaded = [this] {
        const std::string adapter = CurrentrewardBasedVideoMediationAdapterClassName();
        AddToStatus("HandleInterstitialLoaded event received" + adapter);
        LastMediationNetwork = adapter;
    };
    h.failedToLoad = [this](const std::string& message) {
        AddToStatus("HandleInterstitialFailedToLoad event received with message: " + message);
        ProcessAdResult(AdResult::Failed, message);
    };
    h.opened = [this] {
        AddToStatus("HandleInterstitialOpened event received");
        VidStarted();
        ProcessAdResult(AdResult::Start, "");
    };
    h.closed = [this] {
        AddToStatus("HandleInterstitialClosed event received");
        ProcessAdResult(AdResult::Finished, "");
    };
    h.leftApplication = [this] { AddToStatus("HandleInterstitialLeftApplication event received"); };
    interstitialHandlers_.Subscribe(interstitial, h);
}

// An empty result means that no load may be started; the callers test for it before calling Load.
std::optional<engine::ads::AdRequest> AdMobLink::CreateAdRequest() {
    if (AB->LoadVungleExtras)
        return std::nullopt;
    return CreateEmptyAdRequest();
}

engine::ads::AdRequest AdMobLink::CreateEmptyAdRequest() {
    engine::ads::AdRequest request;
    // In test mode the simulator and this very device are named as test devices; otherwise the
    // list stays empty.
    if (AB->TestMode)
        request.testDevices = {"SIMULATOR", ZRF::X::GetdeviceUniqueIdentifier()};
    // The player's opt-out of personalised adverts holds in every mode.
    request.extras["npa"] = App::US && App::US->GDPROptOut ? "1" : "0";
    return request;
}

// The publisher's number is the index into the platform's list. With three units, 0 to 2 give a
// unit and 3 gives "", as does a link whose ids were never loaded.
std::string AdMobLink::RetAdUnitId(AdMobPublishers amn, bool Rewarded) {
    if (!IDs)
        return "";
    const auto p = CurrentAdIdPlatform();
    const auto& units = Rewarded ? RewardUnitsOf(*IDs, p) : InterstUnitsOf(*IDs, p);
    const int i = static_cast<int>(amn);
    return i >= 0 && i < static_cast<int>(units.size()) ? units[i] : "";
}

// Needs an existing rewarded unit. If the unit id is unchanged, the object and its handlers are
// reused; otherwise both are renewed before loading, so that no event of the new unit is missed.
// LastPublisher is updated even when no request could be made.
void AdMobLink::RequestRewardBasedVideoNetwork(AdMobPublishers amn) {
    if (!rewardBasedVideo)
        return;
    const std::string unit = RetAdUnitId(amn, true);
    // One rewarded video at a time: a request for another publisher's unit replaces it.
    if (rewardBasedVideo->unitId() != unit) {
        rewardBasedVideo = network_->CreateUnit(AdFormat::Rewarded, unit);
        SubscribeRewarded();
    }
    if (auto request = CreateAdRequest())
        rewardBasedVideo->Load(*request);
    else
        engine::Log::Info("DBERR RequestRewardBasedVideoNetwork CreateAdRequest null");
    AddToStatus("RequestRewardBasedVideoNetwork " + AdMobPublishersName(amn) + " - " + unit);
    LastPublisher = amn;
}

void AdMobLink::RequestRewardBasedVideo() {
    if (!rewardBasedVideo)
        SetuprewardBasedVideo();
    // A video already loaded is kept, whichever publisher it was requested for.
    if (!rewardBasedVideo->IsLoaded())
        RequestRewardBasedVideoNetwork(AdMobPublishers::All);
}

void AdMobLink::RequestInterstitialVideo() {
    // The old handlers are released before their unit is replaced. Unlike the rewarded request,
    // this one makes a new unit each time, even if the present one is loaded.
    interstitialHandlers_.Reset();
    interstitial =
        network_->CreateUnit(AdFormat::Interstitial, RetAdUnitId(AdMobPublishers::All, false));
    SubscribeInterstitial();
    if (auto request = CreateAdRequest())
        interstitial->Load(*request);
}

bool AdMobLink::rewardBasedVideoIsLoaded() {
    if (!Initialised)
        return false;
    if (rewardBasedVideo)
        return rewardBasedVideo->IsLoaded();
    RequestRewardBasedVideo();
    return false;
}

// The first call after Initialise finds no unit, requests one and answers false. Later calls only
// ask that unit and start no new request, even after a failed load.
bool AdMobLink::InterstitialVideoIsLoaded() {
    if (!Initialised)
        return false;
    if (interstitial)
        return interstitial->IsLoaded();
    RequestInterstitialVideo();
    return false;
}

// When nothing is loaded this only adds a status line: no result event is raised, so a caller
// waiting for an outcome should check VideoIsLoaded first.
void AdMobLink::ShowRewardBasedVideo() {
    engine::Log::Info("DB ShowRewardBasedVideo");
    if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) {
        AddToStatus("Reward based video ad is not ready yet");
        return;
    }
    LastMediationNetwork = CurrentrewardBasedVideoMediationAdapterClassName();
    // Cleared before Show because the opened handler sets it again through VidStarted.
    AdStarted = false;
    rewardBasedVideo->Show();
}

void AdMobLink::ShowInterstitialVideo() {
    if (!interstitial || !interstitial->IsLoaded()) {
        AddToStatus("Interstitial is not ready yet");
        return;
    }
    // Replaces the name set on loading, so the outcomes of a shown interstitial are recorded under
    // this one.
    LastMediationNetwork = "AdMob Interstitial";
    AddToStatus("Show Interstitial Video-" + LastMediationNetwork);
    AdStarted = false;
    interstitial->Show();
}

std::string AdMobLink::CurrentrewardBasedVideoMediationAdapterClassName() {
    if (!AB->UseRewarded)
        return "Abmob Interstitial";
    if (!rewardBasedVideo)
        return "Abmob Unknown Reward";
    return rewardBasedVideo->AdapterName();
}
