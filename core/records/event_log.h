#pragma once
// One event of the running game (game and level start and end, stream tests, uploads,
// account linking): a new document per event in "EventLog". Only written while the player
// is signed in to the database.
#include "core/db/database_ids.h"

#include <boost/describe.hpp>

#include <string>

struct EventLog : DataBaseIDs {
    std::string EventTime;
    // "Game" / "Level" with "Start" / "End", "RecordTestStreamSucceed", ...
    std::string EventName;
    std::string EventType;
    std::string LogKey;
    std::string EventDesc;
    // The application's build version.
    std::string ZRVersion;

    EventLog() = default;
    // Fills the record now; saves it at once when AndSave.
    EventLog(std::string EventName, std::string EventType, std::string LogKey,
             std::string EventDesc, bool AndSave = true);

    // A new "EventLog" document when event logs are on and the database is connected.
    void SaveToGS() const;
};
BOOST_DESCRIBE_STRUCT(EventLog, (DataBaseIDs),
                      (EventTime, EventName, EventType, LogKey, EventDesc, ZRVersion))
