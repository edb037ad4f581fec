// The score rules: maximum score per difficulty, the difficulty table, the shown score and
// completion, with the settings in force.
#include "play/score_rules.h"
#include "core/menu_system/menu_system_score_rules.h"
#include "engine/testing/cases.h"
#include "play/level_obj.h"
#include "tests/play/play_test_level.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using ::engine::testing::PrintTo;

using Table = std::optional<std::vector<int>>;

// Input and expected result for one maximum-score rule. The fields have defaults so that a case
// names just what it is about, and the designated initialisers must follow the order of
// declaration, so a new field has to be placed with that in mind.
struct MaxCase {
    std::string name;
    // M counts all differences with the bonus ones, B_M, among them: 12 and 2 leave 10 normal
    // ones.
    int M, B_M;
    bool showAll = false;
    // 0 means that the level sets none. The word is a keyword only in a member function's
    // declaration, so it can name a field.
    int override = 0;
    Table table = std::nullopt;
    int difficulty = 0;  // the player's choice; 10 and 11 need developer mode
    // Changes the settings for this case alone; left empty, the defaults after the reset apply.
    std::function<void(CurrentSettings&)> settings = nullptr;
    int expect = 0;
};

// PlayTest resets the App state before and after each test, so a setting changed by one case does
// not reach the next.
class MaxScore : public playtest::PlayTest, public ::testing::WithParamInterface<MaxCase> {};

TEST_P(MaxScore, FirstMatchingRule) {
    const MaxCase& c = GetParam();
    // Assigned for every case, so developer mode is on for 10 and 11 and off for the rest.
    App::CSI->DevMode = c.difficulty >= 10;
    App::US->UC.GameDifficulty = c.difficulty;
    // Calling an empty std::function throws, hence the check.
    if (c.settings)
        c.settings(*App::CSI);
    EXPECT_EQ(ZRF::X::LevelMaxScoreCalc(c.M, c.B_M, c.showAll, c.override, c.table), c.expect);
}

// The cases fix which rule wins. With 12 differences, 2 of them bonus, and an override of 6,
// difficulty 10 still gives 10 and difficulty 11 gives 12, so both come before the override; the
// override in turn replaces the usual 8. It counts up to and including M: 12 is used, 13 is passed
// over. A table entry of 9 is cut to 8 when M is 8. The percentage is the share that may be left
// out: 0.25 x 14 is 3.5, rounded to the even 4, and 14 - 4 = 10.
INSTANTIATE_TEST_SUITE_P(
    Rules, MaxScore,
    ::testing::Values(
        MaxCase{.name = "TwelveWithTwoBonus", .M = 12, .B_M = 2, .expect = 8},
        MaxCase{.name = "EighteenUpperPercentHalfToEven", .M = 18, .B_M = 0, .expect = 14},
        MaxCase{.name = "BelowTheMinimumCountAllAreNeeded", .M = 7, .B_M = 0, .expect = 7},
        MaxCase{.name = "ExactlyTheMinimumCount", .M = 8, .B_M = 0, .expect = 6},
        MaxCase{
            .name = "ShowAllNeedsEveryNormalOne", .M = 12, .B_M = 2, .showAll = true, .expect = 10},
        MaxCase{.name = "Override", .M = 12, .B_M = 2, .override = 6, .expect = 6},
        MaxCase{.name = "OverrideAboveMIsIgnored", .M = 12, .B_M = 2, .override = 13, .expect = 8},
        MaxCase{.name = "OverrideOfMIsUsed", .M = 12, .B_M = 2, .override = 12, .expect = 12},
        MaxCase{.name = "DifficultyTenEveryNormal",
                .M = 12,
                .B_M = 2,
                .override = 6,
                .difficulty = 10,
                .expect = 10},
        MaxCase{.name = "DifficultyElevenEveryOne",
                .M = 12,
                .B_M = 2,
                .override = 6,
                .difficulty = 11,
                .expect = 12},
        MaxCase{.name = "TableEntryCappedAtM",
                .M = 8,
                .B_M = 0,
                .table = std::vector<int>{0, 5, 9},
                .difficulty = 2,
                .expect = 8},
        MaxCase{.name = "TableEntry",
                .M = 12,
                .B_M = 2,
                .table = std::vector<int>{0, 5, 9},
                .difficulty = 2,
                .expect = 9},
        MaxCase{.name = "TableZeroEntryFallsToTheRules",
                .M = 12,
                .B_M = 2,
                .table = std::vector<int>{0, 0, 0},
                .difficulty = 2,
                .expect = 8},
        MaxCase{.name = "TableOffWhenUseDiffMaxScoreIsOff",
                .M = 12,
                .B_M = 2,
                .table = std::vector<int>{0, 5, 9},
                .difficulty = 2,
                .settings = [](CurrentSettings& s) { s.UseDiffMaxScore = false; },
                .expect = 8},
        MaxCase{.name = "UseMinSuccessScoreOff",
                .M = 12,
                .B_M = 2,
                .settings = [](CurrentSettings& s) { s.UseMinSuccessScore = false; },
                .expect = 10},
        // 0.3 x 15 in float is 4.5, which goes to the even 4 (in double it is 4.50000018).
        MaxCase{.name = "PercentProductInFloat",
                .M = 15,
                .B_M = 0,
                .settings = [](CurrentSettings& s) { s.MinSuccessScorePercentUpper = 0.3f; },
                .expect = 11},
        MaxCase{.name = "HalfRoundsUpToEven",
                .M = 14,
                .B_M = 0,
                .settings = [](CurrentSettings& s) { s.MinSuccessScorePercent = 0.25f; },
                .expect = 10}),
    ::engine::testing::CaseName());

struct TableCase {
    std::string name;
    Table table;
    int d;
    int expect;
};

class DiffTable : public ::testing::TestWithParam<TableCase> {};

// An entry counts only if it is positive; otherwise the search goes down the table. {3, -2, 0} at
// 2 passes over 0 and -2 and gives 3. An index past the end starts from the last entry. A result
// of 0 means the table has nothing to say, which is what lets LevelMaxScoreCalc go on to its other
// rules.
TEST_P(DiffTable, EntryOrTheFirstPositiveBelow) {
    const TableCase& c = GetParam();
    EXPECT_EQ(ZRF::X::DiffLevelsMaxScore(c.table, c.d), c.expect);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DiffTable,
    ::testing::Values(TableCase{"NoTable", std::nullopt, 1, 0},
                      TableCase{"OwnEntry", std::vector<int>{0, 5, 9}, 2, 9},
                      TableCase{"PastTheEndTakesTheLast", std::vector<int>{0, 5, 9}, 3, 9},
                      TableCase{"ZeroEntrySearchesBelow", std::vector<int>{4, 0, 0}, 2, 4},
                      TableCase{"NegativeEntriesAreSkippedBelow", std::vector<int>{3, -2, 0}, 2, 3},
                      TableCase{"AllZero", std::vector<int>{0, 0, 0}, 1, 0},
                      TableCase{"EmptyTable", std::vector<int>{}, 0, 0},
                      TableCase{"NegativeDifficulty", std::vector<int>{5}, -1, 0}),
    ::engine::testing::CaseName());

struct ShownCase {
    std::string name;
    // Differences found, normal and bonus counted apart, unlike M in MaxCase, which includes the
    // bonus ones.
    int T, B;
    bool showAll;
    bool useMin, forceShowAll;
    int expect;
};

class Shown : public playtest::PlayTest, public ::testing::WithParamInterface<ShownCase> {};

// The expected score also serves as the limit for completion: 7 normal and 1 bonus show 8, which
// completes a maximum of 8 but not one of 9. This keeps the shown score and completion from
// drifting apart.
TEST_P(Shown, ScoreAndCompletion) {
    const ShownCase& c = GetParam();
    App::CSI->UseMinSuccessScore = c.useMin;
    App::CSI->UseScoreUseForceShowAll = c.forceShowAll;
    EXPECT_EQ(ZRF::X::LevelScoreCalc(c.T, c.B, c.showAll), c.expect);
    EXPECT_TRUE(ZRF::X::LevelCompleted(c.T, c.B, c.expect, c.showAll));
    EXPECT_FALSE(ZRF::X::LevelCompleted(c.T, c.B, c.expect + 1, c.showAll));
}

// Bonus finds drop out in two ways: with useMin off, or with showAll and forceShowAll both on.
// Either of those two flags alone still gives 8.
INSTANTIATE_TEST_SUITE_P(
    Rules, Shown,
    ::testing::Values(ShownCase{"BonusCounts", 7, 1, false, true, false, 8},
                      ShownCase{"ShowAllStillCountsBonus", 7, 1, true, true, false, 8},
                      ShownCase{"ForcedShowAllCountsNormalOnly", 7, 1, true, true, true, 7},
                      ShownCase{"ForceWithoutShowAll", 7, 1, false, true, true, 8},
                      ShownCase{"UseMinOffCountsNormalOnly", 7, 1, false, false, false, 7}),
    ::engine::testing::CaseName());

// Anything with the game log's two counters.
struct Counts {
    // LevelCompleted reads the two counters by name, so they must be spelt as in the game log.
    int FoundTrackerCount = 0;
    int FoundBonusCount = 0;
};

using ScoreWithLevel = playtest::PlayTest;

TEST_F(ScoreWithLevel, LevelCompletedFromTheGameLogsCounts) {
    std::vector<trackerobj> ts;
    for (int id = 1; id <= 12; ++id) {
        ts.push_back(playtest::Still(id, 10 * id, 100, 40));
        // Ids 11 and 12 are the bonus ones, which makes 10 normal and 2 bonus, the same mix as
        // TwelveWithTwoBonus.
        ts.back().bonus = id > 10;
    }
    levelobj level = playtest::HLevel(40, ts);
    // HLevel fills in no totals, so the level is processed before its maximum is asked for.
    level.ProcessJSONLevel();
    EXPECT_FALSE(ZRF::X::LevelCompleted(Counts{6, 1}, level));
    EXPECT_TRUE(ZRF::X::LevelCompleted(Counts{7, 1}, level));  // 8 of the maximum 8
    // Eight normal finds do as well as seven and a bonus: the sum decides.
    EXPECT_TRUE(ZRF::X::LevelCompleted(Counts{8, 0}, level));
}

TEST_F(ScoreWithLevel, MenuItemsUseTheRegisteredRules) {
    ZRF::X::RegisterScoreRules();
    EXPECT_EQ(MenuScoreRules::LevelMaxScoreCalc(18, 0, false, 0, std::nullopt), 14);
    // Changed after registering, and the next call must already follow it: 7 instead of 8.
    App::CSI->UseMinSuccessScore = false;
    EXPECT_EQ(MenuScoreRules::LevelScoreCalc(7, 1, false), 7);
    // The registration would otherwise outlast this test. The checks above are EXPECTs, so this
    // line is reached even when they fail.
    MenuScoreRules::Register(nullptr, nullptr);
}

}  // namespace
