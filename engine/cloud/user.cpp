/*
 * Converts accounts, credentials and provider identities to and from JSON objects. Reading is
 * lenient: the helpers at the top turn a missing key or a value of the wrong type into "", false
 * or 0, so the reading functions report no error and a caller must check the fields it needs.
 * Writing puts out the fields even when they are empty. The keys are spelled out separately for
 * writing and reading, so both sides must change together.
 */
#include "engine/cloud/user.h"

#include <algorithm>

namespace engine::cloud {
namespace {

std::string Text(const nlohmann::json& j, const char* key) {
    if (!j.is_object()) {
        return {};
    }
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only a JSON true counts: 1 and "true" both read as false.
bool Flag(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

// Signed and unsigned integers both pass, while 1.5, 12.0 and "12" read as 0.
std::int64_t Number(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

}  // namespace

// Looks at the linked providers only, not at the account's own provider_id.
bool User::HasProvider(const std::string& id) const {
    return std::any_of(providers.begin(), providers.end(),
                       [&](const ProviderInfo& p) { return p.provider_id == id; });
}

Credential Credential::EmailPassword(std::string email, std::string password) {
    // The braces fill the fields by position: provider_id, email, password, id_token. All four are
    // strings, so reordering the struct would still compile but put values into the wrong fields.
    return Credential{kPasswordProvider, std::move(email), std::move(password), {}};
}

Credential Credential::Google(std::string id_token) {
    return Credential{kGoogleProvider, {}, {}, std::move(id_token)};
}

Credential Credential::GamesService(std::string server_code) {
    // The server code travels in id_token, so only provider_id tells it apart from a Google token.
    return Credential{kGamesServiceProvider, {}, {}, std::move(server_code)};
}

nlohmann::json ToJson(const User& user) {
    // Starting from an explicit array makes a user without providers give [] rather than null.
    nlohmann::json providers = nlohmann::json::array();
    for (const ProviderInfo& p : user.providers) {
        providers.push_back({{"providerId", p.provider_id},
                             {"uid", p.uid},
                             {"email", p.email},
                             {"displayName", p.display_name},
                             {"photoUrl", p.photo_url}});
    }
    return {{"uid", user.uid},
            {"email", user.email},
            {"displayName", user.display_name},
            {"photoUrl", user.photo_url},
            {"phoneNumber", user.phone_number},
            {"providerId", user.provider_id},
            {"isAnonymous", user.is_anonymous},
            {"emailVerified", user.email_verified},
            {"creationTimestamp", user.creation_timestamp},
            {"lastSignInTimestamp", user.last_sign_in_timestamp},
            {"providerData", providers}};
}

User UserFromJson(const nlohmann::json& j) {
    User user;
    if (!j.is_object()) {
        // This default user keeps provider_id "cloud", whereas an object without that key ends up
        // with "".
        return user;
    }
    user.uid = Text(j, "uid");
    user.email = Text(j, "email");
    user.display_name = Text(j, "displayName");
    user.photo_url = Text(j, "photoUrl");
    user.phone_number = Text(j, "phoneNumber");
    user.provider_id = Text(j, "providerId");
    user.is_anonymous = Flag(j, "isAnonymous");
    user.email_verified = Flag(j, "emailVerified");
    user.creation_timestamp = Number(j, "creationTimestamp");
    user.last_sign_in_timestamp = Number(j, "lastSignInTimestamp");
    auto it = j.find("providerData");
    if (it != j.end() && it->is_array()) {
        for (const nlohmann::json& p : *it) {
            // An entry that is not an object still adds a provider, with five empty fields, so the
            // list keeps the array's length and order.
            user.providers.push_back({Text(p, "providerId"), Text(p, "uid"), Text(p, "email"),
                                      Text(p, "displayName"), Text(p, "photoUrl")});
        }
    }
    return user;
}

// The password and token go in as plain text, so the result must stay out of logs just as the
// fields do.
nlohmann::json ToJson(const Credential& c) {
    return {{"providerId", c.provider_id},
            {"email", c.email},
            {"password", c.password},
            {"idToken", c.id_token}};
}

Credential CredentialFromJson(const nlohmann::json& j) {
    return Credential{Text(j, "providerId"), Text(j, "email"), Text(j, "password"),
                      Text(j, "idToken")};
}

nlohmann::json ToJson(const GoogleIdentity& g) {
    return {{"idToken", g.id_token},
            {"subject", g.subject},
            {"email", g.email},
            {"displayName", g.display_name},
            {"photoUrl", g.photo_url}};
}

GoogleIdentity GoogleIdentityFromJson(const nlohmann::json& j) {
    return GoogleIdentity{Text(j, "idToken"), Text(j, "subject"), Text(j, "email"),
                          Text(j, "displayName"), Text(j, "photoUrl")};
}

nlohmann::json ToJson(const GamesServiceIdentity& g) {
    return {
        {"serverCode", g.server_code}, {"playerId", g.player_id}, {"displayName", g.display_name}};
}

GamesServiceIdentity GamesServiceIdentityFromJson(const nlohmann::json& j) {
    return GamesServiceIdentity{Text(j, "serverCode"), Text(j, "playerId"), Text(j, "displayName")};
}

}  // namespace engine::cloud
