#pragma once
// The database under the backend, through one connection: its documents, accounts and
// analytics, and the transaction of a call that writes. SQLite (one file: the game's
// embedded default and a one-process server) or PostgreSQL (one database that several
// server processes share).
#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/cloud/accounts.h"
#include "engine/cloud/analytics_log.h"
#include "engine/cloud/document_store.h"
#include "engine/cloud/sql_database.h"

namespace engine::cloud {

class BackendStore {
  public:
    virtual ~BackendStore() = default;

    DocumentStore& documents() { return *documents_; }
    Accounts& accounts() { return *accounts_; }
    AnalyticsLog& analytics() { return *analytics_; }
    SqlDatabase& sql() { return *sql_; }

    // The transaction of a call that writes. It takes the database's write lock first (on
    // SQLite), so a transaction that read before it wrote cannot find the data changed
    // under it.
    virtual void BeginWrite() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() noexcept = 0;
    // A connection to the same database that refuses to write (RefusedAsReader tells the
    // refusal apart), for calls that only read.
    virtual std::unique_ptr<BackendStore> OpenReader(std::chrono::milliseconds session_lifetime)
        const = 0;
    virtual bool RefusedAsReader(const std::exception& e) const = 0;
    // What to call the database in messages: a file name, or a server's database (never a
    // password).
    virtual std::string Describe() const = 0;

  protected:
    // The parts go before the connection they use: derived classes, which own the
    // connection, call this in their destructor.
    void Close() {
        analytics_.reset();
        accounts_.reset();
        documents_.reset();
        sql_.reset();
    }
    std::unique_ptr<SqlDatabase> sql_;
    std::unique_ptr<DocumentStore> documents_;
    std::unique_ptr<Accounts> accounts_;
    std::unique_ptr<AnalyticsLog> analytics_;
};

// The file, made when missing, private to its owner. Throws when it cannot be used.
std::unique_ptr<BackendStore> OpenSqliteStore(const std::filesystem::path& path,
                                              PasswordCost cost);
// A PostgreSQL database by libpq connection string or postgresql:// URI; its schema is
// made or brought up to date. Throws when the server cannot be reached or refuses.
std::unique_ptr<BackendStore> OpenPostgresStore(const std::string& conninfo, PasswordCost cost);
// True for a connection string that names PostgreSQL rather than a file.
bool IsPostgresAddress(const std::string& database);

}  // namespace engine::cloud
