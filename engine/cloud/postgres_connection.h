#pragma once
// One connection to a PostgreSQL server, through libpq. Statements are prepared once per
// connection and reused (a server process keeps its connections), and every value travels
// as a parameter, never inside the SQL text. Failures throw PostgresError with the server's
// SQLSTATE, which the backend's dispatch turns into an error reply like any other.
//
// Not thread-safe: one thread uses a connection at a time.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

namespace engine::cloud {

class PostgresError : public std::runtime_error {
  public:
    PostgresError(std::string sqlstate, const std::string& message)
        : std::runtime_error(message), sqlstate_(std::move(sqlstate)) {}
    // "" when the failure is the connection's rather than a statement's.
    const std::string& sqlstate() const { return sqlstate_; }
    // Two transactions that must not both win: the loser may simply try again.
    bool Retryable() const { return sqlstate_ == "40001" || sqlstate_ == "40P01"; }

  private:
    std::string sqlstate_;
};

// The rows of one statement, as text (libpq's text format).
class PostgresRows {
  public:
    explicit PostgresRows(pg_result* result);
    ~PostgresRows();
    PostgresRows(PostgresRows&& other) noexcept;
    PostgresRows& operator=(PostgresRows&&) = delete;
    PostgresRows(const PostgresRows&) = delete;

    int size() const;
    int columns() const;
    bool empty() const { return size() == 0; }
    bool IsNull(int row, int column) const;
    std::string Text(int row, int column) const;
    std::int64_t Int64(int row, int column) const;
    // Rows changed by an INSERT, UPDATE or DELETE.
    std::int64_t Affected() const;

  private:
    pg_result* result_;
};

using PostgresParam = std::optional<std::string>;  // nullopt is SQL NULL

class PostgresConnection {
  public:
    // `conninfo` is libpq's ("host=127.0.0.1 port=5432 dbname=zarvo" or a postgresql:// URI);
    // what it leaves out comes from the PG* environment, as for psql. Throws PostgresError
    // when the server cannot be reached or refuses the login, or when `conninfo` cannot be
    // read (the message never holds the password). A connection found lost is made anew.
    explicit PostgresConnection(const std::string& conninfo);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // A statement with $1, $2, ... for its parameters, prepared on first use.
    PostgresRows Query(const std::string& sql, const std::vector<PostgresParam>& params = {});
    // Statements without parameters or rows (BEGIN, DDL, several separated by ";").
    void Exec(const std::string& sql);
    // A session setting, run now and again whenever the connection is made anew.
    void SetOnConnect(const std::string& sql);

    // Transactions nest: the outermost is a transaction, the inner ones savepoints.
    // `work` runs with all its changes or none; it is retried (from the outermost level,
    // a few times) when the server picked it to lose a serialisation conflict or deadlock.
    template <typename F>
    void Transaction(F&& work);
    // The same levels by hand, for a transaction that spans several calls of others.
    void Begin();
    void Commit();
    void Rollback();  // never throws
    int depth() const { return depth_; }
    // "NAME on HOST:PORT", for messages (never the password).
    std::string Describe() const;

  private:
    // A connection the server dropped (it restarted, say) is made anew, and a statement
    // outside a transaction that met the break runs once more on the new one (a BEGIN, a
    // read, or a write that changes nothing when repeated: the only kinds run outside a
    // transaction here). Inside a transaction the break ends the transaction, which fails.
    template <typename F>
    auto Retried(F&& run);
    void ReconnectIfBroken();
    PostgresRows Run(const std::string& sql, const std::vector<PostgresParam>& params);

    pg_conn* conn_ = nullptr;
    std::vector<std::string> on_connect_;
    std::unordered_map<std::string, std::string> prepared_;  // SQL text -> statement name
    int depth_ = 0;
};

template <typename F>
void PostgresConnection::Transaction(F&& work) {
    for (int attempt = 0;; ++attempt) {
        const bool outermost = depth_ == 0;
        Begin();
        try {
            work();
            Commit();
        } catch (const PostgresError& e) {
            Rollback();
            if (outermost && e.Retryable() && attempt < 4) {
                continue;
            }
            throw;
        } catch (...) {
            Rollback();
            throw;
        }
        return;
    }
}

}  // namespace engine::cloud
