#pragma once
// The cloud platform client the game's database and sign-in use, handed over at start-up
// with the configuration both sides must share: the program opens the cloud (in process on
// the data folder, or a server) and passes the client and the server's "PS" token here.
// Until then the platform counts as unavailable, so the database only logs that it is not
// connected and sign-in never becomes possible.
#include "engine/cloud/client.h"

#include <memory>
#include <string>

// What the platform's dependency check found.
enum class CloudDependencyStatus {
    Available = 0,
    UnavailableOther = 1,
    // No platform client was handed over.
    UnavailableMissing = 2,
};
// The status's name ("UnavailableMissing"), as the logs give it.
const char* CloudDependencyStatusName(CloudDependencyStatus status);

class CloudPlatform {
  public:
    // The client to use from now on (null: none), and the token the game-settings fetch
    // sends as "PS". Main thread only.
    static void Use(std::shared_ptr<engine::cloud::Client> client, std::string psToken);
    // The client, or null.
    static const std::shared_ptr<engine::cloud::Client>& Client();
    static const std::string& PSToken();
    // Available once a client is set; UnavailableMissing before.
    static CloudDependencyStatus CheckDependencies();
    // Forgets client and token (tests, the end of a run).
    static void Clear() { Use(nullptr, ""); }
};
