#pragma once
// Who is signed in: the account as the client sees it, its linked sign-in providers, and the
// credentials that sign in or link. The JSON forms are the wire form of the auth routes.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::cloud {

// Provider ids of the linked sign-in methods. kPlatformProvider is the id of the account
// itself (the user's own providerId), as platforms report it.
inline constexpr const char* kPlatformProvider = "cloud";
inline constexpr const char* kPasswordProvider = "password";
inline constexpr const char* kGoogleProvider = "google.com";
inline constexpr const char* kGamesServiceProvider = "playgames.google.com";

struct ProviderInfo {
    std::string provider_id;
    std::string uid;  // the id within the provider: the e-mail for "password", Google's subject
    std::string email;
    std::string display_name;
    std::string photo_url;
};

struct User {
    std::string uid;
    std::string email;
    std::string display_name;
    std::string photo_url;
    std::string phone_number;
    std::string provider_id = kPlatformProvider;
    bool is_anonymous = false;
    bool email_verified = false;
    std::int64_t creation_timestamp = 0;      // milliseconds since 1970
    std::int64_t last_sign_in_timestamp = 0;  // milliseconds since 1970
    std::vector<ProviderInfo> providers;

    bool HasProvider(const std::string& provider_id) const;
};

// How to sign in or what to link: an e-mail and password, a Google id token, or the
// one-time server code the games service gave for its signed-in player.
struct Credential {
    std::string provider_id;
    std::string email;
    std::string password;  // never logged
    std::string id_token;  // the Google token or the games-service code; never logged

    static Credential EmailPassword(std::string email, std::string password);
    static Credential Google(std::string id_token);
    static Credential GamesService(std::string server_code);
};

// One Google account: what the device's account picker offers (client side) and what the
// backend trusts (server side). No outside service is reached: tests and settings files
// feed both sides with the same identities.
struct GoogleIdentity {
    std::string id_token;
    std::string subject;  // Google's stable user id
    std::string email;
    std::string display_name;
    std::string photo_url;
};

// One player of the games service: the device's signed-in player gives its server code
// (client side), which the backend redeems for that player (server side). As for Google,
// tests and settings files feed both sides with the same players.
struct GamesServiceIdentity {
    std::string server_code;
    std::string player_id;  // the games service's stable player id
    std::string display_name;
};

nlohmann::json ToJson(const User& user);
User UserFromJson(const nlohmann::json& j);
nlohmann::json ToJson(const Credential& credential);
Credential CredentialFromJson(const nlohmann::json& j);
nlohmann::json ToJson(const GoogleIdentity& identity);
GoogleIdentity GoogleIdentityFromJson(const nlohmann::json& j);
nlohmann::json ToJson(const GamesServiceIdentity& identity);
GamesServiceIdentity GamesServiceIdentityFromJson(const nlohmann::json& j);

}  // namespace engine::cloud
