#include "engine/cloud/known_devices.h"

#include <chrono>

#include "engine/cloud/secrets.h"
#include "engine/core/clock.h"

namespace engine::cloud {
namespace {

constexpr std::int64_t kLifetimeMs = 365LL * 24 * 3600 * 1000;
// An account's devices beyond these, the longest unused first, are forgotten.
constexpr int kDevicesPerAccount = 20;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               engine::Clock::Now().time_since_epoch())
        .count();
}

}  // namespace

SqliteKnownDevices::SqliteKnownDevices(SQLite::Database& db) : db_(db) {
    db_.exec(
        "CREATE TABLE IF NOT EXISTS known_devices ("
        " digest TEXT PRIMARY KEY,"
        " uid TEXT NOT NULL,"
        " issued_ms INTEGER NOT NULL)");
    db_.exec("CREATE INDEX IF NOT EXISTS known_devices_uid ON known_devices (uid, issued_ms)");
}

bool SqliteKnownDevices::Knows(const std::string& uid, const std::string& token) {
    if (token.empty() || uid.empty()) {
        return false;
    }
    SQLite::Statement q(db_,
                        "SELECT 1 FROM known_devices WHERE digest = ? AND uid = ? AND "
                        "issued_ms > ?");
    q.bind(1, TokenDigest(token));
    q.bind(2, uid);
    q.bind(3, static_cast<std::int64_t>(NowMs() - kLifetimeMs));
    return q.executeStep();
}

std::string SqliteKnownDevices::Issue(const std::string& uid, const std::string& old_token) {
    if (!old_token.empty()) {
        SQLite::Statement drop(db_, "DELETE FROM known_devices WHERE digest = ? AND uid = ?");
        drop.bind(1, TokenDigest(old_token));
        drop.bind(2, uid);
        drop.exec();
    }
    const std::string token = NewSessionToken();
    SQLite::Statement add(db_,
                          "INSERT OR REPLACE INTO known_devices (digest, uid, issued_ms)"
                          " VALUES (?, ?, ?)");
    add.bind(1, TokenDigest(token));
    add.bind(2, uid);
    add.bind(3, static_cast<std::int64_t>(NowMs()));
    add.exec();
    SQLite::Statement trim(db_,
                           "DELETE FROM known_devices WHERE uid = ? AND digest NOT IN"
                           " (SELECT digest FROM known_devices WHERE uid = ?"
                           "  ORDER BY issued_ms DESC LIMIT ?)");
    trim.bind(1, uid);
    trim.bind(2, uid);
    trim.bind(3, kDevicesPerAccount);
    trim.exec();
    return token;
}

}  // namespace engine::cloud
