#pragma once
// One named timing of the game's start-up and sign-in ("GAMESTART", "SETUP",
// "WAITCONNECT", ...): a new "RecordTimeSpan" document when saved, if the settings list
// its code. Timings are kept by RTSManager, so a code measures from its first mention.
#include "core/db/database_ids.h"
#include "engine/core/clock.h"

#include <boost/describe.hpp>

#include <string>

struct RecordTimeSpan : DataBaseIDs {
    std::string Code;
    // Seconds; 0 until stopped or saved.
    float TimeSecs = 0;
    // The game-log key when saved.
    std::string GameLog;

    // Started now (for reading stored ones).
    RecordTimeSpan();
    // Started now; a TimeSecs other than 0 is a measured value and is saved at once.
    RecordTimeSpan(std::string Code, float TimeSecs);

    // Seconds from the start to now.
    float CurrentTimeSecs() const;
    void Stop() { TimeSecs = CurrentTimeSecs(); }
    // Takes the running time when not stopped, stamps the game-log key, and writes when the
    // settings allow timings and RTSManager lists the code.
    void Save();

  private:
    // Not written.
    engine::Clock::time_point StartDateTime;
};
BOOST_DESCRIBE_STRUCT(RecordTimeSpan, (DataBaseIDs), (Code, TimeSecs, GameLog))
