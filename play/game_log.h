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
#include "play/tracker_found_event.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct MagnGlProperties;
struct GameState;
struct LevelState;
struct levelobj;

// What one save adds to the totals of the player and of the level's states.
struct GameLogIncrements {
    int TimesPlayed = 0;    // 1 at the first save of the log, else 0
    float PlaySeconds = 0;  // play since the start, less what earlier saves counted
    // The same up to the finish when the log is finished: a completed level's states count
    // the play up to its success, not the well-done screen after it.
    float FinishPlaySeconds = 0;
    int MissClicks = 0;    // misses of slot 0 since the last save
    int TapPens = 0;       // locks of slot 0 since the last save
    int UserAddHints = 0;  // hints opened with the allowance since the last save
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
    TrackerFoundEventList TFEL;

    GameLog();

    // Now minus (starttime minus starttime_offset): the play of this game plus that of
    // earlier unfinished attempts. An absurd offset (above 10,000,000 s) counts as 999,999.
    std::chrono::system_clock::duration CurrentGameTime();
    // The same in seconds.
    double CurrentGameSeconds() { return std::chrono::duration<double>(CurrentGameTime()).count(); }

    // A find: its record, event, sound, the slot's miss window restarted, a free hint, the
    // bonus message. clicktime counts from this game's start.
    void AddGameClickSuccessEvent(int trackerno, float clicktime, int frameno, int x, int y,
                                  int sectionno, bool UsingMagnGlass, bool IsBonus,
                                  const MagnGlProperties* MGProp);
    // A miss: its record, marker and sound, and the lock when the burst is full. clicktime
    // is game time (earlier play included); HDx, HDy the point on both halves' frame.
    void AddGameClickMissedEvent(int trackerno, float clicktime, int frameno, int x, int y,
                                 int sectionno, bool UsingMagnGlass, bool IsBonus,
                                 const MagnGlProperties* MGProp, int HDx, int HDy);
    // How many of the slot's latest misses form a burst ending at clicktime.
    int ReturnMissedStepNumber(float clicktime, const std::vector<GameClickEvent>& misses,
                               int slot) const;
    bool CheckMissClickFault(float clicktime, const std::vector<GameClickEvent>& misses,
                             int slot) const;
    // The found ids, each followed by the separator, less one leading and trailing comma.
    std::string ReturnFoundTrackersStr(const std::string& separator) const;
    std::vector<std::string> ReturnFoundTrackersArray() const;

    // Saves the game's details: the played-game record, the new finds' events, the hints,
    // the scene and level states and the running totals, each counted once (see above).
    // The caller commits.
    void SaveGameDetails(bool MidGameSave, const MagnGlProperties* MagProp,
                         const MagnGlProperties* ZoomMagProp);
    GameState SaveLastGameState(const std::vector<std::string>& NewFound,
                                const std::vector<std::string>& LevelFound,
                                const std::vector<std::string>& SceneFound, bool MidGameSave,
                                const MagnGlProperties* MagProp,
                                const MagnGlProperties* ZoomMagProp);
    void SaveLevelState(const std::vector<std::string>& NewFound,
                        const std::vector<std::string>& Found,
                        const std::vector<std::string>& SceneFound,
                        const std::vector<int>& NewHints, const GameLogIncrements& inc);
    // Updates (or opens) the scene or level state of the code; returns it with the points
    // this game earned in it.
    LevelState UpdateLevelState(const std::vector<std::string>& Found, const std::string& code,
                                int NewFoundCount, const std::vector<int>& NewHints, bool IsScene,
                                bool UpdateScores, const GameLogIncrements& inc, int& Points);
    void UpdateCurrUserData(int NewFoundCount, int PointsGained, bool UpdateScores,
                            int ScenesOpened, int LevelsOpened, const GameLogIncrements& inc);
    void UpdateLastMenuScore();
    // The points of the finds not among the earlier ones, from the scene's table.
    static int CalcLevelScore(const LevelState& scene, const std::vector<std::string>& Found,
                              const std::vector<std::string>& Earlier);
    // What this save adds to the totals; the log remembers it as counted.
    GameLogIncrements TakeIncrements();

    // The level this log is played on (the play scene sets it when play starts). A log
    // without one saves no level or scene state.
    void SetLevel(std::shared_ptr<levelobj> level) { level_ = std::move(level); }
    const std::shared_ptr<levelobj>& Level() const { return level_; }

    // Saves made, and how many of them were mid-game saves.
    int SaveCount() const { return saveCount_; }
    int MidGameSaveCount() const { return midGameSaveCount_; }

  private:
    std::shared_ptr<levelobj> level_;
    GameLogIncrements counted_;
    int saveCount_ = 0;
    int midGameSaveCount_ = 0;
};
