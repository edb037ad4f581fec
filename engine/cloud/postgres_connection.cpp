#include "engine/cloud/postgres_connection.h"

#include <libpq-fe.h>

#include <charconv>

namespace engine::cloud {
namespace {

// Every session's settings. A lock held by a stuck or vanished peer must not stall every
// writer for hours: waits for a lock end after 10 s (the call fails and may be tried
// again), and a transaction left idle is ended by the server after 30 s.
constexpr const char* kSessionSettings =
    "SET client_encoding = 'UTF8'; SET lock_timeout = '10s';"
    " SET idle_in_transaction_session_timeout = '30s'";

std::string Trimmed(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

// Throws unless `result` is a success; frees it when it throws.
pg_result* Checked(pg_conn* conn, pg_result* result) {
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        return result;
    }
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string sqlstate = state ? state : "";
    // The primary message only: the detail of a unique key's refusal quotes the key (an
    // e-mail address), which has no place in the server's log.
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string message = Trimmed(primary ? primary : PQerrorMessage(conn));
    if (message.empty()) {
        message = Trimmed(PQerrorMessage(conn));
    }
    PQclear(result);
    throw PostgresError(std::move(sqlstate), "database: " + message);
}

}  // namespace

PostgresRows::PostgresRows(pg_result* result) : result_(result) {}
PostgresRows::~PostgresRows() {
    PQclear(result_);
}
PostgresRows::PostgresRows(PostgresRows&& other) noexcept : result_(other.result_) {
    other.result_ = nullptr;
}
int PostgresRows::size() const {
    return result_ ? PQntuples(result_) : 0;
}
int PostgresRows::columns() const {
    return result_ ? PQnfields(result_) : 0;
}
bool PostgresRows::IsNull(int row, int column) const {
    return PQgetisnull(result_, row, column) != 0;
}
std::string PostgresRows::Text(int row, int column) const {
    return std::string(PQgetvalue(result_, row, column),
                       static_cast<std::size_t>(PQgetlength(result_, row, column)));
}
std::int64_t PostgresRows::Int64(int row, int column) const {
    const char* text = PQgetvalue(result_, row, column);
    std::int64_t value = 0;
    std::from_chars(text, text + PQgetlength(result_, row, column), value);
    return value;
}
std::int64_t PostgresRows::Affected() const {
    const char* text = result_ ? PQcmdTuples(result_) : "";
    std::int64_t value = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return value;
}

namespace {

// libpq's own message for a string it cannot read quotes the string, password and all.
const std::string& Readable(const std::string& conninfo) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
    PQfreemem(error);
    if (!options) {
        throw PostgresError("", "the PostgreSQL address is not a valid connection string");
    }
    PQconninfoFree(options);
    return conninfo;
}

}  // namespace

// The address as given, with TCP keepalives, so a peer that vanished is noticed in
// minutes rather than the system's two hours, and a bound on each attempt to connect.
static pg_conn* Connect(const std::string& conninfo) {
    const char* const keys[] = {"dbname",
                                "keepalives",
                                "keepalives_idle",
                                "keepalives_interval",
                                "keepalives_count",
                                "connect_timeout",
                                nullptr};
    const char* const values[] = {Readable(conninfo).c_str(), "1", "30", "10", "3", "10", nullptr};
    return PQconnectdbParams(keys, values, /*expand_dbname=*/1);
}

PostgresConnection::PostgresConnection(const std::string& conninfo) : conn_(Connect(conninfo)) {
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        std::string message = conn_ ? Trimmed(PQerrorMessage(conn_)) : "out of memory";
        PQfinish(conn_);
        conn_ = nullptr;
        throw PostgresError("", "cannot connect to the database: " + message);
    }
    // Notices (for example "relation already exists, skipping") are not errors.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    Exec(kSessionSettings);
}

PostgresConnection::~PostgresConnection() {
    PQfinish(conn_);
}

std::string PostgresConnection::Describe() const {
    return std::string(PQdb(conn_)) + " on " + PQhost(conn_) + ":" + PQport(conn_);
}

void PostgresConnection::SetOnConnect(const std::string& sql) {
    Exec(sql);
    on_connect_.push_back(sql);
}

void PostgresConnection::ReconnectIfBroken() {
    if (depth_ > 0 || PQstatus(conn_) == CONNECTION_OK) {
        return;
    }
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK) {
        throw PostgresError("", "database: the connection is lost and cannot be made again: " +
                                    Trimmed(PQerrorMessage(conn_)));
    }
    prepared_.clear();  // the new server session knows none of them
    PQclear(Checked(conn_, PQexec(conn_, kSessionSettings)));
    for (const std::string& sql : on_connect_) {
        PQclear(Checked(conn_, PQexec(conn_, sql.c_str())));
    }
}

template <typename F>
auto PostgresConnection::Retried(F&& run) {
    ReconnectIfBroken();
    if (depth_ > 0) {
        return run();
    }
    try {
        return run();
    } catch (const PostgresError&) {
        if (PQstatus(conn_) == CONNECTION_OK) {
            throw;
        }
    }
    ReconnectIfBroken();
    return run();
}

PostgresRows PostgresConnection::Query(const std::string& sql,
                                       const std::vector<PostgresParam>& params) {
    return Retried([&] { return Run(sql, params); });
}

PostgresRows PostgresConnection::Run(const std::string& sql,
                                     const std::vector<PostgresParam>& params) {
    auto it = prepared_.find(sql);
    if (it == prepared_.end()) {
        const std::string name = "s" + std::to_string(prepared_.size());
        PQclear(Checked(conn_, PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr)));
        it = prepared_.emplace(sql, name).first;
    }
    std::vector<const char*> values;
    std::vector<int> lengths;
    values.reserve(params.size());
    lengths.reserve(params.size());
    for (const PostgresParam& p : params) {
        values.push_back(p ? p->c_str() : nullptr);
        lengths.push_back(p ? static_cast<int>(p->size()) : 0);
    }
    return PostgresRows(
        Checked(conn_, PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(params.size()),
                                      values.data(), lengths.data(), nullptr, 0)));
}

void PostgresConnection::Exec(const std::string& sql) {
    Retried([&] { PQclear(Checked(conn_, PQexec(conn_, sql.c_str()))); });
}

void PostgresConnection::Begin() {
    // The savepoint names are ours, never from outside.
    Exec(depth_ == 0 ? std::string("BEGIN") : "SAVEPOINT sp" + std::to_string(depth_));
    ++depth_;
}

void PostgresConnection::Commit() {
    // The level stays open when the statement fails: the caller then rolls it back.
    Exec(depth_ == 1 ? std::string("COMMIT") : "RELEASE SAVEPOINT sp" + std::to_string(depth_ - 1));
    --depth_;
}

void PostgresConnection::Rollback() {
    if (depth_ == 0) {
        return;
    }
    --depth_;
    try {
        Exec(depth_ == 0 ? std::string("ROLLBACK")
                         : "ROLLBACK TO SAVEPOINT sp" + std::to_string(depth_) +
                               "; RELEASE SAVEPOINT sp" + std::to_string(depth_));
    } catch (const PostgresError&) {
        // A broken connection ends its transaction itself.
    }
}

}  // namespace engine::cloud
