/*
 * Decides the maximum score of a level and the score counted against it. LevelMaxScoreCalc tries
 * its cases in a fixed order and the first that applies returns, so moving one changes the result
 * for levels that match several. Settings and difficulty come from App, with default settings and
 * difficulty 0 when it has none. LevelCompleted compares the two results.
 */
#include "play/score_rules.h"

#include "core/app/app.h"
#include "core/menu_system/menu_system_score_rules.h"
#include "core/zrf/zrf_numbers.h"
#include "play/level_obj.h"

#include <algorithm>

namespace ZRF::X {
namespace {

const CurrentSettings& Settings() {
    static const CurrentSettings defaults;
    return App::CSI ? *App::CSI : defaults;
}

int PlayerDifficulty() {
    return App::US ? App::US->UC.GetThisGameDifficulty() : 0;
}

}  // namespace

int DiffLevelsMaxScore(const std::optional<std::vector<int>>& DiffLevels, int Difficulty) {
    if (!DiffLevels || Difficulty < 0)
        return 0;
    const std::vector<int>& table = *DiffLevels;
    const int length = static_cast<int>(table.size());
    if (Difficulty < length && table[static_cast<std::size_t>(Difficulty)] != 0)
        return table[static_cast<std::size_t>(Difficulty)];
    // For a table {5, 0, 8}, difficulty 1 meets the 0 and falls back to 5, while difficulty 7 lies
    // past the end, starts at index 2 and gives 8.
    for (int i = std::min(Difficulty - 1, length - 1); i >= 0; --i)
        if (table[static_cast<std::size_t>(i)] > 0)
            return table[static_cast<std::size_t>(i)];
    return 0;
}

int LevelMaxScoreCalc(int M, int B_M, bool ShowSceneALL, int MinSuccessScore,
                      const std::optional<std::vector<int>>& DiffLevels) {
    const CurrentSettings& s = Settings();
    const int d = PlayerDifficulty();
    const int N = M - B_M;
    if (d == 10)
        return N;
    if (d == 11)
        return M;
    if (DiffLevels) {
        // Capped at M so the table cannot ask for more finds than the level lists. A result of 0
        // means no usable entry, and the rules below decide.
        const int t = std::min(DiffLevelsMaxScore(DiffLevels, d), M);
        if (t >= 1 && s.UseDiffMaxScore)
            return t;
    }
    if (MinSuccessScore >= 1 && MinSuccessScore <= M)
        return MinSuccessScore;
    if (s.UseMinSuccessScore && !ShowSceneALL && M >= s.MinSuccessScoreMinTrackers) {
        const float p = M < s.MinSuccessScoreMinTrackersUpper ? s.MinSuccessScorePercent
                                                              : s.MinSuccessScorePercentUpper;
        // The product is taken in float, as the settings are: 0.3 x 15 is then 4.5 and
        // rounds to 4, where the double product 4.50000018 would round to 5.
        const float share = p * static_cast<float>(N);
        // M chooses the percentage but the share is taken of N: with 15 non-bonus trackers and
        // 0.3, 4 are waived and the maximum is 11.
        return N - RoundHalfEvenInt(share);
    }
    return N;
}

int LevelScoreCalc(int T, int B, bool ShowSceneALL) {
    const CurrentSettings& s = Settings();
    if (!s.UseMinSuccessScore)
        return T;
    if (ShowSceneALL && s.UseScoreUseForceShowAll)
        return T;
    // Bonus finds make up for waived ones here: T = 8 and B = 3 show 11, where the returns above
    // give 8.
    return T + B;
}

bool LevelCompleted(int T, int B, int MaxScore, bool ShowSceneALL) {
    return LevelScoreCalc(T, B, ShowSceneALL) >= MaxScore;
}

int LevelMaxScore(levelobj& level) {
    return level.MaxScore();
}

bool LevelShowSceneALL(const levelobj& level) {
    return level.ShowSceneALL;
}

void RegisterScoreRules() {
    MenuScoreRules::Register(&LevelMaxScoreCalc, &LevelScoreCalc);
}

}  // namespace ZRF::X
