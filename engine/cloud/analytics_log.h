#pragma once
// The backend's record of analytics: every event and every change of the analytics user id
// that a client reports, one row each in the backend's database, so tests and the data
// tools can read what the game reported. Server side; the game reports through
// engine::cloud::Analytics.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/cloud/sql_database.h"

namespace engine::cloud {

struct AnalyticsEntry {
    std::int64_t seq = 0;
    std::int64_t time_ms = 0;
    std::string kind;       // "event" or "user" (the analytics user id was set)
    std::string session;    // uid of the signed-in caller, "" when none
    std::string user_id;    // the analytics user id the client had set
    std::string name;       // the event's name ("" for kind "user")
    nlohmann::json params;  // the event's parameters (an object), as read back
    // When recording: the parameters as JSON text ("" for none), so a report's tree is
    // never copied.
    std::string params_text;
};

class AnalyticsLog {
  public:
    // On SQLite, creates the table when missing (PostgreSQL's schema is versioned apart).
    explicit AnalyticsLog(SqlDatabase& db);

    void Record(const AnalyticsEntry& entry);
    // In the order recorded; all of them when `limit` is 0.
    std::vector<AnalyticsEntry> Entries(std::size_t limit = 0);

  private:
    SqlDatabase& db_;
};

}  // namespace engine::cloud
