/*
 * Lets code written against SqlDatabase work on a borrowed PostgreSQL connection; plain statements
 * and transactions pass straight through, while Run translates first.
 */
#pragma once
// SqlDatabase over a PostgreSQL connection: "?" becomes $1, $2, ... (once per statement).
#include <unordered_map>

#include "engine/cloud/postgres_connection.h"
#include "engine/cloud/sql_database.h"

namespace engine::cloud {

class PostgresSql : public SqlDatabase {
  public:
    explicit PostgresSql(PostgresConnection& db) : db_(db) {}

    Dialect dialect() const override { return Dialect::Postgres; }
    SqlRows Run(const std::string& sql, const std::vector<SqlValue>& params = {}) override;
    void Exec(const std::string& sql) override { db_.Exec(sql); }
    void Atomically(const std::function<void()>& work) override { db_.Transaction(work); }
    bool IsUniqueViolation(const std::exception& e) const override {
        const auto* pg = dynamic_cast<const PostgresError*>(&e);
        // 23505 is PostgreSQL's code for unique_violation; an exception of another type gives
        // false.
        return pg && pg->sqlstate() == "23505";
    }

    PostgresConnection& connection() { return db_; }

  private:
    // Not owned: the connection must outlive this object.
    PostgresConnection& db_;
    // Entries are never removed, so values belong in parameters: building them into the text would
    // add an entry for each value.
    std::unordered_map<std::string, std::string> numbered_;  // "?" text -> "$n" text
};

// The statement with its "?" (outside quotes) numbered $1, $2, ...
std::string NumberedParameters(const std::string& sql);

}  // namespace engine::cloud
