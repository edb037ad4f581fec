/*
 * Keeps accounts in three tables joined by uid: the profile and password hash, one row per linked
 * provider, and one row per session token digest. Account-creating and password sign-ins run in a
 * transaction that ends in StartSession, which writes the session row and hands out the token.
 * Account changes check first, so that the caller gets a precise error, then write; where an
 * address or identity could be taken meanwhile, the tables' unique keys decide. Changes return the
 * user read afresh through Require. Google and games-service credentials work only after the
 * matching Trust call, whose entries live in this object's memory.
 */
#include "engine/cloud/accounts.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/cloud/errors.h"
#include "engine/core/clock.h"

namespace engine::cloud {
namespace {

// Both limits are inclusive and compared with std::string::size(), so they count bytes: 6 and 1024
// are accepted, 5 and 1025 are not.
constexpr std::size_t kMinPasswordLength = 6;
constexpr std::size_t kMaxPasswordLength = 1024;
constexpr std::size_t kMaxEmailLength = 254;

// Reads the engine's clock, not the system's directly, so account stamps and session expiry follow
// the same time source. Both are compared and stored in milliseconds.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               engine::Clock::Now().time_since_epoch())
        .count();
}

std::string EmailKey(const std::string& email) {
    std::string key = email;
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 0x7f.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

// Being noreturn lets a function end in Fail without a return value, as SignInWithCredential does,
// and lets the code after a failed check rely on the check.
[[noreturn]] void Fail(const char* code, const std::string& message) {
    throw CloudError(code, message);
}

constexpr const char* kEmailInUse = "the e-mail address is already in use by another account";

}  // namespace

// A check of shape only: one '@' with something before it, a dot inside the domain, and no blanks,
// control characters, commas or semicolons. It does not look at whether the address exists or is
// taken.
void CheckEmail(const std::string& email) {
    if (email.empty()) {
        Fail(errc::kMissingEmail, "an e-mail address is needed");
    }
    // The order of the conditions matters: the search for a second '@' starts at `at + 1`, which
    // means something only once `at` is known not to be npos.
    auto at = email.find('@');
    bool ok = email.size() <= kMaxEmailLength && at != std::string::npos && at > 0 &&
              email.find('@', at + 1) == std::string::npos;
    if (ok) {
        std::string domain = email.substr(at + 1);
        auto dot = domain.find('.');
        ok = dot != std::string::npos && dot > 0 && dot + 1 < domain.size();
    }
    // The comparison with ' ' also rejects tabs, line breaks and NUL bytes. Bytes above 0x7f pass,
    // so UTF-8 addresses are accepted.
    ok = ok && std::none_of(email.begin(), email.end(), [](unsigned char c) {
             return c <= ' ' || c == 0x7f || c == ',' || c == ';';
         });
    if (!ok) {
        Fail(errc::kInvalidEmail, "the e-mail address is badly formatted");
    }
}

// Applied when a password is set, not when one is checked at sign-in; SignInWithEmail only refuses
// an empty one.
void CheckNewPassword(const std::string& password) {
    if (password.empty()) {
        Fail(errc::kMissingPassword, "a password is needed");
    }
    if (password.size() < kMinPasswordLength) {
        Fail(errc::kWeakPassword, "the password must have at least 6 characters");
    }
    if (password.size() > kMaxPasswordLength) {
        Fail(errc::kWeakPassword, "the password is too long");
    }
}

// Safe to run on a database that already has the tables: each step creates only what is missing,
// and existing rows are kept.
Accounts::Accounts(SqlDatabase& db, PasswordCost cost) : db_(db), cost_(cost) {
    if (db_.dialect() != SqlDatabase::Dialect::Sqlite) {
        return;  // PostgreSQL: the versioned schema has the tables
    }
    // email_key may be NULL, and SQLite lets a UNIQUE column hold many NULLs. That is how any
    // number of accounts without an address can exist side by side.
    db_.Exec(
        "CREATE TABLE IF NOT EXISTS accounts ("
        " uid TEXT PRIMARY KEY,"
        " email TEXT NOT NULL DEFAULT '',"
        " email_key TEXT UNIQUE,"
        " display_name TEXT NOT NULL DEFAULT '',"
        " photo_url TEXT NOT NULL DEFAULT '',"
        " phone_number TEXT NOT NULL DEFAULT '',"
        " anonymous INTEGER NOT NULL DEFAULT 0,"
        " email_verified INTEGER NOT NULL DEFAULT 0,"
        " password_hash TEXT,"
        " created_ms INTEGER NOT NULL,"
        " last_sign_in_ms INTEGER NOT NULL)");
    // The two keys hold different rules: an account has at most one sign-in of each provider, and
    // one provider identity belongs to at most one account. UidByProvider relies on the second.
    db_.Exec(
        "CREATE TABLE IF NOT EXISTS providers ("
        " uid TEXT NOT NULL,"
        " provider_id TEXT NOT NULL,"
        " provider_uid TEXT NOT NULL,"
        " email TEXT NOT NULL DEFAULT '',"
        " display_name TEXT NOT NULL DEFAULT '',"
        " photo_url TEXT NOT NULL DEFAULT '',"
        " PRIMARY KEY (uid, provider_id),"
        " UNIQUE (provider_id, provider_uid))");
    db_.Exec(
        "CREATE TABLE IF NOT EXISTS sessions ("
        " digest TEXT PRIMARY KEY,"
        " uid TEXT NOT NULL,"
        " created_ms INTEGER NOT NULL,"
        " last_used_ms INTEGER NOT NULL DEFAULT 0)");
    // Files from before sessions expired: their sessions start their lifetime now.
    bool has_last_used = false;
    // CREATE TABLE IF NOT EXISTS leaves an older sessions table as it is, so the column has to be
    // looked for. Column 1 of each table_info row is the column's name.
    SqlRows columns = db_.Run("PRAGMA table_info(sessions)");
    for (int r = 0; r < columns.size(); ++r) {
        has_last_used = has_last_used || columns.Text(r, 1) == "last_used_ms";
    }
    if (!has_last_used) {
        db_.Exec("ALTER TABLE sessions ADD COLUMN last_used_ms INTEGER NOT NULL DEFAULT 0");
        // Without this the old rows would keep the default 0, and SessionUser would see them as
        // unused since the epoch and end them at their next use.
        db_.Run("UPDATE sessions SET last_used_ms = ?", {NowMs()});
    }
    // The primary key serves look-ups by digest; this index serves the deletions by uid in
    // EndOtherSessions and Delete. It comes after the ALTER but depends only on uid.
    db_.Exec("CREATE INDEX IF NOT EXISTS sessions_uid ON sessions (uid)");
}

// Uses no database, only the cost given at construction, so it can run apart from the operation
// that later stores the hash. The length check comes first, so an overlong password is never
// hashed.
NewPassword Accounts::PreparePassword(const std::string& password) const {
    CheckNewPassword(password);
    return NewPassword{HashPassword(password, cost_)};
}

void Accounts::TrustGoogleIdentity(const GoogleIdentity& identity) {
    if (identity.id_token.empty() || identity.subject.empty()) {
        return;
    }
    // The token is the key, so entering the same token again replaces the identity it stands for.
    // Several tokens may lead to the same subject and so to the same account.
    google_by_token_[identity.id_token] = identity;
}

void Accounts::TrustGamesServiceIdentity(const GamesServiceIdentity& identity) {
    if (identity.server_code.empty() || identity.player_id.empty()) {
        return;
    }
    games_service_by_code_[identity.server_code] = identity;
}

// Builds the user from two queries, the account row and then its providers. An account without
// provider rows, such as a new anonymous one, is still found, with an empty list.
std::optional<User> Accounts::Find(const std::string& uid) {
    SqlRows q = db_.Run(
        "SELECT email, display_name, photo_url, phone_number, anonymous,"
        " email_verified, created_ms, last_sign_in_ms FROM accounts WHERE uid = ?",
        {uid});
    if (q.empty()) {
        return std::nullopt;
    }
    User user;
    user.uid = uid;
    user.email = q.Text(0, 0);
    user.display_name = q.Text(0, 1);
    user.photo_url = q.Text(0, 2);
    user.phone_number = q.Text(0, 3);
    user.is_anonymous = q.Int64(0, 4) != 0;
    user.email_verified = q.Int64(0, 5) != 0;
    user.creation_timestamp = q.Int64(0, 6);
    user.last_sign_in_timestamp = q.Int64(0, 7);
    // In the order linked: SQLite's row order, PostgreSQL's own sequence column.
    SqlRows p = db_.Run(db_.dialect() == SqlDatabase::Dialect::Sqlite
                            ? "SELECT provider_id, provider_uid, email, display_name, photo_url"
                              " FROM providers WHERE uid = ? ORDER BY rowid"
                            : "SELECT provider_id, provider_uid, email, display_name, photo_url"
                              " FROM providers WHERE uid = ? ORDER BY seq",
                        {uid});
    for (int r = 0; r < p.size(); ++r) {
        user.providers.push_back(
            {p.Text(r, 0), p.Text(r, 1), p.Text(r, 2), p.Text(r, 3), p.Text(r, 4)});
    }
    return user;
}

// Turns a missing account into UserNotFound. Methods call it at the start to refuse an unknown
// uid, and at the end to return what the database now holds.
User Accounts::Require(const std::string& uid) {
    std::optional<User> user = Find(uid);
    if (!user) {
        Fail(errc::kUserNotFound, "there is no account with this id");
    }
    return *user;
}

std::optional<std::string> Accounts::UidByEmail(const std::string& email) {
    SqlRows q = db_.Run("SELECT uid FROM accounts WHERE email_key = ?", {EmailKey(email)});
    if (q.empty()) {
        return std::nullopt;
    }
    return q.Text(0, 0);
}

std::optional<std::string> Accounts::UidByProvider(const std::string& provider_id,
                                                   const std::string& provider_uid) {
    SqlRows q = db_.Run("SELECT uid FROM providers WHERE provider_id = ? AND provider_uid = ?",
                        {provider_id, provider_uid});
    if (q.empty()) {
        return std::nullopt;
    }
    return q.Text(0, 0);
}

// The reference points into the map, where a later Trust call for the same token would overwrite
// it; the callers in this class copy the identity before they go on.
const GoogleIdentity& Accounts::TrustedGoogle(const std::string& id_token) const {
    auto it = google_by_token_.find(id_token);
    if (id_token.empty() || it == google_by_token_.end()) {
        Fail(errc::kInvalidCredential, "the Google credential is not valid");
    }
    return it->second;
}

// Draws ids until one is free. Callers do this inside the transaction that inserts the account,
// and the primary key still guards against another process choosing the same id.
std::string Accounts::NewUid() {
    for (;;) {
        std::string uid = RandomId(28);
        if (!Find(uid)) {
            return uid;
        }
    }
}

// Plain insert, meant to run inside the caller's transaction together with the matching change to
// accounts. A provider or identity already present breaks a unique key and so undoes that change
// too.
void Accounts::AddProvider(const std::string& uid, const ProviderInfo& info) {
    db_.Run(
        "INSERT INTO providers (uid, provider_id, provider_uid, email,"
        " display_name, photo_url) VALUES (?, ?, ?, ?, ?, ?)",
        {uid, info.provider_id, info.uid, info.email, info.display_name, info.photo_url});
}

// The token leaves only in this result; the table gets its digest, so a lost token cannot be read
// back. No password or credential is checked here: the caller must have done that.
SignInResult Accounts::StartSession(const std::string& uid) {
    std::string token = NewSessionToken();
    std::int64_t now = NowMs();
    db_.Run("INSERT INTO sessions (digest, uid, created_ms, last_used_ms) VALUES (?, ?, ?, ?)",
            {TokenDigest(token), uid, now, now});
    db_.Run("UPDATE accounts SET last_sign_in_ms = ? WHERE uid = ?", {now, uid});
    // Read after the UPDATE so that the returned user carries this sign-in's time. For an unknown
    // uid Require throws, which inside a caller's transaction also takes back the session row.
    return SignInResult{Require(uid), std::move(token)};
}

// Must run inside a transaction: on PostgreSQL the FOR UPDATE lock lasts only until the
// transaction ends, and it has to cover the insert of the session as well as the comparison.
SignInResult Accounts::StartSessionWithPassword(const std::string& uid, const std::string& hash) {
    // SQLite has one writer at a time (the caller's transaction); PostgreSQL locks the row.
    SqlRows q = db_.Run(db_.dialect() == SqlDatabase::Dialect::Sqlite
                            ? "SELECT password_hash FROM accounts WHERE uid = ?"
                            : "SELECT password_hash FROM accounts WHERE uid = ? FOR UPDATE",
                        {uid});
    // Compares stored hashes, not passwords. A hash replaced by UpdatePassword, or set to NULL by
    // Unlink, since PasswordOf read it is refused here.
    if (q.empty() || q.IsNull(0, 0) || q.Text(0, 0) != hash) {
        Fail(errc::kWrongPassword, "the password is wrong");
    }
    return StartSession(uid);
}

SignInResult Accounts::CreateWithEmail(const std::string& email, const std::string& password,
                                       const std::string& display_name) {
    CheckEmail(email);
    CheckNewPassword(password);
    // Looked up before hashing, so that a taken address fails without the cost of a hash. The
    // overload called below repeats the checks, since it can also be called directly.
    if (UidByEmail(email)) {
        Fail(errc::kEmailAlreadyInUse, "the e-mail address is already in use by another account");
    }
    return CreateWithEmail(email, PreparePassword(password), display_name);
}

SignInResult Accounts::CreateWithEmail(const std::string& email, const NewPassword& password,
                                       const std::string& display_name) {
    CheckEmail(email);
    if (UidByEmail(email)) {
        Fail(errc::kEmailAlreadyInUse, "the e-mail address is already in use by another account");
    }
    const std::string& hash = password.hash;
    SignInResult result;
    // The account, its password provider and the first session are written together. If any of
    // them fails, none remains, and the address is free for another try.
    AtomicallyUnique(errc::kEmailAlreadyInUse, kEmailInUse, [&] {
        std::string uid = NewUid();
        std::int64_t now = NowMs();
        db_.Run(
            "INSERT INTO accounts (uid, email, email_key, display_name,"
            " password_hash, created_ms, last_sign_in_ms)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)",
            {uid, email, EmailKey(email), display_name, hash, now, now});
        // The e-mail sign-in uses the lower-case address as its provider uid, so the providers
        // table's unique key also allows one such sign-in per address. UpdateEmail has to keep the
        // two in step.
        AddProvider(uid, {kPasswordProvider, EmailKey(email), email, display_name, ""});
        result = StartSession(uid);
    });
    return result;
}

StoredPassword Accounts::PasswordOf(const std::string& email) {
    CheckEmail(email);
    std::optional<std::string> uid = UidByEmail(email);
    if (!uid) {
        Fail(errc::kUserNotFound, "there is no account with this e-mail address");
    }
    SqlRows q = db_.Run("SELECT password_hash FROM accounts WHERE uid = ?", {*uid});
    // An account that signs in only through another provider can have an address but no hash. It
    // is returned with an empty hash instead of failing as unknown.
    StoredPassword stored{*uid, ""};
    if (!q.empty() && !q.IsNull(0, 0)) {
        stored.hash = q.Text(0, 0);
    }
    return stored;
}

SignInResult Accounts::SignInWithEmail(const std::string& email, const std::string& password) {
    CheckEmail(email);
    if (password.empty()) {
        Fail(errc::kMissingPassword, "a password is needed");
    }
    StoredPassword stored = PasswordOf(email);
    // The slow verification runs outside the transaction, so no database lock is held meanwhile.
    // StartSessionWithPassword then makes sure the hash verified here is still the current one.
    if (!VerifyPassword(password, stored.hash)) {
        Fail(errc::kWrongPassword, "the password is wrong");
    }
    SignInResult result;
    db_.Atomically([&] { result = StartSessionWithPassword(stored.uid, stored.hash); });
    return result;
}

// Only the password branch checks a secret against the database; the other two look the token up
// among the identities entered by the Trust calls.
SignInResult Accounts::SignInWithCredential(const Credential& credential) {
    if (credential.provider_id == kPasswordProvider) {
        return SignInWithEmail(credential.email, credential.password);
    }
    if (credential.provider_id == kGoogleProvider) {
        const GoogleIdentity google = TrustedGoogle(credential.id_token);
        return SignInWithProvider(
            {kGoogleProvider, google.subject, google.email, google.display_name, google.photo_url},
            true);
    }
    if (credential.provider_id == kGamesServiceProvider) {
        // The server code travels in the credential's id_token field, the same field that carries
        // Google's token; provider_id decides which map is searched.
        auto it = games_service_by_code_.find(credential.id_token);
        if (credential.id_token.empty() || it == games_service_by_code_.end()) {
            Fail(errc::kInvalidCredential, "the games-service server code is not valid");
        }
        const GamesServiceIdentity player = it->second;
        // The games service vouches for no e-mail address.
        return SignInWithProvider(
            {kGamesServiceProvider, player.player_id, "", player.display_name, ""}, false);
    }
    Fail(errc::kInvalidCredential, "unknown sign-in provider");
}

// The checks before a write can be overtaken by another process, and then the database rejects the
// write. This turns that rejection into the same error the check would have given; other
// exceptions pass on unchanged.
void Accounts::AtomicallyUnique(const char* code, const char* message,
                                const std::function<void()>& work) {
    try {
        db_.Atomically(work);
    } catch (const CloudError&) {
        throw;
    } catch (const std::exception& e) {
        // Another server process took the address or identity since this one looked.
        if (db_.IsUniqueViolation(e)) {
            Fail(code, message);
        }
        throw;
    }
}

// Runs the sign-in a second time, once, after a unique-key clash. The second run either finds the
// identity's account and signs in to it, or finds its e-mail on another account and reports that;
// a further clash goes to the caller.
SignInResult Accounts::SignInWithProvider(const ProviderInfo& identity, bool email_verified) {
    try {
        return SignInWithProviderOnce(identity, email_verified);
    } catch (const CloudError&) {
        throw;
    } catch (const std::exception& e) {
        // Another server process made this identity's account since the look-up: its
        // account is the one to sign in to.
        if (!db_.IsUniqueViolation(e)) {
            throw;
        }
        return SignInWithProviderOnce(identity, email_verified);
    }
}

SignInResult Accounts::SignInWithProviderOnce(const ProviderInfo& identity, bool email_verified) {
    SignInResult result;
    db_.Atomically([&] {
        std::optional<std::string> uid = UidByProvider(identity.provider_id, identity.uid);
        if (!uid) {
            // An equal address does not join the identity to the existing account. The user has to
            // sign in to that account by its own method and then use Link.
            if (!identity.email.empty() && UidByEmail(identity.email)) {
                Fail(errc::kAccountExistsWithDifferentCredential,
                     "an account with this e-mail address exists with another sign-in method");
            }
            uid = NewUid();
            std::int64_t now = NowMs();
            // Without an address email_key is NULL, not "". With "", the second player from the
            // games service would clash with the first on the UNIQUE column.
            db_.Run(
                "INSERT INTO accounts (uid, email, email_key, display_name,"
                " photo_url, email_verified, created_ms, last_sign_in_ms)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {*uid, identity.email,
                 identity.email.empty() ? SqlValue(nullptr) : SqlValue(EmailKey(identity.email)),
                 identity.display_name, identity.photo_url, std::int64_t{email_verified ? 1 : 0},
                 now, now});
            AddProvider(*uid, identity);
        }
        // Reached by known and new identities alike. For a known one the stored profile is left
        // alone, even if the provider now gives another name or photo.
        result = StartSession(*uid);
    });
    return result;
}

// The account gets no provider and no address, so its session token is the only way into it until
// a sign-in is added, for instance with Link.
SignInResult Accounts::SignInAnonymously() {
    SignInResult result;
    db_.Atomically([&] {
        std::string uid = NewUid();
        std::int64_t now = NowMs();
        db_.Run(
            "INSERT INTO accounts (uid, anonymous, created_ms, last_sign_in_ms) VALUES (?, 1, ?, "
            "?)",
            {uid, now, now});
        result = StartSession(uid);
    });
    return result;
}

// For a password credential, makes the cheap checks before paying for the hash; the overload below
// makes the final ones. Other credentials go straight there and need no prepared password.
User Accounts::Link(const std::string& uid, const Credential& credential) {
    if (credential.provider_id == kPasswordProvider) {
        User user = Require(uid);
        CheckEmail(credential.email);
        CheckNewPassword(credential.password);
        if (user.HasProvider(kPasswordProvider)) {
            Fail(errc::kProviderAlreadyLinked, "the account already has an e-mail sign-in");
        }
        NewPassword password = PreparePassword(credential.password);
        return Link(uid, credential, &password);
    }
    return Link(uid, credential, nullptr);
}

// Adds a sign-in to an existing account. The uid stays the same and no session is touched, so an
// anonymous user keeps the account and stays signed in.
User Accounts::Link(const std::string& uid, const Credential& credential,
                    const NewPassword* password) {
    User user = Require(uid);
    if (credential.provider_id == kPasswordProvider) {
        CheckEmail(credential.email);
        if (!password) {
            Fail(errc::kMissingPassword, "a password is needed");
        }
        if (user.HasProvider(kPasswordProvider)) {
            Fail(errc::kProviderAlreadyLinked, "the account already has an e-mail sign-in");
        }
        // The account may itself own the address already, from a Google sign-in or from a password
        // sign-in since unlinked; only another owner is a conflict.
        std::optional<std::string> owner = UidByEmail(credential.email);
        if (owner && *owner != uid) {
            Fail(errc::kEmailAlreadyInUse,
                 "the e-mail address is already in use by another account");
        }
        const std::string& hash = password->hash;
        // A verified address stays verified only while it stays the same address.
        const bool same_email = EmailKey(user.email) == EmailKey(credential.email);
        AtomicallyUnique(errc::kEmailAlreadyInUse, kEmailInUse, [&] {
            // email_verified is read by the statement and not taken from `user`, so a mark set by
            // another process since the look-up is kept when the address is the same.
            db_.Run(
                "UPDATE accounts SET email = ?, email_key = ?, password_hash = ?, anonymous = 0,"
                " email_verified = CASE WHEN ? = 1 THEN email_verified ELSE 0 END"
                " WHERE uid = ?",
                {credential.email, EmailKey(credential.email), hash,
                 std::int64_t{same_email ? 1 : 0}, uid});
            AddProvider(uid, {kPasswordProvider, EmailKey(credential.email), credential.email,
                              user.display_name, user.photo_url});
        });
        return Require(uid);
    }
    // Password and Google are the sign-ins this method can add; a games-service credential is
    // refused here as well.
    if (credential.provider_id != kGoogleProvider) {
        Fail(errc::kInvalidCredential, "unknown sign-in provider");
    }
    const GoogleIdentity google = TrustedGoogle(credential.id_token);
    if (user.HasProvider(kGoogleProvider)) {
        Fail(errc::kProviderAlreadyLinked, "the account already has a Google sign-in");
    }
    std::optional<std::string> owner = UidByProvider(kGoogleProvider, google.subject);
    if (owner && *owner != uid) {
        Fail(errc::kCredentialAlreadyInUse,
             "this Google account is already linked to another account");
    }
    AtomicallyUnique(
        errc::kCredentialAlreadyInUse, "this Google account is already linked to another account",
        [&] {
            // An account without an address of its own takes Google's, when it is free.
            if (user.email.empty() && !google.email.empty() && !UidByEmail(google.email)) {
                // Skipped when the address belongs to another account; the link still goes ahead,
                // and Google's address is then kept only in the provider row.
                db_.Run("UPDATE accounts SET email = ?, email_key = ? WHERE uid = ?",
                        {google.email, EmailKey(google.email), uid});
            }
            db_.Run("UPDATE accounts SET anonymous = 0 WHERE uid = ?", {uid});
            AddProvider(uid, {kGoogleProvider, google.subject, google.email, google.display_name,
                              google.photo_url});
        });
    return Require(uid);
}

// Sessions stay open, and the account keeps its e-mail address, so nobody else can register it and
// UpdatePassword can later restore the e-mail sign-in.
User Accounts::Unlink(const std::string& uid, const std::string& provider_id) {
    User user = Require(uid);
    if (!user.HasProvider(provider_id)) {
        Fail(errc::kNoSuchProvider, "the account has no such sign-in provider");
    }
    db_.Atomically([&] {
        db_.Run("DELETE FROM providers WHERE uid = ? AND provider_id = ?", {uid, provider_id});
        if (provider_id == kPasswordProvider) {
            // The hash goes in the same transaction as the provider row. Sign-in by e-mail looks
            // at the hash and not at providers, so a hash left behind would still open the
            // account.
            db_.Run("UPDATE accounts SET password_hash = NULL WHERE uid = ?", {uid});
        }
    });
    return Require(uid);
}

User Accounts::UpdateEmail(const std::string& uid, const std::string& email) {
    Require(uid);
    CheckEmail(email);
    std::optional<std::string> owner = UidByEmail(email);
    if (owner && *owner != uid) {
        Fail(errc::kEmailAlreadyInUse, "the e-mail address is already in use by another account");
    }
    AtomicallyUnique(errc::kEmailAlreadyInUse, kEmailInUse, [&] {
        // The mark belonged to the previous address, so it is cleared in the same statement that
        // stores the new one.
        db_.Run("UPDATE accounts SET email = ?, email_key = ?, email_verified = 0 WHERE uid = ?",
                {email, EmailKey(email), uid});
        // Keeps the password provider's uid equal to the new email_key. Without such a provider
        // the statement matches no row; a Google row keeps Google's own address.
        db_.Run(
            "UPDATE providers SET provider_uid = ?, email = ? WHERE uid = ? AND provider_id = ?",
            {EmailKey(email), email, uid, std::string(kPasswordProvider)});
    });
    return Require(uid);
}

// Checks what can fail cheaply before hashing; the overload below reads the account again, as it
// may be called with a hash prepared earlier.
User Accounts::UpdatePassword(const std::string& uid, const std::string& password) {
    User user = Require(uid);
    CheckNewPassword(password);
    if (!user.HasProvider(kPasswordProvider) && user.email.empty()) {
        Fail(errc::kMissingEmail, "the account needs an e-mail address before a password");
    }
    return UpdatePassword(uid, PreparePassword(password));
}

User Accounts::UpdatePassword(const std::string& uid, const NewPassword& password) {
    User user = Require(uid);
    if (!user.HasProvider(kPasswordProvider) && user.email.empty()) {
        Fail(errc::kMissingEmail, "the account needs an e-mail address before a password");
    }
    const std::string& hash = password.hash;
    db_.Atomically([&] {
        db_.Run("UPDATE accounts SET password_hash = ? WHERE uid = ?", {hash, uid});
        // A missing password provider is added together with the hash, under the account's
        // address. That is why the check above insists on an address when there is no such
        // provider.
        if (!user.HasProvider(kPasswordProvider)) {
            AddProvider(uid, {kPasswordProvider, EmailKey(user.email), user.email,
                              user.display_name, user.photo_url});
        }
    });
    return Require(uid);
}

User Accounts::UpdateProfile(const std::string& uid, const std::optional<std::string>& display_name,
                             const std::optional<std::string>& photo_url) {
    Require(uid);
    // A field left out keeps the stored value, read by the statement itself: a change of
    // the other field by another server at the same moment is kept.
    auto value = [](const std::optional<std::string>& v) {
        // NULL makes COALESCE fall back to the stored value. An empty string is not NULL, so
        // passing "" clears a field while nullopt leaves it alone.
        return v ? SqlValue(*v) : SqlValue(nullptr);
    };
    db_.Atomically([&] {
        db_.Run(
            "UPDATE accounts SET display_name = COALESCE(?, display_name),"
            " photo_url = COALESCE(?, photo_url) WHERE uid = ?",
            {value(display_name), value(photo_url), uid});
        // The e-mail sign-in shows the account's own profile.
        db_.Run(
            "UPDATE providers SET display_name = COALESCE(?, display_name),"
            " photo_url = COALESCE(?, photo_url) WHERE uid = ? AND provider_id = ?",
            {value(display_name), value(photo_url), uid, std::string(kPasswordProvider)});
    });
    return Require(uid);
}

// Looks up the token by its digest and applies the lifetime. Expired rows are removed here, when
// their token is next used, so unused ones can stay in the table past their time.
std::optional<std::string> Accounts::SessionUser(const std::string& token) {
    if (token.empty()) {
        return std::nullopt;
    }
    const std::string digest = TokenDigest(token);
    SqlRows q = db_.Run("SELECT uid, last_used_ms FROM sessions WHERE digest = ?", {digest});
    if (q.empty()) {
        return std::nullopt;
    }
    std::string uid = q.Text(0, 0);
    const std::int64_t last_used = q.Int64(0, 1);
    const std::int64_t now = NowMs();
    const std::int64_t lifetime = session_lifetime_.count();
    // A session idle for exactly the lifetime is still valid. With the default of 30 days the
    // limit is 2,592,000,000 ms.
    if (now - last_used > lifetime) {
        EndSession(token);
        return std::nullopt;
    }
    // Noting every use would make each call a write; a minute's precision is plenty.
    const std::int64_t precision = std::min<std::int64_t>(60'000, lifetime / 10);
    if (now - last_used > precision) {
        db_.Run("UPDATE sessions SET last_used_ms = ? WHERE digest = ?", {now, digest});
    }
    return uid;
}

// If the token is not one of this account's sessions, no digest is spared and all of the account's
// sessions end.
void Accounts::EndOtherSessions(const std::string& uid, const std::string& token) {
    db_.Run("DELETE FROM sessions WHERE uid = ? AND digest != ?", {uid, TokenDigest(token)});
}

// Matches by email_key, so letter case does not matter, and the unique key means at most one
// account is marked. A later UpdateEmail clears the mark again.
bool Accounts::MarkEmailVerified(const std::string& email) {
    return db_.Run("UPDATE accounts SET email_verified = 1 WHERE email_key = ?", {EmailKey(email)})
               .affected() > 0;
}

// An unknown or already ended token matches no row, so ending a session twice does no harm.
void Accounts::EndSession(const std::string& token) {
    db_.Run("DELETE FROM sessions WHERE digest = ?", {TokenDigest(token)});
}

bool Accounts::Delete(const std::string& uid) {
    bool existed = false;
    // The SQLite tables declare no foreign keys, so each is cleared by hand. A provider row left
    // behind would still lead UidByProvider to the deleted uid, and that identity's next sign-in
    // would fail with UserNotFound instead of making a new account.
    db_.Atomically([&] {
        db_.Run("DELETE FROM sessions WHERE uid = ?", {uid});
        db_.Run("DELETE FROM providers WHERE uid = ?", {uid});
        existed = db_.Run("DELETE FROM accounts WHERE uid = ?", {uid}).affected() > 0;
    });
    return existed;
}

}  // namespace engine::cloud
