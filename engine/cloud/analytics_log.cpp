/*
 * Stores analytics reports as rows of one table and reads them back in the order of seq.
 * Parameters are kept as JSON text: Record writes the text, and Entries parses it into params
 * while leaving params_text empty.
 */
#include "engine/cloud/analytics_log.h"

#include "engine/cloud/wire.h"

namespace engine::cloud {

AnalyticsLog::AnalyticsLog(SqlDatabase& db) : db_(db) {
    if (db_.dialect() != SqlDatabase::Dialect::Sqlite) {
        return;
    }
    db_.Exec(
        "CREATE TABLE IF NOT EXISTS analytics ("
        " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
        " time_ms INTEGER NOT NULL,"
        " kind TEXT NOT NULL,"
        " session_uid TEXT NOT NULL,"
        " user_id TEXT NOT NULL,"
        " name TEXT NOT NULL,"
        " params TEXT NOT NULL)");
}

void AnalyticsLog::Record(const AnalyticsEntry& e) {
    // A params_text that is not empty wins over params. Otherwise params is dumped, and anything
    // but an object, such as the default null, is stored as an empty object.
    db_.Run(
        "INSERT INTO analytics (time_ms, kind, session_uid, user_id, name, params)"
        " VALUES (?, ?, ?, ?, ?, ?)",
        {e.time_ms, e.kind, e.session, e.user_id, e.name,
         !e.params_text.empty()
             ? e.params_text
             : DumpJson(e.params.is_object() ? e.params : nlohmann::json::object())});
}

std::vector<AnalyticsEntry> AnalyticsLog::Entries(std::size_t limit) {
    // All: a limit no table reaches (SQLite reads -1 as none, PostgreSQL refuses it).
    const std::int64_t most = limit == 0 ? std::int64_t{1} << 62 : static_cast<std::int64_t>(limit);
    SqlRows q = db_.Run(
        "SELECT seq, time_ms, kind, session_uid, user_id, name, params"
        " FROM analytics ORDER BY seq LIMIT ?",
        {most});
    std::vector<AnalyticsEntry> out;
    for (int r = 0; r < q.size(); ++r) {
        AnalyticsEntry e;
        e.seq = q.Int64(r, 0);
        e.time_ms = q.Int64(r, 1);
        e.kind = q.Text(r, 2);
        e.session = q.Text(r, 3);
        e.user_id = q.Text(r, 4);
        e.name = q.Text(r, 5);
        // Text that ParseJson rejects gives an empty object, so one bad row does not spoil the
        // rest of the read.
        e.params = ParseJson(q.Text(r, 6), kMaxStoredJsonDepth).value_or(nlohmann::json::object());
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace engine::cloud
