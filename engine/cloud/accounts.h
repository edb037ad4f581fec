#pragma once
// The backend's accounts: e-mail and password, Google and anonymous sign-in, linked
// providers, profile changes and sessions, in the backend's SQLite file. Server side only;
// the game reaches it through engine::cloud::Auth. Every failure throws CloudError with one
// of the account codes of errors.h (UserNotFound, WrongPassword, EmailAlreadyInUse, ...).
//
// Passwords are stored only as argon2id hashes and sessions only as token digests. E-mail
// addresses are unique without regard to letter case. Not thread-safe: the backend
// serialises every use.
#include <SQLiteCpp/SQLiteCpp.h>

#include <map>
#include <optional>
#include <string>

#include "engine/cloud/secrets.h"
#include "engine/cloud/user.h"

namespace engine::cloud {

struct SignInResult {
    User user;
    std::string token;  // the new session's; never logged
};

class Accounts {
  public:
    // Creates the tables when missing; throws SQLite::Exception when the file is unusable.
    Accounts(SQLite::Database& db, PasswordCost cost);

    // A Google identity whose id token the backend accepts (there is no Google to ask).
    void TrustGoogleIdentity(const GoogleIdentity& identity);

    SignInResult CreateWithEmail(const std::string& email, const std::string& password,
                                 const std::string& display_name);
    SignInResult SignInWithEmail(const std::string& email, const std::string& password);
    // E-mail and password, or Google: a Google identity seen for the first time gets a new
    // account, unless its e-mail already belongs to another one.
    SignInResult SignInWithCredential(const Credential& credential);
    SignInResult SignInAnonymously();

    User Link(const std::string& uid, const Credential& credential);
    User Unlink(const std::string& uid, const std::string& provider_id);
    User UpdateEmail(const std::string& uid, const std::string& email);
    // Adds the password provider when the account has an e-mail but no password yet.
    User UpdatePassword(const std::string& uid, const std::string& password);
    // Fields left empty (nullopt) stay as they are.
    User UpdateProfile(const std::string& uid, const std::optional<std::string>& display_name,
                       const std::optional<std::string>& photo_url);

    std::optional<User> Find(const std::string& uid);
    // The uid a session token belongs to.
    std::optional<std::string> SessionUser(const std::string& token);
    void EndSession(const std::string& token);
    // Removes the account with its providers and sessions; false when there was none.
    bool Delete(const std::string& uid);

  private:
    User Require(const std::string& uid);
    std::optional<std::string> UidByEmail(const std::string& email);
    std::optional<std::string> UidByProvider(const std::string& provider_id,
                                             const std::string& provider_uid);
    const GoogleIdentity& TrustedGoogle(const std::string& id_token) const;
    SignInResult StartSession(const std::string& uid);
    void AddProvider(const std::string& uid, const ProviderInfo& info);
    std::string NewUid();

    SQLite::Database& db_;
    PasswordCost cost_;
    std::map<std::string, GoogleIdentity> google_by_token_;
};

// The checks of an e-mail address and of a new password, as the account operations apply
// them (throwing CloudError).
void CheckEmail(const std::string& email);
void CheckNewPassword(const std::string& password);

}  // namespace engine::cloud
