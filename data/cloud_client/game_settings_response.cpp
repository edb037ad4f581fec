/*
 * Splits the reply of the start data fetch into section texts, in a fixed order with "Menu" first.
 * SectionText signals a null section by throwing, and FromReply turns that into an empty result,
 * so no exception of this kind reaches the caller.
 */
#include "data/cloud_client/game_settings_response.h"

#include "engine/core/device.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

// A section's text form; throws for a null value, which has none.
std::string SectionText(const nlohmann::json& reply, const char* key) {
    auto it = reply.find(key);
    if (it == reply.end())
        return GameSettingsResponse::kMissing;
    if (it->is_null())
        throw std::runtime_error(std::string("section ") + key + " is null");
    if (it->is_string())
        return it->get<std::string>();
    return it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

LoginData LoginData::Now() {
    LoginData data;
    data.Language = engine::Device::info().systemLanguage;
    return data;
}

std::optional<GameSettingsResponse> GameSettingsResponse::FromReply(const nlohmann::json& reply,
                                                                    bool* menuTaken) {
    bool menu = false;
    try {
        // Without this check an array or a text would pass as a map with every section missing,
        // because find() returns end() on them.
        if (!reply.is_object())
            throw std::runtime_error("the answer is not a map");
        GameSettingsResponse r;
        r.MenuObj = SectionText(reply, "Menu");
        // Set only after "Menu" was read: if "CSI" is null, the result is empty but menuTaken is
        // true. A missing "Menu" also counts as taken, with kMissing as its text.
        menu = true;
        r.CSIObj = SectionText(reply, "CSI");
        r.UserDataObj = SectionText(reply, "UserData");
        r.LevelStatesObj = SectionText(reply, "LevelStates");
        r.UserSettingsObj = SectionText(reply, "UserSettings");
        r.LoginResponseObj = SectionText(reply, "LoginResponse");
        r.FileLocationsResponseObj = SectionText(reply, "FileLocations");
        // Optional: an absent or non-text value leaves MenuError empty and does not fail the
        // reply.
        if (auto it = reply.find("MenuError"); it != reply.end() && it->is_string())
            r.MenuError = it->get<std::string>();
        if (menuTaken)
            *menuTaken = true;
        return r;
    } catch (const std::exception&) {
        if (menuTaken)
            *menuTaken = menu;
        return std::nullopt;
    }
}
