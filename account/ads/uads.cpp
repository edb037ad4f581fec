/*
 * Brings up the "Unity" network and plays one interstitial and one rewarded unit, logging how the
 * rewarded one ended. Start has to run first: it creates both units, and the show methods return
 * at once while their unit is null. A show call either plays a loaded unit or asks for a load, so
 * a call that finds nothing loaded plays nothing and has to be repeated.
 */
#include "account/ads/uads.h"

#include "account/ads/ad_platform_ids.h"
#include "core/settings/ads_settings.h"
#include "engine/ads/ad_networks.h"
#include "engine/core/log.h"

using engine::ads::AdFormat;

void UADS::Start() {
    const UnityIDs ids;
    const auto p = CurrentAdIdPlatform();
    network_ = engine::ads::AdNetworks::Make("Unity");
    network_->Initialise(AppIdOf(ids, p), false);
    default_ = network_->CreateUnit(AdFormat::Interstitial, InterstUnitOf(ids, p));
    // The rewarded placement is the iPhone's entry on every platform, as this check was made.
    rewarded_ = network_->CreateUnit(AdFormat::Rewarded, ids.IPhone_RewardUnit_ids);
    AdUnitSubscription::Handlers h;
    // The skip is only noted here; closed turns it into the result, so an advert that is skipped
    // and then closed gives one Skipped and no Finished.
    h.skipped = [this] { skipped_ = true; };
    h.closed = [this] {
        HandleShowResult(skipped_ ? ShowResult::Skipped : ShowResult::Finished);
        skipped_ = false;
    };
    h.failedToShow = [this](const std::string&) { HandleShowResult(ShowResult::Failed); };
    rewardedHandlers_.Subscribe(rewarded_, h);
    Ready(*default_);
    Ready(*rewarded_);
}

void UADS::Ready(engine::ads::AdUnit& unit) {
    if (!unit.IsLoaded())
        unit.Load({});
}

void UADS::ShowAd() {
    if (!default_)
        return;
    if (default_->IsLoaded())
        default_->Show();
    else
        Ready(*default_);
}

void UADS::ShowRewardedVideo1() {
    if (!rewarded_)
        return;
    if (rewarded_->IsLoaded())
        rewarded_->Show();
    else
        Ready(*rewarded_);
}

void UADS::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            engine::Log::Error("Video failed to show");
            break;
        case ShowResult::Skipped:
            engine::Log::Warning("Video was skipped - Do NOT reward the player");
            break;
        case ShowResult::Finished:
            engine::Log::Info("Video completed - Offer a reward to the player");
            break;
    }
    // Each outcome, a failure included, ends in a request for the next load, so that a later
    // ShowRewardedVideo1 can find the unit loaded.
    if (rewarded_)
        Ready(*rewarded_);
}
