#pragma once
// The device's games service, standing in for the platform's games client: no outside
// service can be reached, so the players who may be signed in to it are fed by a test or a
// settings file. RequestServerCode() yields a server code for the signed-in player, which
// signs in to the backend through Credential::GamesService; the backend redeems only codes
// it was given too.
#include <string>

#include "engine/cloud/call_task.h"
#include "engine/cloud/provider_sign_in.h"

namespace engine::cloud {

// Identities: {serverCode, playerId, displayName}, listed under "GamesServiceIdentities".
// The player signed in on this device is the chosen one (by player id), else the first.
class GamesServiceSignIn : public ProviderSignIn<GamesServiceIdentity> {
  public:
    // Done at once. Reply {"serverCode", "playerId", "displayName"}; "Cancelled" when the
    // player declines, "SignInRequired" when nobody is signed in to the games service.
    TaskPtr RequestServerCode();
};

}  // namespace engine::cloud
