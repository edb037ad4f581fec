#include "engine/cloud/accounts.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/cloud/errors.h"
#include "engine/cloud/sqlite_document_store.h"
#include "engine/core/clock.h"

namespace engine::cloud {
namespace {

constexpr std::size_t kMinPasswordLength = 6;
constexpr std::size_t kMaxPasswordLength = 1024;
constexpr std::size_t kMaxEmailLength = 254;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               engine::Clock::Now().time_since_epoch())
        .count();
}

std::string EmailKey(const std::string& email) {
    std::string key = email;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

[[noreturn]] void Fail(const char* code, const std::string& message) {
    throw CloudError(code, message);
}

}  // namespace

void CheckEmail(const std::string& email) {
    if (email.empty()) {
        Fail(errc::kMissingEmail, "an e-mail address is needed");
    }
    auto at = email.find('@');
    bool ok = email.size() <= kMaxEmailLength && at != std::string::npos && at > 0 &&
              email.find('@', at + 1) == std::string::npos;
    if (ok) {
        std::string domain = email.substr(at + 1);
        auto dot = domain.find('.');
        ok = dot != std::string::npos && dot > 0 && dot + 1 < domain.size();
    }
    ok = ok && std::none_of(email.begin(), email.end(), [](unsigned char c) {
             return c <= ' ' || c == 0x7f || c == ',' || c == ';';
         });
    if (!ok) {
        Fail(errc::kInvalidEmail, "the e-mail address is badly formatted");
    }
}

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

Accounts::Accounts(SQLite::Database& db, PasswordCost cost) : db_(db), cost_(cost) {
    db_.exec(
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
    db_.exec(
        "CREATE TABLE IF NOT EXISTS providers ("
        " uid TEXT NOT NULL,"
        " provider_id TEXT NOT NULL,"
        " provider_uid TEXT NOT NULL,"
        " email TEXT NOT NULL DEFAULT '',"
        " display_name TEXT NOT NULL DEFAULT '',"
        " photo_url TEXT NOT NULL DEFAULT '',"
        " PRIMARY KEY (uid, provider_id),"
        " UNIQUE (provider_id, provider_uid))");
    db_.exec(
        "CREATE TABLE IF NOT EXISTS sessions ("
        " digest TEXT PRIMARY KEY,"
        " uid TEXT NOT NULL,"
        " created_ms INTEGER NOT NULL,"
        " last_used_ms INTEGER NOT NULL DEFAULT 0)");
    // Files from before sessions expired: their sessions start their lifetime now.
    bool has_last_used = false;
    // Run once: not kept.
    SQLite::Statement columns(db_, "PRAGMA table_info(sessions)");
    while (columns.executeStep()) {
        has_last_used = has_last_used || columns.getColumn(1).getString() == "last_used_ms";
    }
    if (!has_last_used) {
        db_.exec("ALTER TABLE sessions ADD COLUMN last_used_ms INTEGER NOT NULL DEFAULT 0");
        SQLite::Statement q(db_, "UPDATE sessions SET last_used_ms = ?");
        q.bind(1, NowMs());
        q.exec();
    }
    db_.exec("CREATE INDEX IF NOT EXISTS sessions_uid ON sessions (uid)");
}

NewPassword Accounts::PreparePassword(const std::string& password) const {
    CheckNewPassword(password);
    return NewPassword{HashPassword(password, cost_)};
}

void Accounts::TrustGoogleIdentity(const GoogleIdentity& identity) {
    if (identity.id_token.empty() || identity.subject.empty()) {
        return;
    }
    google_by_token_[identity.id_token] = identity;
}

void Accounts::TrustGamesServiceIdentity(const GamesServiceIdentity& identity) {
    if (identity.server_code.empty() || identity.player_id.empty()) {
        return;
    }
    games_service_by_code_[identity.server_code] = identity;
}

std::optional<User> Accounts::Find(const std::string& uid) {
    auto q_use = statements_.Get(
        "SELECT email, display_name, photo_url, phone_number, anonymous,"
        " email_verified, created_ms, last_sign_in_ms FROM accounts WHERE uid = ?");
    SQLite::Statement& q = *q_use;
    q.bind(1, uid);
    if (!q.executeStep()) {
        return std::nullopt;
    }
    User user;
    user.uid = uid;
    user.email = q.getColumn(0).getString();
    user.display_name = q.getColumn(1).getString();
    user.photo_url = q.getColumn(2).getString();
    user.phone_number = q.getColumn(3).getString();
    user.is_anonymous = q.getColumn(4).getInt() != 0;
    user.email_verified = q.getColumn(5).getInt() != 0;
    user.creation_timestamp = q.getColumn(6).getInt64();
    user.last_sign_in_timestamp = q.getColumn(7).getInt64();
    auto p_use = statements_.Get(
        "SELECT provider_id, provider_uid, email, display_name, photo_url"
        " FROM providers WHERE uid = ? ORDER BY rowid");
    SQLite::Statement& p = *p_use;
    p.bind(1, uid);
    while (p.executeStep()) {
        user.providers.push_back({p.getColumn(0).getString(), p.getColumn(1).getString(),
                                  p.getColumn(2).getString(), p.getColumn(3).getString(),
                                  p.getColumn(4).getString()});
    }
    return user;
}

User Accounts::Require(const std::string& uid) {
    std::optional<User> user = Find(uid);
    if (!user) {
        Fail(errc::kUserNotFound, "there is no account with this id");
    }
    return *user;
}

std::optional<std::string> Accounts::UidByEmail(const std::string& email) {
    auto q_use = statements_.Get("SELECT uid FROM accounts WHERE email_key = ?");
    SQLite::Statement& q = *q_use;
    q.bind(1, EmailKey(email));
    if (!q.executeStep()) {
        return std::nullopt;
    }
    return q.getColumn(0).getString();
}

std::optional<std::string> Accounts::UidByProvider(const std::string& provider_id,
                                                   const std::string& provider_uid) {
    auto q_use =
        statements_.Get("SELECT uid FROM providers WHERE provider_id = ? AND provider_uid = ?");
    SQLite::Statement& q = *q_use;
    q.bind(1, provider_id);
    q.bind(2, provider_uid);
    if (!q.executeStep()) {
        return std::nullopt;
    }
    return q.getColumn(0).getString();
}

const GoogleIdentity& Accounts::TrustedGoogle(const std::string& id_token) const {
    auto it = google_by_token_.find(id_token);
    if (id_token.empty() || it == google_by_token_.end()) {
        Fail(errc::kInvalidCredential, "the Google credential is not valid");
    }
    return it->second;
}

std::string Accounts::NewUid() {
    for (;;) {
        std::string uid = RandomId(28);
        if (!Find(uid)) {
            return uid;
        }
    }
}

void Accounts::AddProvider(const std::string& uid, const ProviderInfo& info) {
    auto q_use = statements_.Get(
        "INSERT INTO providers (uid, provider_id, provider_uid, email,"
        " display_name, photo_url) VALUES (?, ?, ?, ?, ?, ?)");
    SQLite::Statement& q = *q_use;
    q.bind(1, uid);
    q.bind(2, info.provider_id);
    q.bind(3, info.uid);
    q.bind(4, info.email);
    q.bind(5, info.display_name);
    q.bind(6, info.photo_url);
    q.exec();
}

SignInResult Accounts::StartSession(const std::string& uid) {
    std::string token = NewSessionToken();
    std::int64_t now = NowMs();
    auto s_use = statements_.Get(
        "INSERT INTO sessions (digest, uid, created_ms, last_used_ms)"
        " VALUES (?, ?, ?, ?)");
    SQLite::Statement& s = *s_use;
    s.bind(1, TokenDigest(token));
    s.bind(2, uid);
    s.bind(3, now);
    s.bind(4, now);
    s.exec();
    auto a_use = statements_.Get("UPDATE accounts SET last_sign_in_ms = ? WHERE uid = ?");
    SQLite::Statement& a = *a_use;
    a.bind(1, now);
    a.bind(2, uid);
    a.exec();
    return SignInResult{Require(uid), std::move(token)};
}

SignInResult Accounts::CreateWithEmail(const std::string& email, const std::string& password,
                                       const std::string& display_name) {
    CheckEmail(email);
    CheckNewPassword(password);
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
    RunInSavepoint(db_, [&] {
        std::string uid = NewUid();
        std::int64_t now = NowMs();
        auto q_use = statements_.Get(
            "INSERT INTO accounts (uid, email, email_key, display_name,"
            " password_hash, created_ms, last_sign_in_ms)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)");
        SQLite::Statement& q = *q_use;
        q.bind(1, uid);
        q.bind(2, email);
        q.bind(3, EmailKey(email));
        q.bind(4, display_name);
        q.bind(5, hash);
        q.bind(6, now);
        q.bind(7, now);
        q.exec();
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
    auto q_use = statements_.Get("SELECT password_hash FROM accounts WHERE uid = ?");
    SQLite::Statement& q = *q_use;
    q.bind(1, *uid);
    StoredPassword stored{*uid, ""};
    if (q.executeStep() && !q.getColumn(0).isNull()) {
        stored.hash = q.getColumn(0).getString();
    }
    return stored;
}

SignInResult Accounts::SignInWithEmail(const std::string& email, const std::string& password) {
    CheckEmail(email);
    if (password.empty()) {
        Fail(errc::kMissingPassword, "a password is needed");
    }
    StoredPassword stored = PasswordOf(email);
    if (!VerifyPassword(password, stored.hash)) {
        Fail(errc::kWrongPassword, "the password is wrong");
    }
    SignInResult result;
    RunInSavepoint(db_, [&] { result = StartSession(stored.uid); });
    return result;
}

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

SignInResult Accounts::SignInWithProvider(const ProviderInfo& identity, bool email_verified) {
    SignInResult result;
    RunInSavepoint(db_, [&] {
        std::optional<std::string> uid = UidByProvider(identity.provider_id, identity.uid);
        if (!uid) {
            if (!identity.email.empty() && UidByEmail(identity.email)) {
                Fail(errc::kAccountExistsWithDifferentCredential,
                     "an account with this e-mail address exists with another sign-in method");
            }
            uid = NewUid();
            std::int64_t now = NowMs();
            auto q_use = statements_.Get(
                "INSERT INTO accounts (uid, email, email_key, display_name,"
                " photo_url, email_verified, created_ms, last_sign_in_ms)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            SQLite::Statement& q = *q_use;
            q.bind(1, *uid);
            q.bind(2, identity.email);
            if (identity.email.empty()) {
                q.bind(3);
            } else {
                q.bind(3, EmailKey(identity.email));
            }
            q.bind(4, identity.display_name);
            q.bind(5, identity.photo_url);
            q.bind(6, email_verified ? 1 : 0);
            q.bind(7, now);
            q.bind(8, now);
            q.exec();
            AddProvider(*uid, identity);
        }
        result = StartSession(*uid);
    });
    return result;
}

SignInResult Accounts::SignInAnonymously() {
    SignInResult result;
    RunInSavepoint(db_, [&] {
        std::string uid = NewUid();
        std::int64_t now = NowMs();
        auto q_use = statements_.Get(
            "INSERT INTO accounts (uid, anonymous, created_ms, last_sign_in_ms)"
            " VALUES (?, 1, ?, ?)");
        SQLite::Statement& q = *q_use;
        q.bind(1, uid);
        q.bind(2, now);
        q.bind(3, now);
        q.exec();
        result = StartSession(uid);
    });
    return result;
}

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
        std::optional<std::string> owner = UidByEmail(credential.email);
        if (owner && *owner != uid) {
            Fail(errc::kEmailAlreadyInUse,
                 "the e-mail address is already in use by another account");
        }
        const std::string& hash = password->hash;
        // A verified address stays verified only while it stays the same address.
        const bool same_email = EmailKey(user.email) == EmailKey(credential.email);
        RunInSavepoint(db_, [&] {
            auto q_use = statements_.Get(
                "UPDATE accounts SET email = ?, email_key = ?, password_hash = ?,"
                " anonymous = 0, email_verified = email_verified AND ?"
                " WHERE uid = ?");
            SQLite::Statement& q = *q_use;
            q.bind(1, credential.email);
            q.bind(2, EmailKey(credential.email));
            q.bind(3, hash);
            q.bind(4, same_email ? 1 : 0);
            q.bind(5, uid);
            q.exec();
            AddProvider(uid, {kPasswordProvider, EmailKey(credential.email), credential.email,
                              user.display_name, user.photo_url});
        });
        return Require(uid);
    }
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
    RunInSavepoint(db_, [&] {
        // An account without an address of its own takes Google's, when it is free.
        if (user.email.empty() && !google.email.empty() && !UidByEmail(google.email)) {
            auto q_use =
                statements_.Get("UPDATE accounts SET email = ?, email_key = ? WHERE uid = ?");
            SQLite::Statement& q = *q_use;
            q.bind(1, google.email);
            q.bind(2, EmailKey(google.email));
            q.bind(3, uid);
            q.exec();
        }
        auto a_use = statements_.Get("UPDATE accounts SET anonymous = 0 WHERE uid = ?");
        SQLite::Statement& a = *a_use;
        a.bind(1, uid);
        a.exec();
        AddProvider(uid, {kGoogleProvider, google.subject, google.email, google.display_name,
                          google.photo_url});
    });
    return Require(uid);
}

User Accounts::Unlink(const std::string& uid, const std::string& provider_id) {
    User user = Require(uid);
    if (!user.HasProvider(provider_id)) {
        Fail(errc::kNoSuchProvider, "the account has no such sign-in provider");
    }
    RunInSavepoint(db_, [&] {
        auto q_use = statements_.Get("DELETE FROM providers WHERE uid = ? AND provider_id = ?");
        SQLite::Statement& q = *q_use;
        q.bind(1, uid);
        q.bind(2, provider_id);
        q.exec();
        if (provider_id == kPasswordProvider) {
            auto a_use = statements_.Get("UPDATE accounts SET password_hash = NULL WHERE uid = ?");
            SQLite::Statement& a = *a_use;
            a.bind(1, uid);
            a.exec();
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
    RunInSavepoint(db_, [&] {
        auto q_use = statements_.Get(
            "UPDATE accounts SET email = ?, email_key = ?, email_verified = 0"
            " WHERE uid = ?");
        SQLite::Statement& q = *q_use;
        q.bind(1, email);
        q.bind(2, EmailKey(email));
        q.bind(3, uid);
        q.exec();
        auto p_use = statements_.Get(
            "UPDATE providers SET provider_uid = ?, email = ?"
            " WHERE uid = ? AND provider_id = ?");
        SQLite::Statement& p = *p_use;
        p.bind(1, EmailKey(email));
        p.bind(2, email);
        p.bind(3, uid);
        p.bind(4, kPasswordProvider);
        p.exec();
    });
    return Require(uid);
}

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
    RunInSavepoint(db_, [&] {
        auto q_use = statements_.Get("UPDATE accounts SET password_hash = ? WHERE uid = ?");
        SQLite::Statement& q = *q_use;
        q.bind(1, hash);
        q.bind(2, uid);
        q.exec();
        if (!user.HasProvider(kPasswordProvider)) {
            AddProvider(uid, {kPasswordProvider, EmailKey(user.email), user.email,
                              user.display_name, user.photo_url});
        }
    });
    return Require(uid);
}

User Accounts::UpdateProfile(const std::string& uid, const std::optional<std::string>& display_name,
                             const std::optional<std::string>& photo_url) {
    User user = Require(uid);
    std::string name = display_name.value_or(user.display_name);
    std::string photo = photo_url.value_or(user.photo_url);
    RunInSavepoint(db_, [&] {
        auto q_use =
            statements_.Get("UPDATE accounts SET display_name = ?, photo_url = ? WHERE uid = ?");
        SQLite::Statement& q = *q_use;
        q.bind(1, name);
        q.bind(2, photo);
        q.bind(3, uid);
        q.exec();
        // The e-mail sign-in shows the account's own profile.
        auto p_use = statements_.Get(
            "UPDATE providers SET display_name = ?, photo_url = ?"
            " WHERE uid = ? AND provider_id = ?");
        SQLite::Statement& p = *p_use;
        p.bind(1, name);
        p.bind(2, photo);
        p.bind(3, uid);
        p.bind(4, kPasswordProvider);
        p.exec();
    });
    return Require(uid);
}

std::optional<std::string> Accounts::SessionUser(const std::string& token) {
    if (token.empty()) {
        return std::nullopt;
    }
    const std::string digest = TokenDigest(token);
    auto q_use = statements_.Get("SELECT uid, last_used_ms FROM sessions WHERE digest = ?");
    SQLite::Statement& q = *q_use;
    q.bind(1, digest);
    if (!q.executeStep()) {
        return std::nullopt;
    }
    std::string uid = q.getColumn(0).getString();
    const std::int64_t last_used = q.getColumn(1).getInt64();
    q.reset();
    const std::int64_t now = NowMs();
    const std::int64_t lifetime = session_lifetime_.count();
    if (now - last_used > lifetime) {
        EndSession(token);
        return std::nullopt;
    }
    // Noting every use would make each call a write; a minute's precision is plenty.
    const std::int64_t precision = std::min<std::int64_t>(60'000, lifetime / 10);
    if (now - last_used > precision) {
        auto u_use = statements_.Get("UPDATE sessions SET last_used_ms = ? WHERE digest = ?");
        SQLite::Statement& u = *u_use;
        u.bind(1, now);
        u.bind(2, digest);
        u.exec();
    }
    return uid;
}

void Accounts::EndOtherSessions(const std::string& uid, const std::string& token) {
    auto q_use = statements_.Get("DELETE FROM sessions WHERE uid = ? AND digest != ?");
    SQLite::Statement& q = *q_use;
    q.bind(1, uid);
    q.bind(2, TokenDigest(token));
    q.exec();
}

bool Accounts::MarkEmailVerified(const std::string& email) {
    auto q_use = statements_.Get("UPDATE accounts SET email_verified = 1 WHERE email_key = ?");
    SQLite::Statement& q = *q_use;
    q.bind(1, EmailKey(email));
    return q.exec() > 0;
}

void Accounts::EndSession(const std::string& token) {
    auto q_use = statements_.Get("DELETE FROM sessions WHERE digest = ?");
    SQLite::Statement& q = *q_use;
    q.bind(1, TokenDigest(token));
    q.exec();
}

bool Accounts::Delete(const std::string& uid) {
    bool existed = false;
    RunInSavepoint(db_, [&] {
        for (const char* sql :
             {"DELETE FROM sessions WHERE uid = ?", "DELETE FROM providers WHERE uid = ?"}) {
            auto q_use = statements_.Get(sql);
            SQLite::Statement& q = *q_use;
            q.bind(1, uid);
            q.exec();
        }
        auto a_use = statements_.Get("DELETE FROM accounts WHERE uid = ?");
        SQLite::Statement& a = *a_use;
        a.bind(1, uid);
        existed = a.exec() > 0;
    });
    return existed;
}

}  // namespace engine::cloud
