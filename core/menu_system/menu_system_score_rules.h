#pragma once
// The score rules that the menu items apply to their tracker counts. The rules belong to
// the play subsystem, which registers them at start-up; until then the plain rules hold:
// every normal difference is needed and finds of both kinds count.
#include <functional>
#include <optional>
#include <vector>

struct MenuScoreRules {
    // The maximum score of a level: all listed trackers M, the listed bonus ones B_M, the
    // show-all flag, the level's own maximum (0 = none) and its table per difficulty.
    using MaxScoreCalc = std::function<int(int M, int B_M, bool ShowSceneALL, int MinSuccessScore,
                                           const std::optional<std::vector<int>>& DiffLevels)>;
    // The shown score from the normal finds T and the bonus finds B.
    using ScoreCalc = std::function<int(int T, int B, bool ShowSceneALL)>;

    // Empty functions put the plain rules back.
    static void Register(MaxScoreCalc maxScore, ScoreCalc score);

    static int LevelMaxScoreCalc(int M, int B_M, bool ShowSceneALL, int MinSuccessScore,
                                 const std::optional<std::vector<int>>& DiffLevels);
    static int LevelScoreCalc(int T, int B, bool ShowSceneALL);

  private:
    static inline MaxScoreCalc maxScore_;
    static inline ScoreCalc score_;
};
