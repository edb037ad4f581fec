#pragma once
// The device's Google sign-in, standing in for the Google client: no outside service can be
// reached, so the identities the account picker offers are fed by a test or a settings file.
// SignIn() yields the chosen identity's id token, which signs in to (or links with) the
// backend through Credential::Google; the backend accepts only tokens it was given too.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/cloud/call_task.h"
#include "engine/cloud/user.h"

namespace engine::cloud {

// What the sign-in asks of Google: an id token for the game's registration (its web client
// id). Kept so the caller can see it was installed once.
struct GoogleSignInConfiguration {
    bool RequestIdToken = true;
    std::string WebClientId;
};

class GoogleSignIn {
  public:
    // How the next sign-in answers (a test switch; Normal afterwards): the picker closed, a
    // failure with the given code, or a success that carries no id token.
    enum class NextAnswer { Normal, Cancel, Fail, Empty };

    void SetConfiguration(const GoogleSignInConfiguration& configuration) {
        configuration_ = configuration;
    }
    const std::optional<GoogleSignInConfiguration>& configuration() const { return configuration_; }

    void AddIdentity(const GoogleIdentity& identity);
    // Reads identities from a JSON file: a list of {idToken, subject, email, displayName,
    // photoUrl}, or an object holding such a list under "GoogleIdentities". False, with the
    // reason, when the file cannot be read.
    bool LoadIdentities(const std::filesystem::path& file, std::string* error);
    const std::vector<GoogleIdentity>& Identities() const { return identities_; }

    // The identity the player picks in the next interactive sign-in (by e-mail); the first
    // one when none was chosen.
    void Choose(const std::string& email);
    // The player closes the picker at the next interactive sign-in.
    void CancelNext() { next_ = NextAnswer::Cancel; }
    // The next sign-in (interactive or silent) fails with this code.
    void FailNext(std::string code) {
        next_ = NextAnswer::Fail;
        fail_code_ = std::move(code);
    }
    // The next sign-in succeeds without an id token.
    void AnswerEmptyNext() { next_ = NextAnswer::Empty; }

    // Done at once. Reply {"idToken", "email", "displayName", "photoUrl"}. Interactive:
    // "Cancelled" when cancelled or nothing is offered. Silent: the identity of the last
    // interactive sign-in, else "SignInRequired".
    TaskPtr SignIn(bool silent = false);
    // Forgets the last sign-in (silent sign-in then needs the picker again).
    void SignOut() { last_.reset(); }

  private:
    std::vector<GoogleIdentity> identities_;
    std::string chosen_email_;
    NextAnswer next_ = NextAnswer::Normal;
    std::string fail_code_;
    std::optional<GoogleSignInConfiguration> configuration_;
    std::optional<GoogleIdentity> last_;
};

}  // namespace engine::cloud
