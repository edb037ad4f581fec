#include "data/server/server_config.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/cloud/secrets.h"
#include "engine/cloud/wire.h"
#include "engine/core/paths.h"

namespace server {
namespace {

bool TakeText(const nlohmann::json& json, const char* key, std::string& out, std::string* error) {
    auto it = json.find(key);
    if (it == json.end()) {
        return true;
    }
    if (!it->is_string()) {
        *error = std::string(key) + " must be a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool TakeObject(const nlohmann::json& json, const char* key, nlohmann::json& out,
                std::string* error) {
    auto it = json.find(key);
    if (it == json.end()) {
        return true;
    }
    if (!it->is_object()) {
        *error = std::string(key) + " must be a JSON object";
        return false;
    }
    out = *it;
    return true;
}

bool TakeSize(const nlohmann::json& json, const char* key, std::uint64_t& out, std::string* error) {
    auto it = json.find(key);
    if (it == json.end()) {
        return true;
    }
    if (!it->is_number_unsigned() || it->get<std::uint64_t>() == 0) {
        *error = std::string(key) + " must be a number of bytes above 0";
        return false;
    }
    out = it->get<std::uint64_t>();
    return true;
}

}  // namespace

bool IsPSToken(const std::string& token) {
    return token.size() == 10 &&
           std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isalpha(c); });
}

std::optional<ServerConfig> ServerConfig::FromJson(const nlohmann::json& json, std::string* error) {
    if (!json.is_object()) {
        *error = "the configuration is not a JSON object";
        return std::nullopt;
    }
    ServerConfig c;
    if (auto it = json.find("Administrators"); it != json.end()) {
        if (!it->is_array() ||
            !std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_string(); })) {
            *error = "Administrators must be a list of texts";
            return std::nullopt;
        }
        c.Administrators = it->get<std::vector<std::string>>();
    }
    if (!TakeText(json, "PSToken", c.PSToken, error) ||
        !TakeObject(json, "LoginResponse", c.LoginResponse, error) ||
        !TakeObject(json, "FileLocations", c.FileLocations, error) ||
        !TakeText(json, "MenuTag", c.MenuTag, error) ||
        !TakeText(json, "SettingsDoc", c.SettingsDoc, error) ||
        !TakeText(json, "UserSettingsDefaultsDoc", c.UserSettingsDefaultsDoc, error) ||
        !TakeText(json, "MenuFile", c.MenuFile, error) ||
        !TakeText(json, "SettingsFile", c.SettingsFile, error) ||
        !TakeSize(json, "MaxContentFileBytes", c.MaxContentFileBytes, error)) {
        return std::nullopt;
    }
    if (!IsPSToken(c.PSToken)) {
        *error = "PSToken must be ten letters";
        return std::nullopt;
    }
    return c;
}

nlohmann::json ServerConfig::ToJson() const {
    return {{"Administrators", Administrators},
            {"PSToken", PSToken},
            {"LoginResponse", LoginResponse},
            {"FileLocations", FileLocations},
            {"MenuTag", MenuTag},
            {"SettingsDoc", SettingsDoc},
            {"UserSettingsDefaultsDoc", UserSettingsDefaultsDoc},
            {"MenuFile", MenuFile},
            {"SettingsFile", SettingsFile},
            {"MaxContentFileBytes", MaxContentFileBytes}};
}

std::optional<ServerConfig> ServerConfig::LoadOrCreate(const std::filesystem::path& file,
                                                       std::string* error, nlohmann::json* raw) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        ServerConfig fresh;
        fresh.PSToken = engine::cloud::RandomLetters(10);
        if (file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path(), ec);
        }
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << fresh.ToJson().dump(2) << '\n';
            if (!out) {
                *error = "cannot write " + file.string();
                return std::nullopt;
            }
        }
        // It holds the shared token: for this user's eyes only.
        std::filesystem::permissions(
            file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::perm_options::replace, ec);
        if (raw) {
            *raw = fresh.ToJson();
        }
        return fresh;
    }
    if (std::filesystem::is_directory(file, ec)) {
        *error = file.string() + " is a folder, not a configuration file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::optional<nlohmann::json> json = engine::cloud::ParseJson(text.str());
    if (!json) {
        *error = file.string() + " is not JSON";
        return std::nullopt;
    }
    std::optional<ServerConfig> config = FromJson(*json, error);
    if (!config) {
        *error = file.string() + ": " + *error;
    } else if (raw) {
        *raw = std::move(*json);
    }
    return config;
}

std::filesystem::path ServerConfig::DefaultPath() {
    return engine::Paths::DataDir() / "cloud-config.json";
}

}  // namespace server
