#include "engine/cloud/analytics_log.h"

#include "engine/cloud/wire.h"

namespace engine::cloud {

AnalyticsLog::AnalyticsLog(SQLite::Database& db) : db_(db) {
    db_.exec(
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
    auto q_use = statements_.Get(
        "INSERT INTO analytics (time_ms, kind, session_uid, user_id, name, params)"
        " VALUES (?, ?, ?, ?, ?, ?)");
    SQLite::Statement& q = *q_use;
    q.bind(1, e.time_ms);
    q.bind(2, e.kind);
    q.bind(3, e.session);
    q.bind(4, e.user_id);
    q.bind(5, e.name);
    if (!e.params_text.empty()) {
        q.bind(6, e.params_text);
    } else {
        q.bind(6, DumpJson(e.params.is_object() ? e.params : nlohmann::json::object()));
    }
    q.exec();
}

std::vector<AnalyticsEntry> AnalyticsLog::Entries(std::size_t limit) {
    auto q_use = statements_.Get(
        "SELECT seq, time_ms, kind, session_uid, user_id, name, params"
        " FROM analytics ORDER BY seq LIMIT ?");
    SQLite::Statement& q = *q_use;
    q.bind(1, limit == 0 ? std::int64_t{-1} : static_cast<std::int64_t>(limit));
    std::vector<AnalyticsEntry> out;
    while (q.executeStep()) {
        AnalyticsEntry e;
        e.seq = q.getColumn(0).getInt64();
        e.time_ms = q.getColumn(1).getInt64();
        e.kind = q.getColumn(2).getString();
        e.session = q.getColumn(3).getString();
        e.user_id = q.getColumn(4).getString();
        e.name = q.getColumn(5).getString();
        e.params = ParseJson(q.getColumn(6).getString(), kMaxStoredJsonDepth)
                       .value_or(nlohmann::json::object());
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace engine::cloud
