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

// A content file's JSON; nothing (with a warning) when it is absent or unreadable.
std::optional<Json> ReadContentJson(const std::string& name) {
    if (name.empty()) {
        return std::nullopt;
    }
    auto path = engine::Paths::SafeJoin(engine::Paths::ContentDir(), name);
    if (!path) {
        engine::Log::Warning("cloud functions: unusable content file name {}", name);
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::optional<Json> json = engine::cloud::ParseJson(text.str());
    if (!json) {
        engine::Log::Warning("cloud functions: {} is not JSON", path->string());
    }
    return json;
}

// The stored document, filled from a content file while it is missing.
std::optional<engine::cloud::StoredDocument> SharedDocument(const CallContext& context,
                                                            const std::string& collection,
                                                            const std::string& id,
                                                            const std::string& file,
                                                            bool as_menu_record) {
    if (id.empty()) {
        return std::nullopt;
    }
    if (auto doc = context.documents.Get(collection, id)) {
        return doc;
    }
    if (file.empty()) {
        return std::nullopt;
    }
    std::optional<Json> seed = ReadContentJson(file);
    if (!seed) {
        engine::Log::Warning("cloud functions: no {}/{} to serve", collection, id);
        return std::nullopt;
    }
    Json body =
        as_menu_record ? Json{{"JSON", DumpJson(*seed)}, {"code", "MAIN"}, {"tag", id}} : *seed;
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
    return {
        {"Menu",
         Section(SharedDocument(context, "MenusBase31", config.MenuTag, config.MenuFile, true),
                 true)},
        {"CSI", Section(SharedDocument(context, "GameSettingsDefaults", config.SettingsDoc,
                                       config.SettingsFile, false),
                        true)},
        {"UserData", Section(own("UserData"))},
        {"LevelStates", level_states},
        {"UserSettings", Section(user_settings)},
        {"LoginResponse", DumpJson(config.LoginResponse)},
        {"FileLocations", DumpJson(FileLocations(config, context.client.empty()))},
    };
}

}  // namespace server
