/*
 * Holds the behaviour shared by the advert links: it picks the rewarded or interstitial variant
 * from the settings at each call, and passes starts and outcomes on to listeners and the log.
 */
#include "account/ads/ad_link.h"

#include "account/ads/ad_display_log.h"
#include "engine/core/log.h"

void AdLink::ShowVideo() {
    if (AB->UseRewarded)
        ShowRewardBasedVideo();
    else
        ShowInterstitialVideo();
}

bool AdLink::VideoIsLoaded() {
    return AB->UseRewarded ? rewardBasedVideoIsLoaded() : InterstitialVideoIsLoaded();
}

void AdLink::RequestVideo() {
    if (AB->UseRewarded)
        RequestRewardBasedVideo();
    else
        RequestInterstitialVideo();
}

void AdLink::AddToStatus(const std::string& NewStatus) {
    Status += "\n" + NewStatus;
    engine::Log::Info(NewStatus);
}

void AdLink::VidStarted() {
    AdStarted = true;
    if (!VidStartEvent.Empty())
        VidStartEvent.Raise();
}

void AdLink::RaiseAdEndEvent(AdResult AR) {
    AdResultEvent.Raise(AR);
}

void AdLink::ProcessAdResult(AdResult AR, const std::string& ErrMsg) {
    // Listeners run before the record is built, so it takes the advert identifier and UseRewarded
    // as they leave them.
    AdResultEvent.Raise(AR);
    // The temporary is enough, because its constructor does the saving.
    AdDisplayLog(LinkName, VideoProviderName(), AR, SaveLog(AR), CurrentADID(), ErrMsg,
                 AB->UseRewarded);
}

bool AdLink::SaveLog(AdResult AR) const {
    switch (AR) {
        case AdResult::Start:
            return AB->LogStartVids;
        case AdResult::Failed:
            return AB->LogFailedVids;
        case AdResult::Skipped:
            return AB->LogSkippedVids;
        // Both count as success, so a video that reports a reward and then its end can leave two
        // records.
        case AdResult::Finished:
        case AdResult::Reward:
            return AB->LogSuccessVids;
    }
    return false;
}

std::string AdLink::CurrentADID() const {
    return AB->CurrentUniqueADID ? *AB->CurrentUniqueADID : "";
}
