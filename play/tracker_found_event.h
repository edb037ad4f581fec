#pragma once
// One tap of a game, and the found-difference records ("TrackerStats") made from a game's
// finds: created when a difference is found, numbered and saved when the game is saved.
#include "core/db/database_ids.h"
#include "core/zrf/zrf_device.h"
#include "play/magn_gl_properties.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <vector>

struct GameState;
struct levelobj;

// One tap of the game: a find (the tracker id) or a miss (-1; -2 while locked).
struct GameClickEvent {
    int trackerno = -1;
    float clicktime = 0;
    int frameno = 0;
    int x = 0, y = 0;
    bool UsingMagnGlass = false;
    // A copy of the magnifier's state when the tap went through it.
    std::optional<MagnGlProperties> MGProp;
};
BOOST_DESCRIBE_STRUCT(GameClickEvent, (),
                      (trackerno, clicktime, frameno, x, y, UsingMagnGlass, MGProp))

struct TrackerFoundEvent : DataBaseIDs {
    std::string GameLogKey, LevelLogKey;
    std::string SceneCode, LevelCode;
    int VersionNo = 0;
    int TrackerNo = 0;
    int OrderFound = 0;
    float ClickTime = 0;
    float GameClickTime = 0;
    bool UsingMagnGlass = false;
    int TotalGamesPlayed = 0;
    float ScreenSize = 0, VidSize = 0;
    bool HintShown = false;
    std::optional<MagnGlProperties> MGProp;
    float TotalLevelPlayTime = 0;
    int LevelTimesPlayed = 0, SceneTimesPlayed = 0;
    int LevelsPlayed = 0;
    float TotalPlayTime = 0;
    bool IsBonus = false;
    int MissClick = 0, MultiTapPen = 0;
    int CurrentMissedNo = 0;
    int HDx = 0, HDy = 0;
    int FrameNo = 0;
    int OrderFoundNoBon = 0;
    int SectionNo = 0;
    std::string deviceUniqueID = ZRF::X::GetdeviceUniqueIdentifier();
    int TotalMissClick = 0, TotalMultiTapPen = 0;
    float TotalGameTime = 0;
    float TotalMissClicksSec = 0;
};
BOOST_DESCRIBE_STRUCT(TrackerFoundEvent, (DataBaseIDs),
                      (GameLogKey, LevelLogKey, SceneCode, LevelCode, VersionNo, TrackerNo,
                       OrderFound, ClickTime, GameClickTime, UsingMagnGlass, TotalGamesPlayed,
                       ScreenSize, VidSize, HintShown, MGProp, TotalLevelPlayTime, LevelTimesPlayed,
                       SceneTimesPlayed, LevelsPlayed, TotalPlayTime, IsBonus, MissClick,
                       MultiTapPen, CurrentMissedNo, HDx, HDy, FrameNo, OrderFoundNoBon, SectionNo,
                       deviceUniqueID, TotalMissClick, TotalMultiTapPen, TotalGameTime,
                       TotalMissClicksSec))

// What a find's record is made from (the tap and the game log at the find).
struct TrackerFind {
    int x = 0, y = 0;
    int TrackerNo = 0;
    bool IsBonus = false;
    float GameClickTime = 0;
    int FrameNo = 0;
    int SectionNo = 0;
    bool UsingMagnGlass = false;
    int MissClick = 0, MultiTapPen = 0;
    int CurrentMissedNo = 0;
    int BonusFound = 0;
    bool HintShown = false;
    std::optional<MagnGlProperties> MGProp;
};

struct TrackerFoundEventList {
    std::vector<TrackerFoundEvent> TrackerFoundEvents;
    // The events of the last save (the new finds), as stored.
    std::vector<TrackerFoundEvent> TrackerFoundEventsArr;
    int TrackerFoundCount = 0;
    int BonusTrackerFoundCount = 0;

    void CreateTrackerFoundEvent(const levelobj& level, const TrackerFind& find);
    // Keeps the events of trackers not in SceneEarlier, numbers them on from it, fills in the
    // game's totals from the played-game record and stores them.
    void Save(const std::optional<std::vector<std::string>>& SceneEarlier, const GameState& game);
};
// What is stored: the field the server appends to the player's list.
struct TrackerFoundEventsSave {
    std::vector<TrackerFoundEvent> TrackerFoundEventsArr;
};
BOOST_DESCRIBE_STRUCT(TrackerFoundEventsSave, (), (TrackerFoundEventsArr))
