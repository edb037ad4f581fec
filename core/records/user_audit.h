#pragma once
// The player's activity over one run of the game: sign-ins and time in the game (the base
// of the activity records), and the run's action codes ("UserActionLog", one document per
// run, written when the run ends).
#include "core/db/database_ids.h"

#include <boost/describe.hpp>

#include <string>

struct UserAudit : DataBaseIDs {
    int LoginCount = 0;
    // Seconds.
    float TotalLogonTime = 0;
    std::string LogKey;

    // This run's figures, plus the player's totals when the player's data is loaded:
    // LoginCount 1 + total sign-ins, TotalLogonTime the seconds since App::LoginTime + the
    // total, Created now, LogKey the game-log key.
    void Setup();
};
BOOST_DESCRIBE_STRUCT(UserAudit, (DataBaseIDs), (LoginCount, TotalLogonTime, LogKey))

struct UserActionLog : UserAudit {
    // The run's action codes, copied from Log when saved.
    std::string ActionLog;

    // The run's two-character action codes, oldest first, no separator ("0G" a level
    // started, "0V" the video-grid game started, "5C" a level completed, a button's code).
    static inline std::string Log;

    // Appends the code, except a game action while the settings leave game actions out.
    static void Add(const std::string& code, bool GameAction);
    static void Clear() { Log.clear(); }

    // Setup, copy of Log; a new "UserActionLog" document when action logs are on, the
    // database is connected and there was an action; then Log is emptied in every case.
    void SaveToGS();
};
BOOST_DESCRIBE_STRUCT(UserActionLog, (UserAudit), (ActionLog))
