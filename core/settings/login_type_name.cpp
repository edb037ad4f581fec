/*
 * Turns a login type into text through a switch; a value outside the enumerators, say 7, leaves
 * the switch and comes back as "7".
 */
#include "core/settings/login_type_name.h"

std::string LoginTypeName(LoginTypeEnum LTE) {
    switch (LTE) {
        case LoginTypeEnum::Device:
            return "Device";
        case LoginTypeEnum::Game:
            return "Game";
        case LoginTypeEnum::Facebook:
            return "Facebook";
        case LoginTypeEnum::Google:
            return "Google";
        case LoginTypeEnum::GooglePlayGames:
            return "GooglePlayGames";
    }
    return std::to_string(static_cast<int>(LTE));
}
