// The backend's store on a PostgreSQL database that several server processes share.
#include "engine/cloud/backend_store.h"
#include "engine/cloud/postgres_connection.h"
#include "engine/cloud/postgres_document_store.h"
#include "engine/cloud/postgres_limits.h"
#include "engine/cloud/postgres_schema.h"
#include "engine/cloud/postgres_sql.h"

namespace engine::cloud {
namespace {

class PostgresStore : public BackendStore {
  public:
    PostgresStore(std::string conninfo, PasswordCost cost, bool reader)
        : conninfo_(std::move(conninfo)), db_(conninfo_) {
        if (reader) {
            // A reader that tries to write fails at once and is run again as a writer.
            db_.SetOnConnect("SET default_transaction_read_only = on");
        } else {
            MigratePostgresSchema(db_);
        }
        sql_ = std::make_unique<PostgresSql>(db_);
        documents_ = std::make_unique<PostgresDocumentStore>(db_);
        MakeParts(cost);
    }
    ~PostgresStore() override { Close(); }

    // Another process may write between this call's reads and writes: documents lock
    // their keys as they are read (PostgresDocumentStore), accounts rely on the tables'
    // unique keys.
    void BeginWrite() override { db_.Begin(); }
    void Commit() override { db_.Commit(); }
    void Rollback() noexcept override { db_.Rollback(); }
    std::unique_ptr<BackendStore> OpenReader(
        std::chrono::milliseconds session_lifetime) const override {
        auto reader = std::make_unique<PostgresStore>(conninfo_, PasswordCost::Minimum, true);
        reader->accounts().SetSessionLifetime(session_lifetime);
        return reader;
    }
    bool IsRetryable(const std::exception& e) const override {
        const auto* pg = dynamic_cast<const PostgresError*>(&e);
        return pg && (pg->Retryable() || pg->sqlstate() == "55P03");  // lock_not_available
    }
    bool RefusedAsReader(const std::exception& e) const override {
        const auto* pg = dynamic_cast<const PostgresError*>(&e);
        return pg && pg->sqlstate() == "25006";  // read_only_sql_transaction
    }
    std::string Describe() const override { return "PostgreSQL " + db_.Describe(); }
    std::unique_ptr<AttemptLimiter> NewAttemptLimiter(const std::string& name,
                                                      AttemptLimiter::Rule rule) const override {
        return PostgresAttemptLimiter(conninfo_, name, rule);
    }
    std::unique_ptr<Allowances> NewAllowances() const override {
        return PostgresAllowances(conninfo_);
    }

  private:
    std::string conninfo_;
    PostgresConnection db_;
};

}  // namespace

std::unique_ptr<BackendStore> OpenPostgresStore(const std::string& conninfo, PasswordCost cost) {
    return std::make_unique<PostgresStore>(conninfo, cost, false);
}

bool IsPostgresAddress(const std::string& database) {
    return database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0;
}

}  // namespace engine::cloud
