#pragma once
// The backend's accounts: e-mail and password, Google, games-service and anonymous sign-in, linked
// providers, profile changes and sessions, in the backend's database (SQLite, or PostgreSQL
// shared by several server processes). Server side only;
// the game reaches it through engine::cloud::Auth. Every failure throws CloudError with one
// of the account codes of errors.h (UserNotFound, WrongPassword, EmailAlreadyInUse, ...).
//
// Passwords are stored only as argon2id hashes and sessions only as token digests. E-mail
// addresses are unique without regard to letter case. Not thread-safe: the backend
// serialises every use.
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/cloud/secrets.h"
#include "engine/cloud/sql_database.h"
#include "engine/cloud/user.h"

namespace engine::cloud {

struct SignInResult {
    User user;
    std::string token;  // the new session's; never logged
};

// A new password, checked and hashed. Hashing is the slow part of an account operation, so
// the backend does it before it takes its lock.
struct NewPassword {
    std::string hash;
};

// What an e-mail sign-in checks the password against.
struct StoredPassword {
    std::string uid;
    std::string hash;  // "" when the account has no password
};

// Sessions end after this long without use (each use starts the time again).
inline constexpr std::chrono::hours kDefaultSessionLifetime{24 * 30};

class Accounts {
  public:
    // On SQLite, creates the tables when missing (PostgreSQL's schema is versioned apart);
    // throws the database's exception when it is unusable.
    Accounts(SqlDatabase& db, PasswordCost cost);

    // A Google identity whose id token the backend accepts (there is no Google to ask).
    void TrustGoogleIdentity(const GoogleIdentity& identity);
    // A games-service player whose server code the backend redeems (there is no games
    // service to ask).
    void TrustGamesServiceIdentity(const GamesServiceIdentity& identity);

    void SetSessionLifetime(std::chrono::milliseconds lifetime) { session_lifetime_ = lifetime; }

    // Checks and hashes a password for the operations below; throws as they would.
    NewPassword PreparePassword(const std::string& password) const;

    SignInResult CreateWithEmail(const std::string& email, const std::string& password,
                                 const std::string& display_name);
    SignInResult CreateWithEmail(const std::string& email, const NewPassword& password,
                                 const std::string& display_name);
    SignInResult SignInWithEmail(const std::string& email, const std::string& password);
    // The first half of an e-mail sign-in: the account and its hash (UserNotFound when
    // there is none). The caller verifies, then calls StartSession.
    StoredPassword PasswordOf(const std::string& email);
    SignInResult StartSession(const std::string& uid);
    // The same, only while `hash` is still the account's password (WrongPassword when it
    // changed since it was checked). Holds the account's row until the caller's work ends,
    // so a change of password on another server waits for it, and then ends its session.
    SignInResult StartSessionWithPassword(const std::string& uid, const std::string& hash);
    // E-mail and password, Google or the games service: a Google identity or games-service
    // player seen for the first time gets a new account, unless its e-mail already belongs
    // to another one.
    SignInResult SignInWithCredential(const Credential& credential);
    SignInResult SignInAnonymously();

    User Link(const std::string& uid, const Credential& credential);
    // With the credential's password already prepared (for the password provider).
    User Link(const std::string& uid, const Credential& credential, const NewPassword* password);
    User Unlink(const std::string& uid, const std::string& provider_id);
    User UpdateEmail(const std::string& uid, const std::string& email);
    // Adds the password provider when the account has an e-mail but no password yet.
    User UpdatePassword(const std::string& uid, const std::string& password);
    User UpdatePassword(const std::string& uid, const NewPassword& password);
    // Fields left empty (nullopt) stay as they are.
    User UpdateProfile(const std::string& uid, const std::optional<std::string>& display_name,
                       const std::optional<std::string>& photo_url);

    std::optional<User> Find(const std::string& uid);
    // The uid a session token belongs to, while the session is in use: one unused for the
    // session lifetime has ended. A use counts as new use of the session.
    std::optional<std::string> SessionUser(const std::string& token);
    void EndSession(const std::string& token);
    // Ends every session of the account but the one of `token` (after a password or
    // e-mail change, so a stolen session does not outlive it).
    void EndOtherSessions(const std::string& uid, const std::string& token);
    // The operator's mark that the address is the account holder's; false when no account
    // has it.
    bool MarkEmailVerified(const std::string& email);
    std::optional<std::string> UidByEmail(const std::string& email);
    // Removes the account with its providers and sessions; false when there was none.
    bool Delete(const std::string& uid);

  private:
    User Require(const std::string& uid);
    std::optional<std::string> UidByProvider(const std::string& provider_id,
                                             const std::string& provider_uid);
    const GoogleIdentity& TrustedGoogle(const std::string& id_token) const;
    // The account linked to the provider's identity, made (with the identity's profile)
    // when there is none; then a new session.
    SignInResult SignInWithProvider(const ProviderInfo& identity, bool email_verified);
    SignInResult SignInWithProviderOnce(const ProviderInfo& identity, bool email_verified);
    // `work`, all or nothing; a unique key it meets taken (by another server process since
    // the checks) fails as CloudError(code, message).
    void AtomicallyUnique(const char* code, const char* message, const std::function<void()>& work);
    void AddProvider(const std::string& uid, const ProviderInfo& info);
    std::string NewUid();

    SqlDatabase& db_;
    PasswordCost cost_;
    std::chrono::milliseconds session_lifetime_ = kDefaultSessionLifetime;
    std::map<std::string, GoogleIdentity> google_by_token_;
    std::map<std::string, GamesServiceIdentity> games_service_by_code_;
};

// The checks of an e-mail address and of a new password, as the account operations apply
// them (throwing CloudError).
void CheckEmail(const std::string& email);
void CheckNewPassword(const std::string& password);

}  // namespace engine::cloud
