#include "data/server/game_functions.h"

#include "data/server/cloud_functions.h"
#include "engine/cloud/in_process_transport.h"

namespace server {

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
    backend.SetAnalyticsKey(config.PSToken);
}

std::shared_ptr<engine::cloud::Backend> OpenGameBackend(
    const engine::cloud::BackendOptions& options, const ServerConfig& config, std::string* error) {
    std::shared_ptr<engine::cloud::Backend> backend = engine::cloud::Backend::Open(options, error);
    if (backend) {
        RegisterGameFunctions(*backend, config);
    }
    return backend;
}

std::optional<LocalGameCloud> OpenLocalGameCloud(std::string* error,
                                                 const std::string& contentRoot) {
    LocalGameCloud cloud;
    nlohmann::json raw;
    std::optional<ServerConfig> config =
        ServerConfig::LoadOrCreate(ServerConfig::DefaultPath(), error, &raw);
    if (!config) {
        return std::nullopt;
    }
    cloud.config = std::move(*config);
    cloud.config.InProcessContentRoot = contentRoot;
    engine::cloud::BackendOptions options;
    if (!options.Apply(raw, error)) {
        return std::nullopt;
    }
    cloud.backend = OpenGameBackend(options, cloud.config, error);
    if (!cloud.backend) {
        return std::nullopt;
    }
    cloud.client = std::make_unique<engine::cloud::Client>(
        std::make_shared<engine::cloud::InProcessTransport>(cloud.backend));
    for (const auto& identity : options.google_identities) {
        cloud.client->google().AddIdentity(identity);
    }
    for (const auto& identity : options.games_service_identities) {
        cloud.client->gamesService().AddIdentity(identity);
    }
    return cloud;
}

}  // namespace server
