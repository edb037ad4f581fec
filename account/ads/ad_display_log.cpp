/*
 * Builds a record of one advert outcome from the caller's values, the current time and the running
 * game's log keys, and stores it on request.
 */
#include "account/ads/ad_display_log.h"

#include "core/app/app.h"
#include "core/records/db_write.h"
#include "core/zrf/zrf_dates.h"
#include "engine/core/log.h"

#include <utility>

// The outcome is kept both as a number and as a name. Saving comes last, in the body, when every
// field is filled; without Save the object is only filled.
AdDisplayLog::AdDisplayLog(std::string Network, std::string Publisher, ::AdResult AR, bool Save,
                           std::string AdID, std::string ErrMsg, bool bRewarded)
    : EventTime(ZRF::X::NowDateToString()),
      AdNetwork(std::move(Network)),
      AdPublisher(std::move(Publisher)),
      AdResult(static_cast<int>(AR)),
      GameLogKey(App::GameLogKey),
      LevelLogKey(App::LevelLogKey),
      ErrMessage(std::move(ErrMsg)),
      ID(std::move(AdID)),
      Rewarded(bRewarded),
      AdResultType(AdResultName(AR)) {
    if (Save)
        SaveToGS();
}

void AdDisplayLog::SaveToGS() const {
    engine::Log::Info("AdDisplayLog {}-{}-{}-{}-{}", AdNetwork, AdPublisher, AdResultType,
                      ErrMessage, ID);
    DbWrite::ObjToGS(*this, "AdDisplayLog", "", true, "", "", true, true, "");
}
