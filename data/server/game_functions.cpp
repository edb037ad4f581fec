#include "data/server/game_functions.h"

#include "data/server/cloud_functions.h"

namespace server {

void RegisterGameFunctions(engine::cloud::Backend& backend, const ServerConfig& config) {
    backend.Register("SaveJSONDoc", SaveJSONDoc);
    backend.Register("IncrementDocumentValues", IncrementDocumentValues);
    backend.Register("InsertOBJARR", InsertOBJARR);
    backend.Register("DeleteDocsFromCollection", DeleteDocsFromCollection);
    backend.Register("DeleteUserFromCollection", DeleteUserFromCollection);
    backend.Register("AdminDeleteUserFromCollectionUID", AdminDeleteUserFromCollectionUID);
    backend.Register("GETJSONDOCS", GETJSONDOCS);
    backend.Register("GetUserLevelStates", GetUserLevelStates);
    backend.Register("GetGameSettings31",
                     [config](const CallContext& context, const Json& payload) {
                         return GetGameSettings31(context, payload, config);
                     });
    backend.SetAdministrators(config.Administrators);
}

std::shared_ptr<engine::cloud::Backend> OpenGameBackend(
    const engine::cloud::BackendOptions& options, const ServerConfig& config, std::string* error) {
    std::shared_ptr<engine::cloud::Backend> backend = engine::cloud::Backend::Open(options, error);
    if (backend) {
        RegisterGameFunctions(*backend, config);
    }
    return backend;
}

}  // namespace server
