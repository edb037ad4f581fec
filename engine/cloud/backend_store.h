#pragma once
// The database under the backend, through one connection: its documents, accounts,
// analytics, known devices and storage use, the transaction of a call that writes, and the
// counts of sign-in limits and quotas. SQLite (one file: the game's
// embedded default and a one-process server) or PostgreSQL (one database that several
// server processes share).
#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/cloud/accounts.h"
#include "engine/cloud/allowances.h"
#include "engine/cloud/analytics_log.h"
#include "engine/cloud/attempt_limiter.h"
#include "engine/cloud/document_store.h"
#include "engine/cloud/known_devices.h"
#include "engine/cloud/sql_database.h"
#include "engine/cloud/storage_quota.h"

namespace engine::cloud {

class BackendStore {
  public:
    virtual ~BackendStore() = default;

    DocumentStore& documents() { return *documents_; }
    Accounts& accounts() { return *accounts_; }
    AnalyticsLog& analytics() { return *analytics_; }
    KnownDevices& known_devices() { return *known_devices_; }
    StorageUsage& storage_usage() { return *storage_usage_; }
    SqlDatabase& sql() { return *sql_; }

    // Counts for the backend's limits: in this process on SQLite (one process serves a
    // file), in the database on PostgreSQL (every process of the database counts together).
    // `name` keeps one limiter's keys apart from another's.
    virtual std::unique_ptr<AttemptLimiter> NewAttemptLimiter(const std::string& name,
                                                              AttemptLimiter::Rule rule) const = 0;
    virtual std::unique_ptr<Allowances> NewAllowances() const = 0;

    // The transaction of a call that writes. It takes the database's write lock first (on
    // SQLite), so a transaction that read before it wrote cannot find the data changed
    // under it.
    virtual void BeginWrite() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() noexcept = 0;
    // A connection to the same database that refuses to write (RefusedAsReader tells the
    // refusal apart), for calls that only read.
    virtual std::unique_ptr<BackendStore> OpenReader(
        std::chrono::milliseconds session_lifetime) const = 0;
    virtual bool RefusedAsReader(const std::exception& e) const = 0;
    // True when `e` is the database's choice of this transaction as the loser against
    // another's (a deadlock, a lock waited on too long): it changed nothing and may be run
    // again.
    virtual bool IsRetryable(const std::exception& e) const {
        (void)e;
        return false;
    }
    // What to call the database in messages: a file name, or a server's database (never a
    // password).
    virtual std::string Describe() const = 0;

  protected:
    // The parts go before the connection they use: derived classes, which own the
    // connection, call this in their destructor.
    void Close() {
        storage_usage_.reset();
        known_devices_.reset();
        analytics_.reset();
        accounts_.reset();
        documents_.reset();
        sql_.reset();
    }
    std::unique_ptr<SqlDatabase> sql_;
    std::unique_ptr<DocumentStore> documents_;
    std::unique_ptr<Accounts> accounts_;
    std::unique_ptr<AnalyticsLog> analytics_;
    std::unique_ptr<KnownDevices> known_devices_;
    std::unique_ptr<StorageUsage> storage_usage_;
    // Made once the others are: the parts over `sql_`.
    void MakeParts(PasswordCost cost) {
        accounts_ = std::make_unique<Accounts>(*sql_, cost);
        analytics_ = std::make_unique<AnalyticsLog>(*sql_);
        known_devices_ = std::make_unique<SqlKnownDevices>(*sql_);
        storage_usage_ = std::make_unique<SqlStorageUsage>(*sql_);
    }
};

// The file, made when missing, private to its owner. Throws when it cannot be used.
std::unique_ptr<BackendStore> OpenSqliteStore(const std::filesystem::path& path, PasswordCost cost);
// A PostgreSQL database by libpq connection string or postgresql:// URI; its schema is
// made or brought up to date. Throws when the server cannot be reached or refuses.
std::unique_ptr<BackendStore> OpenPostgresStore(const std::string& conninfo, PasswordCost cost);
// True for a connection string that names PostgreSQL rather than a file.
bool IsPostgresAddress(const std::string& database);

}  // namespace engine::cloud
