#pragma once
// What the server side of the game is configured with: who administers it, the "PS" token
// that GetGameSettings31 checks (the game's copy must match), the sign-in answer and file
// locations it hands out, and which stored documents make the game settings. Read from a
// JSON file (keys as the field names); the defaults suit local play.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct ServerConfig {
    // Accounts (e-mail addresses or uids) allowed to read other players' data, delete users
    // and empty collections.
    std::vector<std::string> Administrators;
    // Ten letters; a secret shared with the game, never logged.
    std::string PSToken;
    // The "LoginResponse" section: what the game does after sign-in.
    nlohmann::json LoginResponse = {{"UseMultiThread", true}, {"LoginAction", 1}, {"Message", ""}};
    // The "FileLocations" section. "{ContentDir}" in RootDir stands for the content folder,
    // for a game in the same process; a remote game gets an empty RootDir instead. No closing
    // "/": the game puts one before the scene's folder (a web store refuses "//").
    nlohmann::json FileLocations = {
        {"RootDir", "{ContentDir}"}, {"RootDirExt", ""}, {"FileLocList", nlohmann::json::array()}};
    // What "{ContentDir}" stands for in the answers to a game in the same process when its
    // content store is not the content folder (a web store); "" for the folder. Not stored.
    std::string InProcessContentRoot;
    // The menu system served: document MenusBase31/<MenuTag>.
    std::string MenuTag = "LIVE";
    // The settings served: document GameSettingsDefaults/<SettingsDoc>.
    std::string SettingsDoc = "CSI";
    // A new player's settings: document UserSettingsDefaults/<UserSettingsDefaultsDoc>.
    std::string UserSettingsDefaultsDoc = "Default";
    // Files in the content folder that fill the menu and settings documents while these are
    // missing (so a fresh local database serves the built-in content); "" for none.
    std::string MenuFile = "Menu Exp Live.json";
    std::string SettingsFile = "CSI.json";
    // The largest of those files the cloud reads; a larger one is refused with a message
    // (a menu system of many thousand levels is a few MiB).
    std::uint64_t MaxContentFileBytes = 16u << 20;

    // Keys missing from `json` keep their defaults; unknown keys are ignored (they may be
    // the backend's). Nothing, with the reason, when a value is of the wrong kind or the
    // PS token is not ten letters.
    static std::optional<ServerConfig> FromJson(const nlohmann::json& json, std::string* error);
    nlohmann::json ToJson() const;

    // Reads the file. When it does not exist it is written first, with the defaults and a
    // new random PS token, so the game and the backend on this machine share one token.
    // `raw`, when given, receives the file's whole JSON (the backend's keys are there too).
    static std::optional<ServerConfig> LoadOrCreate(const std::filesystem::path& file,
                                                    std::string* error,
                                                    nlohmann::json* raw = nullptr);
    // The data folder's "cloud-config.json".
    static std::filesystem::path DefaultPath();
};

// A valid PS token: exactly ten ASCII letters.
bool IsPSToken(const std::string& token);

}  // namespace server
