/*
 * Sends both score calculations to the registered functions, or to plain arithmetic while a slot
 * is empty: M 10 and B_M 3 give 7. Each slot is tested separately, so one rule can be replaced
 * alone.
 */
#include "core/menu_system/menu_system_score_rules.h"

#include <utility>

void MenuScoreRules::Register(MaxScoreCalc maxScore, ScoreCalc score) {
    maxScore_ = std::move(maxScore);
    score_ = std::move(score);
}

int MenuScoreRules::LevelMaxScoreCalc(int M, int B_M, bool ShowSceneALL, int MinSuccessScore,
                                      const std::optional<std::vector<int>>& DiffLevels) {
    if (maxScore_)
        return maxScore_(M, B_M, ShowSceneALL, MinSuccessScore, DiffLevels);
    return M - B_M;
}

int MenuScoreRules::LevelScoreCalc(int T, int B, bool ShowSceneALL) {
    if (score_)
        return score_(T, B, ShowSceneALL);
    return T + B;
}
