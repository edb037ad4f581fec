/*
 * Adapts a borrowed SQLite connection, which must outlive it, to the general SQL interface; Run
 * goes through the statement cache, Exec straight to the connection.
 */
#pragma once
// SqlDatabase over a SQLite connection (SQLiteCpp), keeping each statement prepared.
#include <SQLiteCpp/SQLiteCpp.h>

#include "engine/cloud/sql_database.h"
#include "engine/cloud/statement_cache.h"

namespace engine::cloud {

class SqliteSql : public SqlDatabase {
  public:
    explicit SqliteSql(SQLite::Database& db) : db_(db) {}

    Dialect dialect() const override { return Dialect::Sqlite; }
    SqlRows Run(const std::string& sql, const std::vector<SqlValue>& params = {}) override;
    void Exec(const std::string& sql) override { db_.exec(sql); }
    void Atomically(const std::function<void()>& work) override;
    bool IsUniqueViolation(const std::exception& e) const override;

  private:
    SQLite::Database& db_;
    // Stays below db_: members initialise in declaration order, and this one reads db_.
    StatementCache statements_{db_};
};

}  // namespace engine::cloud
