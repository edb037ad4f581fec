#pragma once
// The cloud platform's backend: accounts, callable functions, documents and analytics over
// one SQLite file, or over a PostgreSQL database that several server processes share. In process it
// is the game's database (the default: no server needed); behind HttpServer it is the cloud server
// program. Both reach it through Handle(), the one wire format of wire.h.
//
// Thread-safe: writes run one at a time under one lock, each function call inside its own
// savepoint; functions registered as readers run at the same time as each other and as
// the writer, each on a connection of its own (WAL lets readers see the last commit while
// a write is under way). Password hashing, the slow part of the account operations, runs
// outside it, so sign-ins do not hold up everyone else. Failed sign-ins are limited per
// account and per client address, with a wait that doubles after each further failure; a
// device that has signed in to the account before (its device token) is held only by its
// own failures. New accounts, analytics reports and stored documents have quotas. On
// PostgreSQL the counts of failures and of quotas live in the database, so every server
// process of one database holds to them together.
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <semaphore>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/cloud/accounts.h"
#include "engine/cloud/allowances.h"
#include "engine/cloud/analytics_log.h"
#include "engine/cloud/attempt_limiter.h"
#include "engine/cloud/backend_store.h"
#include "engine/cloud/function_registry.h"
#include "engine/cloud/known_devices.h"
#include "engine/cloud/storage_quota.h"
#include "engine/cloud/wire.h"

namespace engine::cloud {

// What one client may make: limits per network address and per player, so that no one
// fills the disk or the accounts table. Callers in the same process (the game on its own
// embedded backend) and administrators are not held by them.
struct Quotas {
    AllowanceRule new_accounts_per_address{100, std::chrono::hours(1)};
    AllowanceRule reports_per_caller{600, std::chrono::minutes(10)};
    AllowanceRule reports_per_address{3000, std::chrono::minutes(10)};
    StorageQuota storage;  // per player
};

// The waits after failed sign-ins, per account (and per known device) and per address.
struct SignInLimits {
    AttemptLimiter::Rule account{5, std::chrono::seconds(1), std::chrono::minutes(15)};
    AttemptLimiter::Rule address{20, std::chrono::seconds(1), std::chrono::minutes(15)};
};

struct BackendOptions {
    // The database file; empty means Paths::DataDir() / "cloud.sqlite".
    std::filesystem::path database;
    // A PostgreSQL database (libpq connection string or postgresql:// URI) in place of the
    // file, for servers that share one database; empty for the file.
    std::string postgres;
    PasswordCost password_cost = PasswordCost::Interactive;
    // Google identities whose id tokens the backend accepts.
    std::vector<GoogleIdentity> google_identities;
    // Games-service players whose server codes the backend redeems.
    std::vector<GamesServiceIdentity> games_service_identities;
    // A session ends after this long without use.
    std::chrono::milliseconds session_lifetime = kDefaultSessionLifetime;
    Quotas quotas;
    SignInLimits sign_in_limits;

    // Takes "PasswordHashing" ("minimum", "interactive", "moderate"), "GoogleIdentities"
    // (a list of {idToken, subject, email, displayName, photoUrl}), "GamesServiceIdentities"
    // (a list of {serverCode, playerId, displayName}), "SessionLifetimeDays" (a number
    // above 0), "PostgresDatabase" (a postgresql:// URI, when `postgres` is not set
    // already) and "Quotas" ({"NewAccountsPerAddressPerHour", "ReportsPerCallerPer10Minutes",
    // "ReportsPerAddressPer10Minutes", "DocumentsPerPlayer", "StoredBytesPerPlayer"}, each a
    // whole number above 0) and "SignInLimits" ({"FreeAttemptsPerAccount",
    // "FreeAttemptsPerAddress", "FirstWaitSeconds", "LongestWaitSeconds"}, whole numbers
    // above 0) from a configuration object; other keys are left to others.
    // False, with a reason, for a bad value.
    bool Apply(const nlohmann::json& config, std::string* error);
};

class Backend {
  public:
    // Opens (creating when missing) the database. Nothing, with the reason in `error`, when
    // the file cannot be used; `damaged` then says whether it is a damaged database (as
    // opposed to one that cannot be reached or written).
    static std::unique_ptr<Backend> Open(const BackendOptions& options, std::string* error,
                                         bool* damaged = nullptr);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    void Register(const std::string& function, Handler handler, CallKind kind = CallKind::Writes);
    // Accounts whose callers get CallContext::is_admin: uids, or e-mail addresses (any
    // letter case) that count only once the operator has marked the account's address
    // verified (Accounts::MarkEmailVerified): anyone can claim an address.
    void SetAdministrators(const std::vector<std::string>& accounts);
    // A key that lets a client without a session report analytics; "" for none (then
    // only signed-in callers can).
    void SetAnalyticsKey(const std::string& key);
    void TrustGoogleIdentity(const GoogleIdentity& identity);
    void TrustGamesServiceIdentity(const GamesServiceIdentity& identity);

    // Answers one request; never throws.
    WireReply Handle(const WireRequest& request);

    // Runs `work` with the lock held, for tests and data tools that look inside.
    void Inspect(const std::function<void(DocumentStore&, Accounts&, AnalyticsLog&)>& work);
    // The same, with the database's tables themselves.
    void InspectTables(const std::function<void(SqlDatabase&)>& work);
    // The file, or empty on PostgreSQL.
    const std::filesystem::path& DatabasePath() const { return path_; }
    // The database in words, for messages (never with a password).
    std::string DatabaseName() const { return store_->Describe(); }

    static std::filesystem::path DefaultDatabasePath();

  private:
    Backend(std::filesystem::path path, std::unique_ptr<BackendStore> store,
            const BackendOptions& options);

    WireReply Route(const WireRequest& request);
    // `device_token`: what the device was given at its last sign-in to this account, if any.
    WireReply PasswordSignIn(const std::string& email, const std::string& password,
                             const std::string& device_token, const WireRequest& request);
    // Refuses a new account over the address's allowance.
    void ChargeNewAccount(const WireRequest& request);
    WireReply Call(const std::string& name, const WireRequest& request);
    // A connection for a reader, opened when none is free; back with GiveBack.
    struct Reader;
    std::unique_ptr<Reader> TakeReader();
    void GiveBack(std::unique_ptr<Reader> reader);
    WireReply AuthOperation(const std::string& op, const WireRequest& request);
    // Runs `change` of the account and ends its other sessions but `token`'s, together.
    User WithOtherSessionsEnded(const std::string& uid, const std::string& token,
                                const std::function<User()>& change);
    WireReply AnalyticsOperation(const std::string& op, const WireRequest& request);
    // The uid of the request's session: "" without a token; throws `code` for a bad token.
    std::string Caller(const WireRequest& request, const char* code);
    std::string Caller(const WireRequest& request, const char* code, Accounts& accounts);
    bool IsAdmin(const User& user) const;
    // Refuses an analytics report over the caller's or the address's allowance.
    void ChargeReport(const std::string& caller, const std::string& address);

    std::filesystem::path path_;
    std::chrono::milliseconds session_lifetime_;
    std::mutex mutex_;  // the writer's connection and what uses it
    std::unique_ptr<BackendStore> store_;
    DocumentStore& documents_;
    Accounts& accounts_;
    AnalyticsLog& analytics_;
    KnownDevices& known_devices_;
    StorageUsage& storage_use_;
    Quotas quotas_;
    std::mutex functions_mutex_;
    FunctionRegistry functions_;
    mutable std::mutex admins_mutex_;
    std::set<std::string> admins_;  // lower-case e-mails and uids
    std::string analytics_key_;
    void StartCheckpoints();
    std::mutex checkpoint_mutex_;
    std::condition_variable checkpoint_wake_;
    bool stopping_ = false;
    std::thread checkpointer_;
    std::mutex readers_mutex_;
    std::vector<std::unique_ptr<Reader>> readers_;  // free reader connections
    std::unique_ptr<Allowances> allowances_;
    // Password hashes run a few at a time: each takes a core and tens of MiB for a fifth of
    // a second, and a burst of sign-ins must not take every core from the other callers.
    std::counting_semaphore<> hash_slots_{HashSlots()};
    static std::ptrdiff_t HashSlots();
    template <typename F>
    auto Hashing(F&& work) {
        hash_slots_.acquire();
        struct Release {
            std::counting_semaphore<>& slots;
            ~Release() { slots.release(); }
        } release{hash_slots_};
        return work();
    }
    // Failed sign-ins per account, per address and per known device (whose own failures
    // are held apart from the account's and the address's).
    std::unique_ptr<AttemptLimiter> account_failures_;
    std::unique_ptr<AttemptLimiter> client_failures_;
    std::unique_ptr<AttemptLimiter> device_failures_;
};

}  // namespace engine::cloud
