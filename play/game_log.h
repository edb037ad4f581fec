#pragma once
// The log of the level being played (App::GL): per-player counters, the tap penalty, the
// start, finish and final times, the level's hints. A new one is made for each level
// (App::ResetGameTimes). The play loop reads and writes its counters; saving it turns it
// into the player's records.
//
// A level can be saved more than once: on an application pause (a mid-game save) and when
// it is left. Each save counts into the player's totals only what the saves before it have
// not counted (TakeIncrements), so a played level adds one game, its play time, misses and
// locks once, however many pauses saved it before.
#include "engine/core/clock.h"
#include "play/level_hints.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

struct MagnGlProperties;

// One tap of the game: a find (the tracker id) or a miss (-1; -2 while locked).
struct GameClickEvent {
    int trackerno = -1;
    float clicktime = 0;
    int frameno = 0;
    int x = 0, y = 0;
    bool UsingMagnGlass = false;
};

// What one save adds to the totals of the player and of the level's states.
struct GameLogIncrements {
    int TimesPlayed = 0;    // 1 at the first save of the log, else 0
    float PlaySeconds = 0;  // play since the start, less what earlier saves counted
    int MissClicks = 0;     // misses of slot 0 since the last save
    int TapPens = 0;        // locks of slot 0 since the last save
};

class GameLog {
  public:
    std::array<int, 2> PlayerTapPenCount{};
    std::array<int, 2> PlayerFoundTrackerCount{};
    std::array<int, 2> PlayerBonusTrackerCount{};
    std::array<bool, 2> PlayerTapPenalise{};
    std::array<float, 2> PlayerTapPenaliseEndTime{};
    std::array<std::vector<GameClickEvent>, 2> PlayerMissClicksTrackers;
    int UserAddHints = 0;
    int FreeAddHints = 0;
    int OpenHintsCount = 0;
    int OpenMagnGlassCount = 0;
    int FoundWithMagnGlassCount = 0;
    int FoundTrackerCount = 0;
    int FoundBonusCount = 0;
    std::vector<GameClickEvent> FoundTrackersGCE;
    int millis = 0;
    bool finished = false;
    bool FinishEvent = false;
    float finaltime = 0;
    int TotalMissedFrames = 0;
    int TotalFrames = 0;
    engine::Clock::time_point starttime = engine::Clock::Now();
    engine::Clock::time_point finishtime = engine::Clock::Now();
    float starttime_offset = 0;
    LevelHints Hints;

    GameLog();

    // Now minus (starttime minus starttime_offset): the play of this game plus that of
    // earlier unfinished attempts. An absurd offset (above 10,000,000 s) counts as 999,999.
    std::chrono::system_clock::duration CurrentGameTime();
    // The same in seconds.
    double CurrentGameSeconds() { return std::chrono::duration<double>(CurrentGameTime()).count(); }

    // Saves the game's details: the running totals of the player, counted once (see above).
    // The caller commits.
    void SaveGameDetails(bool MidGameSave, const MagnGlProperties* MagProp,
                         const MagnGlProperties* ZoomMagProp);
    // What this save adds to the totals; the log remembers it as counted.
    GameLogIncrements TakeIncrements();

    // Saves made, and how many of them were mid-game saves.
    int SaveCount() const { return saveCount_; }
    int MidGameSaveCount() const { return midGameSaveCount_; }

  private:
    GameLogIncrements counted_;
    int saveCount_ = 0;
    int midGameSaveCount_ = 0;
};
