#pragma once
// The played-game record (collection "PlayedGames"): one per save of a level that started
// playing. Every public field is stored.
#include "core/db/database_ids.h"
#include "core/zrf/zrf_dates.h"
#include "core/zrf/zrf_device.h"
#include "engine/core/clock.h"
#include "play/tracker_found_event.h"

#include <boost/describe.hpp>

#include <string>
#include <vector>

// The fields are described in two groups: one description holds at most 52.
// The game and the level: what was played and found.
struct GameStatePlay : DataBaseIDs {
    std::string Updated = ZRF::X::NowDateToString();
    std::string SceneCode;
    std::string LevelCode;
    std::string StartDate;
    float PlayTime = 0;
    std::string SceneFoundTrackers;
    std::string FoundTrackers;
    std::string NewFoundTrackers;
    int FoundTrackersCount = 0;
    int NewFoundTrackersCount = 0;
    bool AlreadyCompleted = false;
    float ScreenSize = 0, VidSize = 0;
    int TotalLogins = 0;
    std::string GameLogKey, LevelLogKey;
    int ZoomUseCount = 0;
    int MagUseCount = 0;
    int SngClckMagCount = 0;
    float ZoomUseTime = 0, MagUseTime = 0;
    std::string ZRVersion;
    bool TwoPlayer = false;
    int MissedClicks = 0;
    int NoTapPen = 0;
    bool Cheat = false;
    bool Completed = false;
    int Difficulty = -1;
    int MaxTrackers = -1;
};
BOOST_DESCRIBE_STRUCT(GameStatePlay, (DataBaseIDs),
                      (Updated, SceneCode, LevelCode, StartDate, PlayTime, SceneFoundTrackers,
                       FoundTrackers, NewFoundTrackers, FoundTrackersCount, NewFoundTrackersCount,
                       AlreadyCompleted, ScreenSize, VidSize, TotalLogins, GameLogKey, LevelLogKey,
                       ZoomUseCount, MagUseCount, SngClckMagCount, ZoomUseTime, MagUseTime,
                       ZRVersion, TwoPlayer, MissedClicks, NoTapPen, Cheat, Completed, Difficulty,
                       MaxTrackers))

// The player, the video and the device, and the game's taps and hints.
struct GameState : GameStatePlay {
    std::string UserId;
    std::string UserName;
    std::string LogKey;
    std::string VideoFileName;
    float VidPlaybackSpeed = 1;
    float AvgFrameRate = 0;
    std::string MovieQuality;
    float VidLoadTime = 0;
    float LevelLoadTime = 0;
    std::string ScreenRes;
    std::string deviceModel;
    std::string devicePlatform;
    std::string deviceUniqueID = ZRF::X::GetdeviceUniqueIdentifier();
    std::string NewHints;
    std::string IPaddress = "ip";
    bool FirstSceneGame = false, FirstLevelGame = false;
    std::vector<GameClickEvent> FoundClickList;
    std::vector<GameClickEvent> MissedClickList;
    int UserAddHints = 0, FreeAddHints = 0, OpenHintsCount = 0, OpenMagnGlassCount = 0,
        FoundWithMagnGlassCount = 0;
    int GameOrder = 0;
    int ThisGameOrder = 0;
    bool MidGameSave = false;

    void StartDateDT(engine::Clock::time_point dt) { StartDate = ZRF::X::DateToString(dt); }
    // Sets the build version and stores the record when the settings keep game logs.
    void SaveToGS();
};
BOOST_DESCRIBE_STRUCT(GameState, (GameStatePlay),
                      (UserId, UserName, LogKey, VideoFileName, VidPlaybackSpeed, AvgFrameRate,
                       MovieQuality, VidLoadTime, LevelLoadTime, ScreenRes, deviceModel,
                       devicePlatform, deviceUniqueID, NewHints, IPaddress, FirstSceneGame,
                       FirstLevelGame, FoundClickList, MissedClickList, UserAddHints, FreeAddHints,
                       OpenHintsCount, OpenMagnGlassCount, FoundWithMagnGlassCount, GameOrder,
                       ThisGameOrder, MidGameSave))
