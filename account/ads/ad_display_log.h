#pragma once
// The record of one advert outcome: a new document of the player in "AdDisplayLog".
#include "account/ads/ad_types.h"
#include "core/db/database_ids.h"

#include <boost/describe.hpp>

#include <string>

struct AdDisplayLog : DataBaseIDs {
    std::string EventTime;  // "yyyy-MM-ddTHH:mm:ssZ"
    std::string AdNetwork;
    std::string AdPublisher;
    int AdResult = 0;
    std::string GameLogKey;
    std::string LevelLogKey;
    std::string ErrMessage;
    std::string ID;  // the advert's identifier
    bool Rewarded = false;
    std::string AdResultType;  // the name of AdResult

    // An empty record (for reading stored ones).
    AdDisplayLog() = default;
    // Fills the record now with the running game's log keys; saves it when Save.
    AdDisplayLog(std::string Network, std::string Publisher, ::AdResult AR, bool Save,
                 std::string AdID, std::string ErrMsg, bool bRewarded);

    void SaveToGS() const;
};
BOOST_DESCRIBE_STRUCT(AdDisplayLog, (DataBaseIDs),
                      (EventTime, AdNetwork, AdPublisher, AdResult, GameLogKey, LevelLogKey,
                       ErrMessage, ID, Rewarded, AdResultType))
