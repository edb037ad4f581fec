#pragma once
// The outcomes an advert link reports, the publishers behind the mobile-ads network, and
// their names as written into the records and the log.
#include "core/settings/ads_settings.h"

#include <functional>
#include <string>

enum class AdResult { Start = 0, Reward = 1, Finished = 2, Skipped = 3, Failed = 4 };

// Also the index into the unit-id tables.
enum class AdMobPublishers {
    All = 0,
    AdMob = 1,
    UnityG = 2,
    AdColony = 3,
    Vungle = 4,
    ChartBoost = 5
};

// The member's name; a value outside the enumeration as its number.
std::string AdResultName(AdResult AR);
std::string AdMobPublishersName(AdMobPublishers amp);
std::string AdMobNetworksName(int network);

// The signatures of the links' two events.
using VidStartEventHandler = std::function<void()>;
using AdResultEventHandler = std::function<void(AdResult)>;
