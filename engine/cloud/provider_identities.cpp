/*
 * Reads a file into memory and parses it as JSON, giving an empty result on failure.
 */
#include "engine/cloud/provider_identities.h"

#include <fstream>
#include <sstream>

#include "engine/cloud/wire.h"

namespace engine::cloud {

// `error` must not be null; it is written on failure and left alone on success.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::optional<nlohmann::json> json = ParseJson(text.str());
    if (!json) {
        *error = file.string() + " is not JSON";
    }
    return json;
}

}  // namespace engine::cloud
