#pragma once
// One connection to the backend's relational database, SQLite or PostgreSQL, for the code
// that keeps accounts, sessions, analytics and sign-in limits: the same statements run on
// both (written with "?" for each parameter), so that code is written once. Values always
// travel as parameters, never in the SQL text. Statements are prepared once per connection.
// Errors are the database library's exceptions (SQLite::Exception, PostgresError), which
// the backend's dispatch turns into error replies.
//
// Not thread-safe: one thread uses a connection at a time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine::cloud {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

// The rows of one statement, read out whole.
class SqlRows {
  public:
    int size() const { return static_cast<int>(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    bool IsNull(int row, int column) const { return !Cell(row, column); }
    std::string Text(int row, int column) const { return Cell(row, column).value_or(""); }
    std::int64_t Int64(int row, int column) const;
    // Rows changed by an INSERT, UPDATE or DELETE.
    std::int64_t affected() const { return affected_; }

    void AddRow(std::vector<std::optional<std::string>> row) { rows_.push_back(std::move(row)); }
    void SetAffected(std::int64_t n) { affected_ = n; }

  private:
    const std::optional<std::string>& Cell(int row, int column) const {
        return rows_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
    }
    std::vector<std::vector<std::optional<std::string>>> rows_;
    std::int64_t affected_ = 0;
};

class SqlDatabase {
  public:
    enum class Dialect { Sqlite, Postgres };
    virtual ~SqlDatabase() = default;

    virtual Dialect dialect() const = 0;
    // One statement, "?" for each parameter.
    virtual SqlRows Run(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
    // Statements without parameters or rows (DDL), several separated by ";".
    virtual void Exec(const std::string& sql) = 0;
    // Runs `work` with all its changes or none (it rethrows); nests.
    virtual void Atomically(const std::function<void()>& work) = 0;
    // True when `e` is this database's refusal of a second row with the same unique key
    // (another server process got there first).
    virtual bool IsUniqueViolation(const std::exception& e) const = 0;
};

}  // namespace engine::cloud
