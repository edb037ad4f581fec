#pragma once
// SqlDatabase over a SQLite connection (SQLiteCpp), keeping each statement prepared.
#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>
#include <unordered_map>

#include "engine/cloud/sql_database.h"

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
    std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> statements_;
};

}  // namespace engine::cloud
