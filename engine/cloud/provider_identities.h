#pragma once
// The identities of the sign-in providers that no outside service stands behind (Google
// accounts, games-service players), as settings files and the cloud's configuration list
// them. One kind per provider says the key of its list and which fields it cannot do
// without, so the device side and the backend read both lists the same way.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/cloud/user.h"

namespace engine::cloud {

template <typename Identity>
struct IdentityKind;

template <>
struct IdentityKind<GoogleIdentity> {
    static constexpr const char* kListKey = "GoogleIdentities";
    static constexpr const char* kNeeds = "an idToken and a subject";
    static GoogleIdentity FromJson(const nlohmann::json& j) { return GoogleIdentityFromJson(j); }
    // What the device hands to the backend, and who that is to the provider.
    static const std::string& Secret(const GoogleIdentity& g) { return g.id_token; }
    static const std::string& Id(const GoogleIdentity& g) { return g.subject; }
    // What a player picks the identity by.
    static const std::string& ChoiceKey(const GoogleIdentity& g) { return g.email; }
};

template <>
struct IdentityKind<GamesServiceIdentity> {
    static constexpr const char* kListKey = "GamesServiceIdentities";
    static constexpr const char* kNeeds = "a serverCode and a playerId";
    static GamesServiceIdentity FromJson(const nlohmann::json& j) {
        return GamesServiceIdentityFromJson(j);
    }
    static const std::string& Secret(const GamesServiceIdentity& g) { return g.server_code; }
    static const std::string& Id(const GamesServiceIdentity& g) { return g.player_id; }
    static const std::string& ChoiceKey(const GamesServiceIdentity& g) { return g.player_id; }
};

// A whole JSON file; nothing, with the reason, when it cannot be read or parsed.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string* error);

// The identities of a configuration object's list (none when it has no such key). False,
// with the reason, when the list is not one or an entry lacks what the kind needs.
template <typename Identity>
bool IdentitiesOfConfig(const nlohmann::json& config, std::vector<Identity>* into,
                        std::string* error) {
    using Kind = IdentityKind<Identity>;
    auto it = config.find(Kind::kListKey);
    if (it == config.end()) {
        return true;
    }
    if (!it->is_array()) {
        *error = std::string(Kind::kListKey) + " must be a list";
        return false;
    }
    for (const nlohmann::json& entry : *it) {
        Identity identity = Kind::FromJson(entry);
        if (Kind::Secret(identity).empty() || Kind::Id(identity).empty()) {
            *error = "each of " + std::string(Kind::kListKey) + " needs " + Kind::kNeeds;
            return false;
        }
        into->push_back(std::move(identity));
    }
    return true;
}

}  // namespace engine::cloud
