/*
 * Turns the export files into records in two stages: ReadFile gets the text, then ReadRecords or
 * ReadLevelStates parses it. Both parsers fill a local value and move it to the caller's at the
 * very end, so a failure part-way leaves the caller's data as it was.
 */
#include "devtools/gs_export.h"

#include "devtools/reply_text.h"
#include "engine/core/async_file.h"
#include "engine/core/log.h"
#include "engine/json/json.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace gs_export {

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    // With the error code overload nothing is thrown: a path that cannot be examined counts as
    // missing, and so does a directory.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "the file is missing";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    if (!engine::AsyncFile::ReadNow(path, bytes, &error))
        return std::nullopt;
    if (bytes.empty()) {
        error = "the file is empty";
        return std::nullopt;
    }
    return std::string(bytes.begin(), bytes.end());
}

template <typename W>
bool ReadRecords(const std::string& text, W& into, std::string& error) {
    W read;
    if (auto e = engine::json::FromJsonOverwrite(reply_text::ConvertJSON(text), read)) {
        error = e.message;
        return false;
    }
    // Catches text that parses but leaves the list unset.
    if (!read.Records()) {
        error = "it holds no record list";
        return false;
    }
    into = std::move(read);
    return true;
}

// The template's body is in this source file, so each wrapper type used elsewhere needs an
// instantiation here, or the program does not link.
template bool ReadRecords(const std::string&, GameStatesData&, std::string&);
template bool ReadRecords(const std::string&, TrackerFoundEventData&, std::string&);
template bool ReadRecords(const std::string&, UserDataData&, std::string&);
template bool ReadRecords(const std::string&, DevicesData&, std::string&);

bool ReadLevelStates(const std::string& text, std::vector<LevelState>& into, std::string& error) {
    // Ordered: the level states follow the file.
    const auto root = nlohmann::ordered_json::parse(text, nullptr, false);
    // Parsing was asked not to throw, so malformed text arrives as a discarded value.
    if (root.is_discarded() || !root.is_object()) {
        error = "it is not a JSON object";
        return false;
    }
    const auto test = root.find("test");
    if (test == root.end() || !test->is_array()) {
        error = "its member \"test\" is not an array of players";
        return false;
    }
    engine::Log::Info("test: {}", test->type_name());
    std::vector<LevelState> states;
    for (const auto& player : *test) {
        if (!player.is_object()) {
            error = "a player of \"test\" is not an object";
            return false;
        }
        const auto id = player.find("PlayerID");
        engine::Log::Info("PlayerID {}",
                          id != player.end() && id->is_string() ? id->get<std::string>() : "");
        // The states of all players go into one flat list, and the level code is used just for the
        // error text. A player with a text "PlayerID", one level object and an "UpdateDate" adds
        // one state.
        for (const auto& [code, value] : player.items()) {
            if (!value.is_object() || code == "UpdateDate")
                continue;
            LevelState state;
            if (auto e = engine::json::FromJsonValue(value, state)) {
                error = "the level state " + code + ": " + e.message;
                return false;
            }
            states.push_back(std::move(state));
        }
    }
    into = std::move(states);
    return true;
}

}  // namespace gs_export
