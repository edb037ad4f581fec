#pragma once
// The start data a sign-in fetches ("GetGameSettings31"): the login data sent with the call,
// and the seven sections of the answer as the JSON texts the import reads.
#include "core/records/device_min.h"

#include <boost/describe.hpp>
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

// Sent as "DET": this device and its language.
struct LoginData {
    DeviceMin Dev;
    std::string Language;

    // A DeviceMin built now and the system language.
    static LoginData Now();
};
BOOST_DESCRIBE_STRUCT(LoginData, (), (Dev, Language))

struct GameSettingsResponse {
    std::string MenuObj;                   // "Menu"
    std::string CSIObj;                    // "CSI"
    std::string UserDataObj;               // "UserData"
    std::string LevelStatesObj;            // "LevelStates"
    std::string UserSettingsObj;           // "UserSettings"
    std::string LoginResponseObj;          // "LoginResponse"
    std::string FileLocationsResponseObj;  // "FileLocations"
    // "MenuError": why the cloud serves no menu system ("" when it serves one).
    std::string MenuError;

    // The text a section missing from the answer reads as: no JSON reader accepts it, so the
    // section counts as unreadable (never as "nothing", which would take defaults).
    static constexpr const char* kMissing = "<missing>";

    // The answer's sections, each as its text form: a text value as it is, another value as
    // its JSON. Nothing when the answer cannot be read (not a map, or a section holding
    // null); `menuTaken` then tells whether "Menu" had been taken before the failure.
    static std::optional<GameSettingsResponse> FromReply(const nlohmann::json& reply,
                                                         bool* menuTaken = nullptr);
};
