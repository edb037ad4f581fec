/*
 * Stores one row per device token, keyed by the token's digest and bound to a uid. Knows only
 * reads, filtering by age, so an expired row stays until Issue replaces or trims it. The plain
 * token leaves here once, as Issue's return value.
 */
#include "engine/cloud/known_devices.h"

#include <chrono>

#include "engine/cloud/secrets.h"
#include "engine/core/clock.h"

namespace engine::cloud {
namespace {

// The LL matters: the product, 31,536,000,000, does not fit in 32 bits.
constexpr std::int64_t kLifetimeMs = 365LL * 24 * 3600 * 1000;
// An account's devices beyond these, the longest unused first, are forgotten.
constexpr int kDevicesPerAccount = 20;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               engine::Clock::Now().time_since_epoch())
        .count();
}

}  // namespace

SqlKnownDevices::SqlKnownDevices(SqlDatabase& db) : db_(db) {
    if (db_.dialect() != SqlDatabase::Dialect::Sqlite) {
        return;
    }
    db_.Exec(
        "CREATE TABLE IF NOT EXISTS known_devices ("
        " digest TEXT PRIMARY KEY,"
        " uid TEXT NOT NULL,"
        " issued_ms INTEGER NOT NULL)");
    db_.Exec("CREATE INDEX IF NOT EXISTS known_devices_uid ON known_devices (uid, issued_ms)");
}

bool SqlKnownDevices::Knows(const std::string& uid, const std::string& token) {
    if (token.empty() || uid.empty()) {
        return false;
    }
    return !db_.Run("SELECT 1 FROM known_devices WHERE digest = ? AND uid = ? AND issued_ms > ?",
                    {TokenDigest(token), uid, NowMs() - kLifetimeMs})
                .empty();
}

std::string SqlKnownDevices::Issue(const std::string& uid, const std::string& old_token) {
    // The uid condition keeps a token that belongs to another account from being deleted here.
    if (!old_token.empty()) {
        db_.Run("DELETE FROM known_devices WHERE digest = ? AND uid = ?",
                {TokenDigest(old_token), uid});
    }
    const std::string token = NewSessionToken();
    db_.Run(
        "INSERT INTO known_devices (digest, uid, issued_ms) VALUES (?, ?, ?)"
        " ON CONFLICT (digest) DO UPDATE SET uid = excluded.uid, issued_ms = excluded.issued_ms",
        {TokenDigest(token), uid, NowMs()});
    // Runs after the insert so the new row counts towards the limit: an account with 20 devices
    // briefly has 21, and the one with the smallest issued_ms goes.
    db_.Run(
        "DELETE FROM known_devices WHERE uid = ? AND digest NOT IN"
        " (SELECT digest FROM known_devices WHERE uid = ? ORDER BY issued_ms DESC LIMIT ?)",
        {uid, uid, std::int64_t{kDevicesPerAccount}});
    return token;
}

}  // namespace engine::cloud
