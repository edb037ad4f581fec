/*
 * Serves the game's requests (function calls, account operations and analytics reports) from a
 * database on SQLite or PostgreSQL. Open builds the backend from its options; Handle then turns
 * each request into a reply, with Route choosing the operation by the first part of the route. The
 * writing store is used under mutex_, while functions registered as reading run on pooled readers
 * without it. The function table, the administrators, the reader pool and the checkpoint thread
 * have locks of their own. On SQLite that thread moves the write-ahead log into the main file in
 * the background.
 */
#include "engine/cloud/backend.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/cloud/errors.h"
#include "engine/cloud/provider_identities.h"
#include "engine/cloud/secrets.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine::cloud {
namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Accepts 1 to 64 bytes of letters, digits and underscores. A second slash in a route fails here
// too: "call/a/b" leaves the name "a/b".
bool IsName(const std::string& name) {
    return !name.empty() && name.size() <= 64 &&
           std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

// Changes only the settings the configuration names. It stops at the first bad one with the reason
// in *error, which must not be null; settings handled before that one have already been changed.
bool BackendOptions::Apply(const nlohmann::json& config, std::string* error) {
    if (!config.is_object()) {
        *error = "the configuration is not a JSON object";
        return false;
    }
    if (auto it = config.find("PasswordHashing"); it != config.end()) {
        // Letter case does not matter. A value that is not a string becomes "" and ends in the
        // error branch.
        std::string cost = it->is_string() ? Lower(it->get<std::string>()) : "";
        if (cost == "minimum") {
            password_cost = PasswordCost::Minimum;
        } else if (cost == "interactive") {
            password_cost = PasswordCost::Interactive;
        } else if (cost == "moderate") {
            password_cost = PasswordCost::Moderate;
        } else {
            *error = "PasswordHashing must be \"minimum\", \"interactive\" or \"moderate\"";
            return false;
        }
    }
    if (auto it = config.find("SessionLifetimeDays"); it != config.end()) {
        // A value that is not a number becomes 0, which the range check refuses.
        const double days = it->is_number() ? it->get<double>() : 0.0;
        if (!std::isfinite(days) || days <= 0.0 || days > 3650.0) {
            *error = "SessionLifetimeDays must be a number of days above 0 (at most 3650)";
            return false;
        }
        // Fractions of a day count: 0.5 gives 43,200,000 ms. The upper bound above keeps the
        // product far inside 64 bits.
        session_lifetime =
            std::chrono::milliseconds(static_cast<std::int64_t>(days * 86'400'000.0));
    }
    // An address already set in the options wins; the configuration's value is then not even
    // checked.
    if (auto it = config.find("PostgresDatabase"); it != config.end() && postgres.empty()) {
        if (!it->is_string() || !IsPostgresAddress(it->get<std::string>())) {
            *error = "PostgresDatabase must be a postgresql:// address";
            return false;
        }
        postgres = it->get<std::string>();
    }
    if (auto it = config.find("Quotas"); it != config.end()) {
        if (!it->is_object()) {
            *error = "Quotas must be a JSON object";
            return false;
        }
        // An absent key is a success and leaves the preset limit; a false ends the chain of calls
        // below at the first bad value.
        auto take = [&](const char* key, std::int64_t* out) {
            auto value = it->find(key);
            if (value == it->end()) {
                return true;
            }
            if (!value->is_number_integer() || value->get<std::int64_t>() <= 0) {
                *error = std::string("Quotas.") + key + " must be a whole number above 0";
                return false;
            }
            *out = value->get<std::int64_t>();
            return true;
        };
        if (!take("NewAccountsPerAddressPerHour", &quotas.new_accounts_per_address.uses) ||
            !take("ReportsPerCallerPer10Minutes", &quotas.reports_per_caller.uses) ||
            !take("ReportsPerAddressPer10Minutes", &quotas.reports_per_address.uses) ||
            !take("DocumentsPerPlayer", &quotas.storage.documents) ||
            !take("StoredBytesPerPlayer", &quotas.storage.bytes)) {
            return false;
        }
    }
    if (auto it = config.find("SignInLimits"); it != config.end()) {
        if (!it->is_object()) {
            *error = "SignInLimits must be a JSON object";
            return false;
        }
        // Takes a setter instead of a pointer, because one key can fill several fields of
        // different types. The bound of 1,000,000 keeps the casts to int in range.
        auto take = [&](const char* key, auto set) {
            auto value = it->find(key);
            if (value == it->end()) {
                return true;
            }
            if (!value->is_number_integer() || value->get<std::int64_t>() <= 0 ||
                value->get<std::int64_t>() > 1'000'000) {
                *error = std::string("SignInLimits.") + key + " must be a whole number above 0";
                return false;
            }
            set(value->get<std::int64_t>());
            return true;
        };
        SignInLimits& l = sign_in_limits;
        if (!take("FreeAttemptsPerAccount",
                  [&](std::int64_t n) { l.account.free_attempts = static_cast<int>(n); }) ||
            !take("FreeAttemptsPerAddress",
                  [&](std::int64_t n) { l.address.free_attempts = static_cast<int>(n); }) ||
            !take("FirstWaitSeconds",
                  [&](std::int64_t n) {
                      // Accounts and addresses share their waits. A first wait above the longest
                      // one is accepted here, since ReserveAttempt uses the smaller of the two.
                      l.account.first_delay = l.address.first_delay = std::chrono::seconds(n);
                  }) ||
            !take("LongestWaitSeconds", [&](std::int64_t n) {
                l.account.max_delay = l.address.max_delay = std::chrono::seconds(n);
            })) {
            return false;
        }
    }
    return IdentitiesOfConfig(config, &google_identities, error) &&
           IdentitiesOfConfig(config, &games_service_identities, error);
}

std::filesystem::path Backend::DefaultDatabasePath() {
    return engine::Paths::DataDir() / "cloud.sqlite";
}

// Returns null when the database cannot be opened, after logging the reason. Both error and
// damaged may be null. *damaged becomes true only when SQLite reports a corrupt file or one that
// is not a database, so the caller can tell that from other failures, such as a file it may not
// open.
std::unique_ptr<Backend> Backend::Open(const BackendOptions& options, std::string* error,
                                       bool* damaged) {
    if (damaged) {
        *damaged = false;
    }
    // SQLite's memory statistics take one process-wide lock on every allocation, which the
    // connections of many threads queue on. Only possible before SQLite starts; harmless
    // when it has.
    static const bool kNoMemoryStatistics = [] {
        return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    }();
    (void)kNoMemoryStatistics;
    const bool on_postgres = !options.postgres.empty();
    // Left empty on PostgreSQL, which the constructor takes as the sign to start no checkpoint
    // thread.
    std::filesystem::path path = on_postgres                ? std::filesystem::path()
                                 : options.database.empty() ? DefaultDatabasePath()
                                                            : options.database;
    // The connection string may hold a password: never in a message.
    const std::string name = on_postgres ? "on PostgreSQL" : path.string();
    try {
        std::unique_ptr<BackendStore> store =
            on_postgres ? OpenPostgresStore(options.postgres, options.password_cost)
                        : OpenSqliteStore(path, options.password_cost);
        std::unique_ptr<Backend> backend(new Backend(path, std::move(store), options));
        // Done before the backend is handed out, so no request can run without these identities.
        // An exception here also ends in the null result.
        for (const GoogleIdentity& identity : options.google_identities) {
            backend->TrustGoogleIdentity(identity);
        }
        for (const GamesServiceIdentity& identity : options.games_service_identities) {
            backend->TrustGamesServiceIdentity(identity);
        }
        return backend;
    } catch (const std::exception& e) {
        if (error) {
            *error = "cannot open the cloud database " + name + ": " + e.what();
        }
        if (const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&e); sqlite && damaged) {
            // Extended SQLite codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX
            // is 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
            const int code = sqlite->getErrorCode() & 0xff;
            *damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        }
        Log::Error("cloud: cannot open the database {}: {}", name, e.what());
        return nullptr;
    }
}

// The members taken from store_ need it to be initialised before them. The order is that of the
// declarations in the class, not of this list, so store_ must stay declared ahead of them. Known
// devices get a limiter of their own but follow the rule for accounts.
Backend::Backend(std::filesystem::path path, std::unique_ptr<BackendStore> store,
                 const BackendOptions& options)
    : path_(std::move(path)),
      session_lifetime_(options.session_lifetime),
      store_(std::move(store)),
      documents_(store_->documents()),
      accounts_(store_->accounts()),
      analytics_(store_->analytics()),
      known_devices_(store_->known_devices()),
      storage_use_(store_->storage_usage()),
      quotas_(options.quotas),
      allowances_(store_->NewAllowances()),
      account_failures_(store_->NewAttemptLimiter("account", options.sign_in_limits.account)),
      client_failures_(store_->NewAttemptLimiter("address", options.sign_in_limits.address)),
      device_failures_(store_->NewAttemptLimiter("device", options.sign_in_limits.account)) {
    accounts_.SetSessionLifetime(session_lifetime_);
    if (!path_.empty()) {
        StartCheckpoints();  // PostgreSQL checkpoints itself
    }
}

// stopping_ is set under the mutex so that the checkpoint thread cannot miss it between its test
// and its wait. The join must come before the members go, as the thread uses them, and it also
// waits for the last checkpoint.
Backend::~Backend() {
    {
        std::lock_guard lock(checkpoint_mutex_);
        stopping_ = true;
    }
    checkpoint_wake_.notify_all();
    if (checkpointer_.joinable()) {
        checkpointer_.join();
    }
}

// Works on a connection of its own, so a checkpoint needs neither mutex_ nor the writer's
// connection. A failed checkpoint is logged and tried again in the next round; a failure to open
// the file ends only this thread, and the backend goes on serving.
void Backend::StartCheckpoints() {
    checkpointer_ = std::thread([this] {
        try {
            SQLite::Database db(path_, SQLite::OPEN_READWRITE);
            db.setBusyTimeout(5000);
            std::unique_lock lock(checkpoint_mutex_);
            while (!stopping_) {
                // No predicate is needed: a spurious wake-up only brings the next checkpoint
                // forward, and the loop tests stopping_ itself.
                checkpoint_wake_.wait_for(lock, std::chrono::seconds(1));
                // Released during the checkpoint, so the destructor can set stopping_ without
                // waiting for the disk.
                lock.unlock();
                try {
                    // PASSIVE copies what it can without waiting for readers or the writer.
                    db.exec("PRAGMA wal_checkpoint(PASSIVE)");
                } catch (const std::exception& e) {
                    Log::Warning("cloud: checkpoint of {} failed: {}", path_.string(), e.what());
                }
                lock.lock();
            }
            lock.unlock();
            // What is left goes into the main file before the program ends.
            db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
        } catch (const std::exception& e) {
            Log::Warning("cloud: checkpoints of {} stopped: {}", path_.string(), e.what());
        }
    });
}

void Backend::Register(const std::string& function, Handler handler, CallKind kind) {
    std::lock_guard lock(functions_mutex_);
    functions_.Register(function, std::move(handler), kind);
}

// Replaces the whole list. Entries may be uids or e-mail addresses and are kept in lower case, the
// form in which IsAdmin looks them up.
void Backend::SetAdministrators(const std::vector<std::string>& accounts) {
    std::lock_guard lock(admins_mutex_);
    admins_.clear();
    for (const std::string& account : accounts) {
        if (!account.empty()) {
            admins_.insert(Lower(account));
        }
    }
}

// A quarter of the hardware threads but at least one: 16 threads give 4, and 2 give 1.
// hardware_concurrency() may also return 0 when the number is unknown, which ends at 1 as well.
std::ptrdiff_t Backend::HashSlots() {
    return std::max<std::ptrdiff_t>(1, std::thread::hardware_concurrency() / 4);
}

// While the key is empty, only callers with a session can report; see AnalyticsOperation.
void Backend::SetAnalyticsKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    analytics_key_ = key;
}

void Backend::TrustGoogleIdentity(const GoogleIdentity& identity) {
    std::lock_guard lock(mutex_);
    accounts_.TrustGoogleIdentity(identity);
}

void Backend::TrustGamesServiceIdentity(const GamesServiceIdentity& identity) {
    std::lock_guard lock(mutex_);
    accounts_.TrustGamesServiceIdentity(identity);
}

// `work` has the writing store to itself until it returns, and writing calls wait that long. The
// references must not be used afterwards, when nothing keeps other threads off them.
void Backend::Inspect(const std::function<void(DocumentStore&, Accounts&, AnalyticsLog&)>& work) {
    std::lock_guard lock(mutex_);
    work(documents_, accounts_, analytics_);
}

void Backend::InspectTables(const std::function<void(SqlDatabase&)>& work) {
    std::lock_guard lock(mutex_);
    work(store_->sql());
}

// An anonymous user is refused even when its uid is listed. The others match by uid or by address,
// both in lower case.
bool Backend::IsAdmin(const User& user) const {
    if (user.is_anonymous) {
        return false;
    }
    std::lock_guard lock(admins_mutex_);
    // An address is the holder's own only once the operator has checked it.
    return admins_.count(Lower(user.uid)) > 0 ||
           (user.email_verified && !user.email.empty() && admins_.count(Lower(user.email)) > 0);
}

std::string Backend::Caller(const WireRequest& request, const char* code) {
    return Caller(request, code, accounts_);
}

// A request without a token gives "", which means nobody is signed in. A token that names no valid
// session throws with `code` instead, so an expired session is not mistaken for a signed-out
// caller.
std::string Backend::Caller(const WireRequest& request, const char* code, Accounts& accounts) {
    if (request.token.empty()) {
        return {};
    }
    std::optional<std::string> uid = accounts.SessionUser(request.token);
    if (!uid) {
        throw CloudError(code, "the session is not valid; sign in again");
    }
    return *uid;
}

WireReply Backend::Handle(const WireRequest& request) {
    try {
        return Route(request);
    } catch (const CloudError& e) {
        // The text of a CloudError goes to the caller as it is, so nothing internal belongs in
        // such a message.
        return ErrorReply(e.code(), e.what());
    } catch (const std::exception& e) {
        // The details stay here; the caller learns only that it failed.
        Log::Error("cloud: {} failed: {}", request.route, e.what());
        return ErrorReply(errc::kInternal, "the cloud backend failed to carry out the request");
    }
}

// Splits at the first slash: "call/save" gives the kind "call" and the name "save". A route
// without a slash gets an empty name, which IsName refuses.
WireReply Backend::Route(const WireRequest& request) {
    const std::string& route = request.route;
    auto slash = route.find('/');
    std::string kind = route.substr(0, slash);
    std::string name = slash == std::string::npos ? "" : route.substr(slash + 1);
    if (!IsName(name)) {
        throw CloudError(errc::kNotFound, "no such route");
    }
    // Checked once for all routes, so the operations can look up keys in the body without testing
    // its type.
    if (!request.body.is_object()) {
        throw CloudError(errc::kInvalidArgument, "the request body must be a JSON object");
    }
    if (kind == "call") {
        return Call(name, request);
    }
    if (kind == "auth") {
        return AuthOperation(name, request);
    }
    if (kind == "analytics") {
        return AnalyticsOperation(name, request);
    }
    throw CloudError(errc::kNotFound, "no such route");
}

struct Backend::Reader {
    std::unique_ptr<BackendStore> store;
};

// Hands out the reader returned last, or opens a new one when none is idle. The lock is released
// before opening, so a slow open does not hold up other calls. Readers are kept for reuse, so the
// pool grows to the largest number in use at one time.
std::unique_ptr<Backend::Reader> Backend::TakeReader() {
    {
        std::lock_guard lock(readers_mutex_);
        if (!readers_.empty()) {
            auto reader = std::move(readers_.back());
            readers_.pop_back();
            return reader;
        }
    }
    return std::make_unique<Reader>(Reader{store_->OpenReader(session_lifetime_)});
}

void Backend::GiveBack(std::unique_ptr<Reader> reader) {
    std::lock_guard lock(readers_mutex_);
    readers_.push_back(std::move(reader));
}

// Runs a registered function. The caller is found on a pooled reader, where a function of kind
// Reads also runs to its end. Other functions, and those the reader refused because they wrote,
// run on the writer under mutex_ inside a transaction. A handler can therefore start more than
// once for one request, so any effect it has outside the database may be repeated.
WireReply Backend::Call(const std::string& name, const WireRequest& request) {
    Handler handler;
    CallKind kind = CallKind::Writes;
    {
        std::lock_guard lock(functions_mutex_);
        const Handler* found = functions_.Find(name);
        if (!found) {
            throw CloudError(errc::kNotFound, "no function named " + name);
        }
        // Copied under the lock, so the call keeps its handler even if Register changes the table
        // meanwhile, and the lock is not held while the function runs.
        handler = *found;
        kind = functions_.KindOf(name);
    }
    // Who calls: the session first, so a bad token gets nothing looked at.
    struct Caller {
        std::string uid, email;
        bool admin = false;
    };
    // Works with the accounts of a reader or of the writer. Without a session it returns an empty
    // caller instead of refusing; it is left to the function whether it needs a signed-in user.
    auto identify = [&](Accounts& accounts) {
        Caller caller;
        caller.uid = this->Caller(request, errc::kUnauthenticated, accounts);
        if (!caller.uid.empty()) {
            std::optional<User> user = accounts.Find(caller.uid);
            if (!user) {
                throw CloudError(errc::kUnauthenticated, "the account no longer exists");
            }
            caller.email = user->email;
            caller.admin = IsAdmin(*user);
        }
        return caller;
    };
    auto run = [&](const Caller& caller, DocumentStore& documents, Accounts& accounts) {
        // The payload is handed on in place, never copied: copies of a tree recurse.
        static const nlohmann::json kNoPayload = nlohmann::json::object();
        const nlohmann::json* payload = &kNoPayload;
        // Missing or null data counts as an empty map; any other value that is not a map is
        // refused.
        if (auto it = request.body.find("data"); it != request.body.end() && !it->is_null()) {
            payload = &*it;
        }
        if (!payload->is_object()) {
            throw CloudError(errc::kInvalidArgument, "the payload must be a map");
        }
        // A remote player's writes count against the player's quota.
        std::optional<QuotaDocumentStore> counted;
        // Administrators and requests without a client address are not counted. Comparing
        // addresses tells the writer's documents from a reader's, which must not be swapped for a
        // wrapper around the writer's store.
        if (!caller.admin && !request.client.empty() && &documents == &documents_) {
            counted.emplace(documents_, storage_use_, quotas_.storage);
        }
        DocumentStore& store = counted ? static_cast<DocumentStore&>(*counted) : documents;
        CallContext context{caller.uid, caller.email, caller.admin,
                            store,      accounts,     request.client};
        nlohmann::json reply;
        store.RunAtomically([&] { reply = handler(context, *payload); });
        // A function that answers nothing gives an empty map. Any other answer that is not a map
        // throws, and on the writer that undoes what the function wrote, since Commit comes only
        // after this.
        if (reply.is_null()) {
            reply = nlohmann::json::object();
        }
        if (!reply.is_object()) {
            throw CloudError(errc::kInternal, "function " + name + " did not answer with a map");
        }
        return ResultReply(std::move(reply));
    };

    // Finding the caller only reads (unless a session's use is due to be noted): on a
    // reader, so a writer holds the lock only for the function itself.
    std::optional<Caller> caller;
    {
        // Back to the pool however the call ends (a refusal is an exception too).
        struct Lease {
            Backend& backend;
            std::unique_ptr<Reader> reader;
            ~Lease() { backend.GiveBack(std::move(reader)); }
        } lease{*this, TakeReader()};
        BackendStore& reader = *lease.reader->store;
        try {
            // Set before the function runs, so if the reader refuses only the function, the caller
            // need not be looked up again.
            caller = identify(reader.accounts());
            if (kind == CallKind::Reads) {
                return run(*caller, reader.documents(), reader.accounts());
            }
        } catch (const CloudError&) {
            // A refusal is a final answer, so it goes straight to Handle and the function is not
            // tried again on the writer.
            throw;
        } catch (const std::exception& e) {
            // It wrote after all (noted a session's use, filled a document): as a writer.
            if (!reader.RefusedAsReader(e)) {
                throw;
            }
        }
    }
    // The lease has ended by now, so a call that queues for the writer does not keep a reader from
    // others.
    std::lock_guard lock(mutex_);
    // Empty only when finding the caller was itself what the reader refused.
    if (!caller) {
        caller = identify(accounts_);
    }
    // Take the write lock first: a transaction that read before it wrote could find the
    // file changed under it, which SQLite answers with "locked" at once, not after a wait.
    // A transaction the database picked to lose against another server's (a deadlock, a
    // lock waited on too long) changed nothing: it runs again, a few times.
    for (int attempt = 1;; ++attempt) {
        store_->BeginWrite();
        try {
            WireReply reply = run(*caller, documents_, accounts_);
            store_->Commit();
            return reply;
        } catch (const CloudError&) {
            // A refusal undoes the transaction as well: whatever the function wrote before it
            // threw is gone.
            store_->Rollback();
            throw;
        } catch (const std::exception& e) {
            store_->Rollback();
            // Three attempts in all: a retryable failure of the first or second starts a new
            // transaction, while the third is passed on, as is any other error at once.
            if (attempt >= 3 || !store_->IsRetryable(e)) {
                throw;
            }
        }
    }
}

// The address is charged first, and a refusal there leaves the caller's allowance untouched. If
// the caller's own allowance is then used up, the use taken from the address stays counted. The
// prefixes keep these keys apart from each other and from those of new accounts in the same store.
void Backend::ChargeReport(const std::string& caller, const std::string& address) {
    // Enough for any game's reporting, not enough to fill a disk; fresh accounts from one
    // address share that address's allowance.
    if ((!address.empty() &&
         !allowances_->Take("report-address:" + address, quotas_.reports_per_address)) ||
        !allowances_->Take("report:" + caller, quotas_.reports_per_caller)) {
        throw CloudError(errc::kTooManyRequests, "too many analytics reports; try again later");
    }
}

// The check itself counts the use, so this belongs once before each account to be created.
// Requests without a client address are not limited.
void Backend::ChargeNewAccount(const WireRequest& request) {
    if (!request.client.empty() &&
        !allowances_->Take("new-account:" + request.client, quotas_.new_accounts_per_address)) {
        throw CloudError(errc::kTooManyRequests,
                         "too many new accounts from this address; try again later");
    }
}

// Checks a report in full before charging it and charges it before storing it, so a malformed
// report uses up no allowance and a refused one leaves no row. mutex_ is held throughout, as the
// accounts and the log belong to the writing store.
WireReply Backend::AnalyticsOperation(const std::string& op, const WireRequest& request) {
    constexpr std::size_t kMaxParamsBytes = 16 * 1024;
    constexpr std::size_t kMaxUserIdBytes = 256;
    const nlohmann::json& body = request.body;
    // Gives "" both for a missing key and for a value that is not a string, so the checks below
    // treat the two alike.
    auto text = [&](const char* key) {
        auto it = body.find(key);
        return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    std::lock_guard lock(mutex_);
    AnalyticsEntry entry;
    entry.session = Caller(request, errc::kUnauthenticated);
    if (entry.session.empty()) {
        if (analytics_key_.empty() || !SecretsEqual(text("key"), analytics_key_)) {
            throw CloudError(errc::kUnauthenticated, "sign in first to report analytics");
        }
    }
    entry.time_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        engine::Clock::Now().time_since_epoch())
                        .count();
    entry.user_id = text("userId");
    if (entry.user_id.size() > kMaxUserIdBytes) {
        throw CloudError(errc::kInvalidArgument, "the analytics user id is too long");
    }
    if (op == "event") {
        entry.kind = "event";
        entry.name = text("name");
        if (entry.name.empty() || entry.name.size() > 100) {
            throw CloudError(errc::kInvalidArgument, "an event needs a name of 1 to 100 bytes");
        }
        auto params = body.find("params");
        if (params != body.end() && !params->is_null() && !params->is_object()) {
            throw CloudError(errc::kInvalidArgument, "event parameters must be a map");
        }
        if (params != body.end() && params->is_object()) {
            // Dumped once: the same text is measured against the limit and then stored by Record.
            entry.params_text = DumpJson(*params);
        }
        if (entry.params_text.size() > kMaxParamsBytes) {
            throw CloudError(errc::kInvalidArgument, "the event parameters are too large");
        }
    } else if (op == "userId") {
        // The new id was already read from the body above, as for an event; the name stays empty.
        entry.kind = "user";
    } else {
        throw CloudError(errc::kNotFound, "no such analytics operation");
    }
    // Signed-in callers are charged by uid, others by "client:" and their address, so that many
    // reporters without a session behind one address share a single caller's allowance.
    ChargeReport(entry.session.empty() ? "client:" + request.client : entry.session,
                 request.client);
    analytics_.Record(entry);
    return ResultReply(nlohmann::json::object());
}

}  // namespace engine::cloud
