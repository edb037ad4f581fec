#pragma once
// How many finds complete a level at the player's difficulty, which finds count toward the
// shown score, and whether a level is complete. ZRF::X is the namespace of the game's
// general routines (core/zrf_*.h); these rules live with the play code that owns them.
// The settings in force (App::CSI) and the player's difficulty (App::US) are read at
// each call.
#include <concepts>
#include <optional>
#include <vector>

struct levelobj;

namespace ZRF::X {

// The maximum score from all listed trackers M, the listed bonus ones B_M, the show-all
// flag, an override (used when 1..M) and an optional table of maxima per difficulty.
int LevelMaxScoreCalc(int M, int B_M, bool ShowSceneALL, int MinSuccessScore,
                      const std::optional<std::vector<int>>& DiffLevels);
// The table's entry for difficulty d, else the first positive entry below it; 0 for none.
int DiffLevelsMaxScore(const std::optional<std::vector<int>>& DiffLevels, int Difficulty);
// The shown score from the non-bonus finds T and the bonus finds B.
int LevelScoreCalc(int T, int B, bool ShowSceneALL);
// The shown score has reached the maximum score.
bool LevelCompleted(int T, int B, int MaxScore, bool ShowSceneALL);

// A game log: anything with the two find counters.
template <typename GL>
concept FindCounts = requires(const GL& gl) {
    { gl.FoundTrackerCount } -> std::convertible_to<int>;
    { gl.FoundBonusCount } -> std::convertible_to<int>;
};
int LevelMaxScore(levelobj& level);
bool LevelShowSceneALL(const levelobj& level);

// The game log's finds against the level's maximum score.
template <FindCounts GL>
bool LevelCompleted(const GL& gl, levelobj& level) {
    return LevelCompleted(static_cast<int>(gl.FoundTrackerCount),
                          static_cast<int>(gl.FoundBonusCount), LevelMaxScore(level),
                          LevelShowSceneALL(level));
}

// Hands these rules to the menu items (MenuScoreRules), which cannot include play code.
void RegisterScoreRules();

}  // namespace ZRF::X
