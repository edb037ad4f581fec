/*
 * Static state holds one link, its settings and the pacing, while the manager object runs the
 * routines that wait. InitNetwork builds the link and hooks its two events; a show goes through
 * ShowRewardBasedVideo and ShowVideo2 to the link, whose answers come back through VidStarted and
 * AdResultHandler. CheckVidStarted runs beside a show, ends an advert that never started and
 * preloads the next one. AdEnded closes an advert in progress and releases whoever waits for the
 * closing.
 */
#include "account/ads/ads_display_manager.h"

#include "account/ads/ad_display_log.h"
#include "account/ads/multi_ads_link.h"
#include "account/ads/test_ad_link.h"
#include "account/ads/unity_ads_link.h"
#include "core/app/app.h"
#include "engine/core/class_state.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"

#include <chrono>
#include <utility>

namespace {

constexpr const char* kManagerName = "AdsDisplayManager";
// The longest the closing of the application waits for its advert.
constexpr double kEndVideoMaxWait = 60.0;

// Values above Failed (4) count as well: a 5 is watched, while Skipped (3) and Failed (4) are not.
bool CountsAsWatched(AdResult AR) {
    return AR == AdResult::Reward || AR == AdResult::Finished || static_cast<int>(AR) > 4;
}

std::string CurrentADID() {
    auto& ab = AdsDisplayManager::AB;
    return ab && ab->CurrentUniqueADID ? *ab->CurrentUniqueADID : "";
}

}  // namespace

engine::Clock::time_point AdsDisplayManager::NotYet() {
    return engine::Clock::Now() + std::chrono::hours(24 * 365 * 99);
}

AdsDisplayManager& AdsDisplayManager::Instance() {
    if (auto* manager = instance.get())
        return *manager;
    engine::Object* object = engine::Object::Create(kManagerName);
    engine::DontDestroyOnLoad(object);
    auto* manager = object->AddComponent<AdsDisplayManager>();
    instance = manager;
    return *manager;
}

// A second manager marks itself before it is destroyed, so that its OnDestroy leaves the first
// one's link and instance alone.
void AdsDisplayManager::Awake() {
    if (instance && instance.get() != this) {
        duplicate_ = true;
        engine::Destroy(object());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(object());
}

void AdsDisplayManager::OnDestroy() {
    if (duplicate_ || instance.get() != this)
        return;
    instance.reset();
    // The link goes with the manager (at the engine's end): its adverts hold videos and
    // overlays that must not outlive the engine.
    DropLink();
    Initialised = false;
}

// The handlers come off first, because a link still held elsewhere would go on reporting here.
// ADLink and AL can point to the same AdMobLink, so both must let go of it. Waiters in
// EndVideoClosed are not run; InitNetwork calls AdEnded for them beforehand.
void AdsDisplayManager::DropLink() {
    if (ADLink) {
        ADLink->AdResultEvent.Remove(resultToken_);
        ADLink->VidStartEvent.Remove(startToken_);
    }
    resultToken_ = startToken_ = 0;
    ADLink.reset();
    AL.reset();
    AdInProgress = false;
}

void AdsDisplayManager::AdEnded() {
    AdInProgress = false;
    // The new serial makes an EndVideoBound that is still waiting for an earlier closing do
    // nothing.
    ++endVideoSerial_;
    // The list is emptied before the callbacks run, so each runs once, and one added by a callback
    // waits for the next end instead of disturbing this loop.
    for (auto& closed : std::exchange(EndVideoClosed, {}))
        if (closed)
            closed();
}

void AdsDisplayManager::InitNetwork(bool ReInitialise) {
    InitNetwork(AdsBehaviour{}, ReInitialise, true);
}

void AdsDisplayManager::InitNetwork(const AdsBehaviour& AdsBehav, bool ReInitialise,
                                    bool RequestAD) {
    if (Initialised && !ReInitialise)
        return;
    // The object that runs the start checks and holds the link's lifetime.
    Instance();
    // The old advert's waiters are released now: its handlers are about to be removed, so no
    // result could release them later.
    if (AdInProgress)
        AdEnded();
    DropLink();
    engine::Log::Info("InitNetwork " + AdMobNetworksName(AdsBehav.sAdstoUse));
    switch (AdsBehav.sAdstoUse) {
        case 0:
            ADLink = std::make_shared<UnityAdsLink>();
            break;
        case 1:
            AL = std::make_shared<AdMobLink>();
            ADLink = AL;
            break;
        case 2:
            ADLink = std::make_shared<MultiAdsLink>();
            break;
        case 3:
            ADLink = std::make_shared<TestAdLink>();
            break;
        default:
            // No such network: adverts stay off, silently.
            Initialised = false;
            return;
    }
    // The handlers go on before the ids are loaded and the link starts, so an event raised during
    // either step is not lost.
    resultToken_ = ADLink->AdResultEvent.Add([](AdResult AR) { AdResultHandler(AR); });
    startToken_ = ADLink->VidStartEvent.Add([] { VidStarted(); });

    AB = std::make_shared<AdsBehaviour>(AdsBehav);
    ADLink->LoadAdIds(AB);
    ADLink->Initialise();

    const bool firstRun = App::FirstRun();
    // On the first run DelayFirstAdRequest has no effect and only DelayFirstAdRequestFirstRun
    // holds the request back; on later runs it is the other way round. ShowTimedVideo makes a
    // request that was held back here.
    if ((!AdsBehav.DelayFirstAdRequest || firstRun) && RequestAD &&
        !(AdsBehav.DelayFirstAdRequestFirstRun && firstRun))
        RequestRewardBasedVideo(AdMobPublishers::All);

    Initialised = true;
    const auto& igs = App::CSI->IGS;
    const int s = firstRun ? igs.InitFirstRunVidAdIntervalSecs : igs.InitVidAdIntervalSecs;
    // Both marks lie s seconds ahead. With s = 60 and a minimum interval of 180, the first timed
    // advert needs more than 240 seconds from here, or more than 240 of play time when that is the
    // measure.
    LastAdTime = engine::Clock::Now() + std::chrono::seconds(s);
    LastPlayTime = static_cast<float>(s);
}

void AdsDisplayManager::RequestRewardBasedVideo(AdMobPublishers amp) {
    if (!ADLink)
        return;
    RequestedRewardBasedVideo = true;
    // A single publisher can be asked for only through the mobile-ads link; otherwise the request
    // goes to the link as a whole.
    if (amp != AdMobPublishers::All && AB->AdstoUse() == AdMobNetworks::AdMob && AL)
        AL->RequestRewardBasedVideoNetwork(amp);
    else
        ADLink->RequestVideo();
}

void AdsDisplayManager::VidStarted() {
    AdStarted = true;
}

// True means that an advert is allowed. With both delays on and limits of 3 games, a later run
// needs 4 games (more than the limit) and the first run 3 (at least the limit). Missing run data
// counts as 0 games.
bool AdsDisplayManager::DelayAdRequest() {
    const auto& ab = App::CSI->IGS.AB;
    const int g = App::CurrGameUserData ? App::CurrGameUserData->TotalGamesPlayed : 0;
    const bool firstRun = App::FirstRun();
    bool allowed = !ab.DelayFirstAdRequest || firstRun || g > ab.DelayFirstAdReqNumGames;
    if (firstRun && ab.DelayFirstAdRequestFirstRun)
        allowed = allowed && g >= ab.DelayFirstAdReqFirstRunNumGames;
    return allowed;
}

void AdsDisplayManager::ShowTimedVideo() {
    if (!App::SystemShowAds())
        return;
    // Without an earlier request this call only makes one, if the games played allow it, and
    // leaves showing to a later call.
    if (!RequestedRewardBasedVideo) {
        if (DelayAdRequest())
            RequestRewardBasedVideo(AdMobPublishers::All);
        return;
    }
    const auto& igs = App::CSI->IGS;
    const float playTime = App::CurrGameUserData ? App::CurrGameUserData->TotalPlayTime : 0;
    const auto now = engine::Clock::Now();
    // The settings choose between play time and real time for the interval, but LastAdTime must
    // have passed in both cases.
    const double interval = AB->UsePlayTimeInterval
                                ? playTime - LastPlayTime
                                : std::chrono::duration<double>(now - LastAdTime).count();
    if (App::LastGameErrorStatus == GMGameError::NoError &&
        App::LastGameExitStatus != GMExitStatus::UserLoadCanceled && DelayAdRequest() &&
        LastAdTime <= now && NoAdsShown < igs.MaxSessAdCount && interval > igs.MinVidAdIntervalSecs)
        ShowRewardBasedVideo();
}

void AdsDisplayManager::ShowEndVideo(std::function<void()> OnClosed) {
    // Queued before the show, because a result that arrives during the show makes AdEnded run the
    // list at once.
    if (OnClosed)
        EndVideoClosed.push_back(std::move(OnClosed));
    const auto& evr = App::CSI->IGS.EVR;
    const auto& run = App::CurrGameUserData;
    const auto& player = App::CurrUserData;
    if (App::SystemShowAds() && NoAdsShown == 0 && !App::FirstRun() && run && player &&
        run->TotalGamesPlayed >= evr.TotalGamesPlayed && run->TotalPlayTime >= evr.TotalPlayTime &&
        player->TotalLogins >= evr.TotalLogins)
        ShowRewardBasedVideo();
    // Reached when the conditions are not met, when nothing is loaded and when the result has
    // already come; in that last case the list is empty and no callback runs twice.
    if (!AdInProgress) {
        AdEnded();
        return;
    }
    StartRoutine(EndVideoBound(endVideoSerial_));
}

engine::Routine AdsDisplayManager::EndVideoBound(int serial) {
    // Real time: the closing goes on even with the game's time scale at 0.
    co_await engine::RealSeconds(kEndVideoMaxWait);
    // The serial was taken when the wait began. If that advert has ended since, the numbers differ
    // and the waiters of a later closing are left alone.
    if (serial == endVideoSerial_ && !EndVideoClosed.empty()) {
        engine::Log::Warning("The closing advert did not end; closing without it");
        AdEnded();
    }
}

void AdsDisplayManager::ShowRewardBasedVideo() {
    if (!Initialised || !ADLink)
        return;
    // A fresh id for each show ties its log entries together and lets AdResultHandler count the
    // advert once.
    AB->CurrentUniqueADID = std::make_shared<std::string>(GenCurrentUniqueADID());
    ShowVideo2();
}

void AdsDisplayManager::ShowTestRewardBasedVideo() {
    if (!Initialised)
        InitNetwork(App::CSI->IGS.AB, false, true);
    else
        ShowRewardBasedVideo();
}

std::string AdsDisplayManager::GenCurrentUniqueADID() {
    // The result lies between 10000001 and 19999999, so it always has eight digits.
    return std::to_string(engine::Random::RangeInclusive(1, 9999999) + 10000000);
}

void AdsDisplayManager::WriteLog(const std::string& network, AdResult AR, bool save,
                                 const std::string& error,
                                 const std::optional<std::string>& publisher) {
    AdDisplayLog(network, publisher ? *publisher : AdMobNetworksName(AB->sAdstoUse), AR, save,
                 CurrentADID(), error, AB->UseRewarded);
}

void AdsDisplayManager::ShowVideo2() {
    AdStarted = false;
    if (!ADLink->VideoIsLoaded()) {
        WriteLog(ADLink->LinkName, AdResult::Failed, ADLink->SaveLog(AdResult::Failed),
                 "Show Ad, No Ad Ready");
        return;
    }
    WriteLog("AdsDisplayManager", AdResult::Start, AB->LogShowVids && AB->LogADM, "");
    // Set before ShowVideo, since a result reported within that call must find it true; set
    // afterwards, it would stay true with no result left to clear it.
    AdInProgress = true;
    ADLink->ShowVideo();
    StartRoutine(CheckVidStarted());
}

engine::Routine AdsDisplayManager::CheckVidStarted() {
    // The settings can be replaced while waiting: take the time-out now.
    const int timeout = AB->MultiSecondsFailTimeOut;
    co_await engine::Seconds(timeout);
    if (!AdStarted && ADLink)
        WriteLog(ADLink->LinkName, AdResult::Failed, ADLink->SaveLog(AdResult::Failed),
                 "Ad Timed Out ", ADLink->VideoProviderName());
    // The next advert is requested at this point whether the current one started or not.
    RequestRewardBasedVideo(AdMobPublishers::All);
    AdFirstAttempt = false;
    // An advert that did start is left running here; its end comes through AdResultHandler.
    if (!AdStarted && AdInProgress)
        AdEnded();
}

void AdsDisplayManager::AdResultHandler(AdResult AR) {
    engine::Log::Info("Final Ad Result = " + AdResultName(AR));
    if (CountsAsWatched(AR)) {
        // A rewarded advert reports Reward and then Finished: one watched advert.
        const std::string id = CurrentADID();
        // An empty id never matches, so an advert without one is counted at each watched result.
        if (id.empty() || id != CountedADID) {
            CountedADID = id;
            if (App::UDIA)
                App::UDIA->AdsWatched += 1;
            WriteLog("AdsDisplayManager", AdResult::Finished, AB->LogShowVids && AB->LogADM, "");
            App::UpDateUserDataRunningTotalsAndSave();
            NoAdsShown += 1;
            LastAdTime = engine::Clock::Now();
            LastPlayTime = App::CurrGameUserData ? App::CurrGameUserData->TotalPlayTime : 0;
        }
    }
    AdFirstAttempt = false;
    // Reward already ends the advert, so the Finished that follows finds AdInProgress false and
    // releases nobody again.
    if (AR != AdResult::Start && AdInProgress)
        AdEnded();
}

namespace {
const bool registered = engine::ClassState::Register(&AdsDisplayManager::ResetClassState);
}  // namespace

void AdsDisplayManager::ResetClassState() {
    DropLink();
    if (auto* manager = instance.get())
        engine::Destroy(manager->object());
    // With instance cleared, an OnDestroy that runs later returns early and cannot drop a link
    // made by then for the new run.
    instance.reset();
    AB = std::make_shared<AdsBehaviour>();
    Initialised = false;
    AdStarted = false;
    AdFirstAttempt = false;
    NoAdsShown = 0;
    LastAdTime = NotYet();
    LastPlayTime = 0;
    RequestedRewardBasedVideo = false;
    CountedADID.clear();
    AdInProgress = false;
    // These waiters are dropped without being called.
    EndVideoClosed.clear();
}
