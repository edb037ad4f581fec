/*
 * Connects the cloud functions to a backend and builds the whole in-process cloud from the
 * configuration file. Opening runs in a fixed order: load the configuration, replace it once if it
 * is unusable, open the backend with its functions registered, then create the client and give it
 * its identities. A step that fails ends the opening with an empty result and leaves the reason in
 * `error`.
 */
#include "data/server/game_functions.h"

#include "data/server/cloud_functions.h"
#include "engine/cloud/in_process_transport.h"
#include "engine/core/keep_aside.h"
#include "engine/core/log.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

namespace server {

// GetGameSettings31 takes the configuration as a third argument, so a lambda supplies it. The
// lambda holds its own copy, as the backend can outlive the caller's `config`; later changes to
// that object do not reach the function.
void RegisterGameFunctions(engine::cloud::Backend& backend, const ServerConfig& config) {
    backend.Register("SaveJSONDoc", SaveJSONDoc);
    backend.Register("IncrementDocumentValues", IncrementDocumentValues);
    backend.Register("InsertOBJARR", InsertOBJARR);
    backend.Register("DeleteDocsFromCollection", DeleteDocsFromCollection);
    backend.Register("DeleteUserFromCollection", DeleteUserFromCollection);
    backend.Register("AdminDeleteUserFromCollectionUID", AdminDeleteUserFromCollectionUID);
    using engine::cloud::CallKind;
    backend.Register("GETJSONDOCS", GETJSONDOCS, CallKind::Reads);
    backend.Register("GetUserLevelStates", GetUserLevelStates, CallKind::Reads);
    // Writes only the first time, to fill a missing shared document from the content.
    backend.Register(
        "GetGameSettings31",
        [config](const CallContext& context, const Json& payload) {
            return GetGameSettings31(context, payload, config);
        },
        CallKind::Reads);
    backend.SetAdministrators(config.Administrators);
    // The same token that GetGameSettings31 compares with the payload's "PS", so a new value
    // changes both uses.
    backend.SetAnalyticsKey(config.PSToken);
}

std::shared_ptr<engine::cloud::Backend> OpenGameBackend(
    const engine::cloud::BackendOptions& options, const ServerConfig& config, std::string* error,
    bool* damaged) {
    std::shared_ptr<engine::cloud::Backend> backend =
        engine::cloud::Backend::Open(options, error, damaged);
    // Registration happens before the pointer is handed out, so a caller never holds a backend
    // without the game's functions.
    if (backend) {
        RegisterGameFunctions(*backend, config);
    }
    return backend;
}

namespace {

// The configuration and the whole of its JSON; nothing (the reason in `error`) when it is
// missing and cannot be written, or is no configuration.
std::optional<ServerConfig> LoadConfig(nlohmann::json& raw, engine::cloud::BackendOptions& options,
                                       std::string* error) {
    // One file feeds two readers: LoadOrCreate makes the ServerConfig and leaves the parsed JSON
    // in `raw`, from which Apply then takes the backend options.
    std::optional<ServerConfig> config =
        ServerConfig::LoadOrCreate(ServerConfig::DefaultPath(), error, &raw);
    if (config && !options.Apply(raw, error)) {
        *error = ServerConfig::DefaultPath().string() + ": " + *error;
        // Options that cannot be applied make the whole file count as unusable, so
        // OpenLocalGameCloud replaces it just like one that failed to load.
        config.reset();
    }
    return config;
}

}  // namespace

// `error` must not be null, since its text is read back here and in LoadConfig; `opening` may be.
std::optional<LocalGameCloud> OpenLocalGameCloud(std::string* error, const std::string& contentRoot,
                                                 LocalCloudOpening* opening) {
    LocalGameCloud cloud;
    nlohmann::json raw;
    engine::cloud::BackendOptions options;
    std::optional<ServerConfig> config = LoadConfig(raw, options, error);
    const std::filesystem::path file = ServerConfig::DefaultPath();
    std::error_code ec;
    // A file that is absent or cannot be opened skips this repair and fails at the later `!config`
    // check with LoadConfig's own reason.
    if (!config && std::filesystem::is_regular_file(file, ec) && std::ifstream(file).good()) {
        // A file that can be read but is no configuration: ours to replace, never to lose.
        const std::string why = *error;
        std::string aside_error;
        const auto kept = engine::KeepAside(file, &aside_error);
        if (!kept) {
            *error = why + "; " + aside_error;
            return std::nullopt;
        }
        // The rejected file may have set some options before it failed, so they return to their
        // defaults before the second load. `why` keeps the first reason because `error` is passed
        // on again.
        options = {};
        config = LoadConfig(raw, options, error);
        // There is one repair only: if the fresh file fails too, the call gives up, and the old
        // one stays under its new name.
        if (!config) {
            return std::nullopt;
        }
        const std::string notice = fmt::format(
            "The cloud configuration {} could not be used ({}). It was kept as {} and a fresh "
            "one written.",
            file.filename().string(), why, kept->filename().string());
        engine::Log::Error("{}", notice);
        if (opening) {
            opening->notice = notice;
        }
    }
    if (!config) {
        return std::nullopt;
    }
    cloud.config = std::move(*config);
    // Has to be set before OpenGameBackend, which copies the configuration into the
    // GetGameSettings31 handler; set later, the content root would not reach the file locations.
    cloud.config.InProcessContentRoot = contentRoot;
    bool damaged = false;
    cloud.backend = OpenGameBackend(options, cloud.config, error, &damaged);
    if (!cloud.backend) {
        if (opening) {
            opening->databaseDamaged = damaged;
        }
        return std::nullopt;
    }
    cloud.client = std::make_unique<engine::cloud::Client>(
        std::make_shared<engine::cloud::InProcessTransport>(cloud.backend));
    // Taken from the same `options` the backend was opened with, so both sides know the same
    // identities.
    for (const auto& identity : options.google_identities) {
        cloud.client->google().AddIdentity(identity);
    }
    for (const auto& identity : options.games_service_identities) {
        cloud.client->gamesService().AddIdentity(identity);
    }
    return cloud;
}

// Only moves the file; the caller has to open the cloud again afterwards to get a working
// database.
std::string StartFreshLocalDatabase(std::string* error) {
    const std::filesystem::path file = engine::cloud::Backend::DefaultDatabasePath();
    const auto kept = engine::KeepAside(file, error);
    if (!kept) {
        return {};
    }
    engine::Log::Warning("cloud: the damaged database {} was kept as {}", file.string(),
                         kept->string());
    return kept->string();
}

}  // namespace server
