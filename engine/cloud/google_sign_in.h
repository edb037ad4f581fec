#pragma once
// The device's Google sign-in, standing in for the Google client: no outside service can be
// reached, so the identities the account picker offers are fed by a test or a settings file.
// SignIn() yields the chosen identity's id token, which signs in to (or links with) the
// backend through Credential::Google; the backend accepts only tokens it was given too.
#include <optional>
#include <string>

#include "engine/cloud/call_task.h"
#include "engine/cloud/provider_sign_in.h"

namespace engine::cloud {

// What the sign-in asks of Google: an id token for the game's registration (its web client
// id). Kept so the caller can see it was installed once.
struct GoogleSignInConfiguration {
    bool RequestIdToken = true;
    std::string WebClientId;
};

// Identities: {idToken, subject, email, displayName, photoUrl}, listed under
// "GoogleIdentities"; the player chooses one by e-mail. The answer switches apply to the
// next sign-in, interactive or silent (a cancel to an interactive one only).
class GoogleSignIn : public ProviderSignIn<GoogleIdentity> {
  public:
    void SetConfiguration(const GoogleSignInConfiguration& configuration) {
        configuration_ = configuration;
    }
    const std::optional<GoogleSignInConfiguration>& configuration() const { return configuration_; }

    // Done at once. Reply {"idToken", "email", "displayName", "photoUrl"}. Interactive:
    // "Cancelled" when cancelled or nothing is offered. Silent: the identity of the last
    // interactive sign-in, else "SignInRequired".
    TaskPtr SignIn(bool silent = false);
    // Forgets the last sign-in (silent sign-in then needs the picker again).
    void SignOut() { last_.reset(); }

  private:
    std::optional<GoogleSignInConfiguration> configuration_;
    std::optional<GoogleIdentity> last_;
};

}  // namespace engine::cloud
