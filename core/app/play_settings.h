#pragma once
// How one level is played: game type and value, one or two players, the tap penalty, the
// levels that follow in the same scene and the leaderboard code.
#include <boost/describe.hpp>

#include <string>
#include <vector>

struct PlaySettings {
    int GameTypeVal = 0;
    int GameType = 0;  // 0 normal, 1 timed, 2 find-count
    bool TwoPlayer = false;
    bool TapPen = true;
    int TapPenCount = 5;
    float TapPenSecs = 3;
    int TapPenWait = 2;
    std::string LeaderBoardCode;
    std::vector<std::string> NextLevelCodeList;

    // The defaults; with UseDefault, the play fields are then copied from the settings'
    // DefaultPlaySettings (never the next levels or the leaderboard code).
    explicit PlaySettings(bool UseDefault = false);

    // Takes the first code off NextLevelCodeList; "" when there is none.
    std::string GetNextLevel();

    // The level's tap penalty holds unless the player switched penalties off (where the
    // settings offer that choice).
    bool UseTapPenalty() const;
};
BOOST_DESCRIBE_STRUCT(PlaySettings, (),
                      (GameTypeVal, GameType, TwoPlayer, TapPen, TapPenCount, TapPenSecs,
                       TapPenWait, LeaderBoardCode, NextLevelCodeList))
