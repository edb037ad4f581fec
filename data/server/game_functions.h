#pragma once
// Puts the game's cloud functions on a backend, with the server configuration they use.
// The game in process and the `zarvo-cloud` server both start their backend this way.
#include <memory>
#include <string>

#include "data/server/server_config.h"
#include "engine/cloud/backend.h"
#include "engine/cloud/client.h"

namespace server {

// Registers the nine functions of cloud_functions.h and makes the configured accounts the
// backend's administrators.
void RegisterGameFunctions(engine::cloud::Backend& backend, const ServerConfig& config);

// Opens the backend and registers the functions; nothing, with the reason, on failure
// (`damaged`: see engine::cloud::Backend::Open).
std::shared_ptr<engine::cloud::Backend> OpenGameBackend(
    const engine::cloud::BackendOptions& options, const ServerConfig& config, std::string* error,
    bool* damaged = nullptr);

// The game's cloud when it runs without a server: the backend in process on the data
// folder's database, configured by the data folder's cloud-config.json (made on first use),
// and a client on it whose Google sign-in and games service offer the identities the
// backend accepts.
// contentRoot: the game's content store when it is not the content folder (a web store);
// the cloud then hands it out for "{ContentDir}" in its file locations.
//
// The configuration file is the game's own: one that cannot be read as a configuration (cut,
// not JSON, values of the wrong kind) is kept aside (engine::KeepAside) and a fresh one
// written; `opening` then holds what to tell the player. A damaged database is never
// touched here: `opening` says so, and StartFreshLocalDatabase starts a new one when the
// player agrees.
struct LocalGameCloud {
    ServerConfig config;
    std::shared_ptr<engine::cloud::Backend> backend;
    std::unique_ptr<engine::cloud::Client> client;
};
struct LocalCloudOpening {
    std::string notice;            // a repair to tell the player of; "" when none
    bool databaseDamaged = false;  // the database file is a damaged database
};
std::optional<LocalGameCloud> OpenLocalGameCloud(std::string* error,
                                                 const std::string& contentRoot = {},
                                                 LocalCloudOpening* opening = nullptr);
// Moves the data folder's damaged cloud database aside; its new name, or "" (the reason in
// `error`) when it could not move.
std::string StartFreshLocalDatabase(std::string* error);

}  // namespace server
