/*
 * Holds the one cloud client and token of the process in a single static state that the other
 * calls read. Use prepares a client before storing it, and availability follows solely from
 * whether a client is held.
 */
#include "data/cloud_client/cloud_platform.h"

#include "data/cloud_client/stored_device_tokens.h"

namespace {

struct PlatformState {
    std::shared_ptr<engine::cloud::Client> client;
    std::string psToken;
};

PlatformState& State() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static PlatformState state;
    return state;
}

}  // namespace

void CloudPlatform::Use(std::shared_ptr<engine::cloud::Client> client, std::string psToken) {
    // The game's reports before sign-in pass with the token it shares with the server.
    if (client) {
        // Both set-up calls must come before the moves below, which leave client and psToken
        // without their values.
        client->analytics().SetKey(psToken);
        client->auth().SetDeviceTokenStore(std::make_shared<StoredDeviceTokens>());
    }
    State().client = std::move(client);
    State().psToken = std::move(psToken);
}

const std::shared_ptr<engine::cloud::Client>& CloudPlatform::Client() {
    return State().client;
}

const std::string& CloudPlatform::PSToken() {
    return State().psToken;
}

CloudDependencyStatus CloudPlatform::CheckDependencies() {
    return State().client ? CloudDependencyStatus::Available
                          : CloudDependencyStatus::UnavailableMissing;
}

const char* CloudDependencyStatusName(CloudDependencyStatus status) {
    switch (status) {
        case CloudDependencyStatus::Available:
            return "Available";
        case CloudDependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case CloudDependencyStatus::UnavailableOther:
            break;
    }
    // Also the answer for a value outside the enum.
    return "UnavailableOther";
}
