#pragma once
// The player's stored progress per level and per scene. A level's code is its scene code,
// "-" and a suffix; a scene's state carries the scene code itself. The game log updates
// the states when a level closes and saves each one; the menus read them for scores,
// colours and completion marks, the play scene for earlier finds and hints.
#include "engine/core/clock.h"
#include "engine/json/result.h"

#include <boost/describe.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LevelState {
    std::string Code;
    std::string StateType = "Level";  // "Level" or "Scene"
    std::string StartDate;            // dates in the common stored form (ZRF::X dates)
    std::string FinishDate;
    std::string Updated;
    std::string createdAt;  // when the state was made
    float PlayTimeToFinish = 0;
    int TimesPlayedToFinish = 0;
    float TotalPlayTime = 0;
    float TotalMissedClicks = 0;
    float TotalNoTapPen = 0;
    int TimesPlayed = 0;
    bool Completed = false;
    int Difficulty = -1;
    int MaxTrackers = -1;
    int CompletedDifficulty = -1;
    int CompletedMaxTrackers = -1;
    // The found tracker ids joined by "," (no comma before the first or after the last).
    std::string FoundTrackers;
    int FoundTrackersCount = 0;
    std::string UserId;
    int Points = 0;
    // Per tracker id (0..the level's tracker count), -1 for none: the points a tracker is
    // worth in this scene, and the points earned for it. Absent until first used.
    std::optional<std::vector<int>> MaxTrackerPoints;
    std::optional<std::vector<int>> TrackerPoints;
    std::optional<std::vector<int>> Hints;  // 1 where a hint was used
    std::string HintsList = ",";            // ",1,2,": a comma before and after each id
    std::string UID;                        // the database user id; "NS" without a database
    std::vector<int> PlayerTapPenCount{0, 0};

    // Dates now, createdAt now, UID from the database in use.
    LevelState();
    // A state of a code and type (the other fields as above).
    LevelState(std::string code, std::string stateType);

    void StartDateDT(engine::Clock::time_point dt);
    void FinishDateDT(engine::Clock::time_point dt);
    void UpdatedDT(engine::Clock::time_point dt);

    // Over the TrackerPoints entries that are not -1: their sum with UsePoints, else their
    // count. CalcScore is the count (the trackers with points), CalcPoints the sum.
    int CalcPS(bool UsePoints) const;
    int CalcScore() const { return CalcPS(false); }
    int CalcPoints() const { return CalcPS(true); }

    // Marks the hinted trackers in Hints and HintsList (each id listed once).
    void AddHints(const std::vector<int>& newHints, int MaxTracks);
    // Records what the scene's trackers are worth: each keeps the smallest points any
    // level of the scene offered for it.
    void SetTrackerMaxPoints(const std::vector<std::string>& TrackersListArr, int MaxPoints,
                             int MaxTracks);
    // Records the points earned for the found trackers from the scene's table.
    void UpdateTrackerPoints(const std::optional<std::vector<int>>& SceneMaxTrackerPoints,
                             const std::vector<std::string>& FoundTrackersListArr, int MaxTracks);
    // A1 itself when it has at least NewMax entries, else a copy grown with -1 to NewMax + 1.
    static std::vector<int> ExpandArray(const std::vector<int>& A1, int NewMax);

    // Saves into the player's "LevelStates" document under "States." + Code, merged.
    void SaveToDB() const;

    // A tracker id from a list used as an index of the per-tracker tables: none when it is
    // not a whole number, negative or above MaxTracks (outside data must never index out of
    // range).
    static std::optional<int> TrackerIndex(std::string_view id, int MaxTracks);
};
BOOST_DESCRIBE_STRUCT(LevelState, (),
                      (Code, StateType, StartDate, FinishDate, Updated, createdAt, PlayTimeToFinish,
                       TimesPlayedToFinish, TotalPlayTime, TotalMissedClicks, TotalNoTapPen,
                       TimesPlayed, Completed, Difficulty, MaxTrackers, CompletedDifficulty,
                       CompletedMaxTrackers, FoundTrackers, FoundTrackersCount, UserId, Points,
                       MaxTrackerPoints, TrackerPoints, Hints, HintsList, UID, PlayerTapPenCount))

struct LevelStates {
    std::map<std::string, LevelState> LevelStatesList;

    // Enters a state under a code; a code already held keeps its state (false).
    bool Add(const std::string& code, const LevelState& LS);
    // The state of the code, or null.
    LevelState* Item(const std::string& code);
    const LevelState* Item(const std::string& code) const;
    bool LevelStateBeenPlayed(const std::string& code) const;
    // The state of the code's scene: the code's text before its first "-" when the "-" is
    // not the first character, else the code itself.
    LevelState* ReturnParent(const std::string& code);

    // Sums over the scene states only (level states would count their finds twice).
    int CalcPS(bool UsePoints) const;
    int CalcScore() const { return CalcPS(false); }  // the player's total score
    int CalcPoints() const { return CalcPS(true); }

    // Every state's JSON followed by Splitter, in code order; states whose JSON is shorter
    // than 6 characters are left out.
    std::string ReturnJSON(std::string_view Splitter, bool Pretty) const;
};

// States as a JSON object {"ARR1": {code: state, ...}} (the stored and exported form).
struct ImportLevelStatesobj {
    std::map<std::string, LevelState> ARR1;

    // Reads the wrapped text; an absent or null ARR1 gives no states. Bad JSON or a state
    // of the wrong shape is an error.
    static engine::json::Result<ImportLevelStatesobj> FromJson(std::string_view text);
    std::string ToJson(bool pretty = false) const;
};
