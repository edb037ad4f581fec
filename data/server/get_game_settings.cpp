#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/server/cloud_functions.h"
#include "data/server/document_ops.h"
#include "data/server/payload_args.h"
#include "engine/cloud/errors.h"
#include "engine/cloud/secrets.h"
#include "engine/cloud/wire.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace server {

using engine::cloud::CloudError;
using engine::cloud::DumpJson;
namespace errc = engine::cloud::errc;

namespace {

const char* const kMissing = "null";

// A content file's JSON; nothing, with the reason in `why`, when it is absent, larger than
// `max_bytes`, unreadable or not JSON. The reason names the file, not the folder: a remote
// caller is not told where the content lives.
std::optional<Json> ReadContentJson(const std::string& name, std::uint64_t max_bytes,
                                    std::string* why) {
    if (name.empty()) {
        return std::nullopt;
    }
    auto path = engine::Paths::SafeJoin(engine::Paths::ContentDir(), name);
    if (!path) {
        *why = "unusable content file name " + name;
        engine::Log::Warning("cloud functions: {}", *why);
        return std::nullopt;
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(*path, ec);
    if (ec) {
        *why = name + " is not in the content folder";
        return std::nullopt;
    }
    if (size > max_bytes) {
        *why = fmt::format("{} is {} bytes, more than the {} bytes allowed (MaxContentFileBytes)",
                           name, size, max_bytes);
        engine::Log::Warning("cloud functions: {}", *why);
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        *why = "cannot read " + name;
        engine::Log::Warning("cloud functions: {}", *why);
        return std::nullopt;
    }
    std::optional<Json> json = engine::cloud::ParseJson(text.str());
    if (!json) {
        // Where it goes wrong, for the maker who has to mend it.
        std::string detail = "nested too deeply";
        try {
            (void)Json::parse(text.str());
        } catch (const Json::exception& e) {
            // Without the library's "[json.exception.parse_error.101] " prefix.
            detail = e.what();
            if (auto end = detail.find("] "); detail.starts_with("[json.") && end != detail.npos) {
                detail.erase(0, end + 2);
            }
        }
        *why = name + " is not JSON: " + detail;
        engine::Log::Warning("cloud functions: {} ({})", *why, path->string());
    }
    return json;
}

// A menu record this file filled from a content file (it names the file): its document
// follows the file. A record the makers' tools saved stays as they saved it.
bool IsSeededFrom(const engine::cloud::StoredDocument& doc, const std::string& file) {
    const Json& body = doc.body;
    if (!body.is_object()) {
        return false;
    }
    auto it = body.find("SeedFile");
    return it != body.end() && it->is_string() && it->get<std::string>() == file;
}

// The stored document, filled from a content file while it is missing. A menu record filled
// from the file follows it: refilled when the file changes, not served once the file is gone
// or unusable (`why` then says so).
std::optional<engine::cloud::StoredDocument> SharedDocument(
    const CallContext& context, const std::string& collection, const std::string& id,
    const std::string& file, bool as_menu_record, std::uint64_t max_bytes, std::string* why) {
    if (id.empty()) {
        return std::nullopt;
    }
    std::optional<engine::cloud::StoredDocument> doc = context.documents.Get(collection, id);
    const bool follows_file = doc && as_menu_record && !file.empty() && IsSeededFrom(*doc, file);
    if (doc && !follows_file) {
        return doc;
    }
    if (file.empty()) {
        return std::nullopt;
    }
    std::optional<Json> seed = ReadContentJson(file, max_bytes, why);
    if (!seed) {
        engine::Log::Warning("cloud functions: no {}/{} to serve{}{}", collection, id,
                             why->empty() ? "" : ": ", *why);
        return std::nullopt;
    }
    const std::string text = DumpJson(*seed);
    if (follows_file) {
        auto stored = doc->body.find("JSON");
        if (stored != doc->body.end() && stored->is_string() && *stored == text) {
            return doc;
        }
    }
    Json body = as_menu_record
                    ? Json{{"JSON", text}, {"code", "MAIN"}, {"tag", id}, {"SeedFile", file}}
                    : *seed;
    context.documents.Put(collection, id, "", body);
    return context.documents.Get(collection, id);
}

// A document as a section. A shared record that keeps its content as JSON text under
// "JSON" (a menu record) serves that text.
std::string Section(const std::optional<engine::cloud::StoredDocument>& doc, bool unwrap = false) {
    if (!doc) {
        return kMissing;
    }
    if (auto it = doc->body.find("JSON"); unwrap && it != doc->body.end() && it->is_string()) {
        return it->get<std::string>();
    }
    return DumpJson(doc->body);
}

// "{ContentDir}" is this machine's content folder: of use to a game in the same process,
// meaningless to one elsewhere, and not for strangers to learn. A remote game gets an empty
// root, which it reads as its own default content address.
Json FileLocations(const ServerConfig& config, bool in_process) {
    Json locations = config.FileLocations;
    if (auto it = locations.find("RootDir"); it != locations.end() && it->is_string()) {
        std::string root = it->get<std::string>();
        const std::string marker = "{ContentDir}";
        if (auto at = root.find(marker); at != std::string::npos) {
            if (in_process) {
                const std::string own = config.InProcessContentRoot.empty()
                                            ? engine::Paths::ContentDir().generic_string()
                                            : config.InProcessContentRoot;
                root.replace(at, marker.size(), own);
                // The game puts a "/" before the scene folder; a configuration made when the
                // default was "{ContentDir}/" would give web paths with "//".
                if (root.ends_with('/')) {
                    root.pop_back();
                }
            } else {
                root.clear();
            }
        }
        *it = root;
    }
    return locations;
}

}  // namespace

Json GetGameSettings31(const CallContext& context, const Json& payload,
                       const ServerConfig& config) {
    RequireSignedIn(context);
    if (!engine::cloud::SecretsEqual(TextArg(payload, "PS"), config.PSToken) ||
        config.PSToken.empty()) {
        throw CloudError(errc::kPermissionDenied, "the PS token is wrong");
    }
    auto own = [&](const char* collection) {
        return context.documents.Get(collection, context.uid);
    };

    std::string level_states = kMissing;
    if (auto doc = own("LevelStates")) {
        auto it = doc->body.find("States");
        level_states = it != doc->body.end() && it->is_object() ? DumpJson(*it) : "{}";
    }
    auto user_settings = own("UserSettings");
    if (!user_settings) {
        user_settings =
            context.documents.Get("UserSettingsDefaults", config.UserSettingsDefaultsDoc);
    }
    std::string menu_error;
    std::string settings_error;
    const std::string menu =
        Section(SharedDocument(context, "MenusBase31", config.MenuTag, config.MenuFile, true,
                               config.MaxContentFileBytes, &menu_error),
                true);
    Json reply = {
        {"Menu", menu},
        {"CSI", Section(SharedDocument(context, "GameSettingsDefaults", config.SettingsDoc,
                                       config.SettingsFile, false, config.MaxContentFileBytes,
                                       &settings_error),
                        true)},
        {"UserData", Section(own("UserData"))},
        {"LevelStates", level_states},
        {"UserSettings", Section(user_settings)},
        {"LoginResponse", DumpJson(config.LoginResponse)},
        {"FileLocations", DumpJson(FileLocations(config, context.client.empty()))},
    };
    // Why there is no menu system, for the game to say.
    if (menu == kMissing) {
        reply["MenuError"] = menu_error.empty() ? "the cloud has no menu system " + config.MenuTag
                                                : "the menu system " + menu_error;
    }
    return reply;
}

}  // namespace server
