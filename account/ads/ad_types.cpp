/*
 * Turns enum values into names for logs and records through a shared bounds-checked lookup.
 */
#include "account/ads/ad_types.h"

#include <array>

namespace {

// A value without a name becomes its number as text: with four names, 3 gives the last one and 4
// gives "4".
template <std::size_t N>
std::string NameOf(const std::array<const char*, N>& names, int value) {
    return value >= 0 && value < static_cast<int>(N) ? names[value] : std::to_string(value);
}

}  // namespace

std::string AdResultName(AdResult AR) {
    // The order must follow the enum's values, since the position is the only link between them.
    static const std::array<const char*, 5> names{"Start", "Reward", "Finished", "Skipped",
                                                  "Failed"};
    return NameOf(names, static_cast<int>(AR));
}

std::string AdMobPublishersName(AdMobPublishers amp) {
    static const std::array<const char*, 6> names{"All",      "AdMob",  "UnityG",
                                                  "AdColony", "Vungle", "ChartBoost"};
    return NameOf(names, static_cast<int>(amp));
}

std::string AdMobNetworksName(int network) {
    static const std::array<const char*, 4> names{"Unity", "AdMob", "Multi", "TestHarness"};
    return NameOf(names, network);
}
