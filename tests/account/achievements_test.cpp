// Achievements at their five thresholds, and the random keys of the game and level logs.
#include "account/achievements.h"
#include "account/event_logs.h"
#include "account/unity_analytics.h"
#include "core/app/app.h"
#include "core/player/user_data.h"
#include "core/records/user_audit.h"
#include "engine/analytics/analytics_recorder.h"
#include "engine/core/random.h"
#include "engine/testing/harness.h"
#include "tests/support/recording_db_access.h"

#include <gtest/gtest.h>

namespace {

using A = Achievements::AchievementType;

// Starts each test with achievements switched on, an empty player record and a recording database,
// so that both the reports and the saves can be counted.
class AchievementsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        App::ResetClassState();
        UnityAnalytics::ResetClassState();
        // Comes after the reset, which would otherwise undo it.
        UnityAnalytics::Initialise(SaveToAnalytics{});
        App::CSI->UseAchievements = true;
        db.Register();
        App::CurrUserData = std::make_shared<UserData>();
    }
    // App and UnityAnalytics keep their state in statics, which would carry over into the next
    // test.
    void TearDown() override {
        App::ResetClassState();
        UnityAnalytics::ResetClassState();
    }
    static std::vector<std::string> Reported() {
        // Everything recorded since the test began, in order, so the result grows from check to
        // check.
        std::vector<std::string> out;
        for (const auto& r : engine::AnalyticsRecorder::Read())
            if (r.name == engine::AnalyticsRecorder::kAchievementUnlocked)
                out.push_back(r.params.value("achievement_id", ""));
        return out;
    }
    std::size_t Saves() const { return db.WritesTo("UserData").size(); }

    engine::testing::Harness h;
    RecordingDbAccess db;
};

TEST_F(AchievementsTest, EachThresholdAwardsItsAchievementOnce) {
    struct Step {
        int completed;
        std::vector<std::string> reported;  // in all, so far
    };
    // The lists are cumulative. At 9 nothing is added to the award made at 5, and the second 100
    // shows that a level count that has not moved awards nothing again.
    const Step steps[] = {
        {4, {}},
        {5, {"Completed_5_Games"}},
        {9, {"Completed_5_Games"}},
        {10, {"Completed_5_Games", "Completed_10_Games"}},
        {20, {"Completed_5_Games", "Completed_10_Games", "Completed_20_Games"}},
        {50,
         {"Completed_5_Games", "Completed_10_Games", "Completed_20_Games", "Completed_50_Games"}},
        {100,
         {"Completed_5_Games", "Completed_10_Games", "Completed_20_Games", "Completed_50_Games",
          "Completed_100_Games"}},
        {100,
         {"Completed_5_Games", "Completed_10_Games", "Completed_20_Games", "Completed_50_Games",
          "Completed_100_Games"}},
    };
    std::size_t saves = 0;
    for (const auto& s : steps) {
        const std::size_t before = Reported().size();
        App::CurrUserData->TotalLevelsCompleted = s.completed;
        Achievements::CheckAchievements();
        EXPECT_EQ(Reported(), s.reported) << s.completed;
        // The expected count rises only when the check reported something new, so the eight steps
        // end with five saves.
        if (Reported().size() > before)
            ++saves;
        EXPECT_EQ(Saves(), saves) << "one save per check that awarded";
    }
    const auto& flags = App::CurrUserData->UA.Achievements;
    ASSERT_GE(flags.size(), 5u);
    EXPECT_EQ(std::vector<int>(flags.begin(), flags.begin() + 5),
              (std::vector<int>{1, 1, 1, 1, 1}));
}

// Jumping past several thresholds must not skip the lower ones, and the five awards share a single
// save.
TEST_F(AchievementsTest, AHundredLevelsAtOnceAwardsAllFiveWithOneSave) {
    App::CurrUserData->TotalLevelsCompleted = 100;
    Achievements::CheckAchievements();
    EXPECT_EQ(Reported().size(), 5u);
    EXPECT_EQ(Saves(), 1u);
}

TEST_F(AchievementsTest, ShortOrOddFlagArraysAreGrownAndMended) {
    // Flag 0 is already held, so the 5-game award is not reported again. Flag 1 holds 7, which
    // does not count as held, and flag 2 is missing; both are awarded at 20 levels and end up as
    // 1.
    App::CurrUserData->UA.Achievements = {1, 7};
    App::CurrUserData->TotalLevelsCompleted = 20;
    Achievements::CheckAchievements();
    EXPECT_EQ(Reported(), (std::vector<std::string>{"Completed_10_Games", "Completed_20_Games"}))
        << "a value other than 1 is not held";
    const auto& flags = App::CurrUserData->UA.Achievements;
    ASSERT_GE(flags.size(), 3u);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 1);
    EXPECT_EQ(flags[2], 1);
}

TEST_F(AchievementsTest, TheFlagArrayHasTheLengthOfWhatWasStored) {
    struct Case {
        const char* name;
        std::vector<int> stored;
        A added;
        std::vector<int> after;
    };
    // Here n is the index of the added achievement. For Completed_20_Games it is 2, so an empty
    // array gets 3 entries while {1, 1} grows to 4.
    const Case cases[] = {
        // None stored: made with n + 1 entries, not n + 2.
        {"NoneFirst", {}, A::Completed_5_Games, {1}},
        {"NoneThird", {}, A::Completed_20_Games, {0, 0, 1}},
        // Shorter: grown past n by the array helper, the earlier flags kept.
        {"Shorter", {1, 1}, A::Completed_20_Games, {1, 1, 1, 0}},
        {"ShorterByMore", {1}, A::Completed_100_Games, {1, 0, 0, 0, 1, 0}},
        // Long enough or longer: the length stays, only entry n changes.
        {"Exact", {1, 0, 0}, A::Completed_20_Games, {1, 0, 1}},
        {"Longer", {1, 0, 0, 0, 0, 9}, A::Completed_10_Games, {1, 1, 0, 0, 0, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App::CurrUserData->UA.Achievements = c.stored;
        Achievements::AddAchievement(App::CurrUserData.get(), c.added);
        EXPECT_EQ(App::CurrUserData->UA.Achievements, c.after);
        EXPECT_TRUE(Achievements::GotAchievement(App::CurrUserData.get(), c.added));
    }
}

// 100 levels would earn all five awards, so the empty flags and the missing save can only come
// from the setting.
TEST_F(AchievementsTest, OffInTheSettingsNothingIsExaminedOrSaved) {
    App::CSI->UseAchievements = false;
    App::CurrUserData->TotalLevelsCompleted = 100;
    Achievements::CheckAchievements();
    EXPECT_TRUE(App::CurrUserData->UA.Achievements.empty());
    EXPECT_EQ(Saves(), 0u);
    Achievements::CheckGameAchievements(nullptr);  // no player: nothing
}

TEST(RandomKeyTest, DrawsABAndCInOrderFromTheSeededGenerator) {
    engine::testing::Harness h;
    for (std::uint64_t seed : {1u, 2u, 12345u}) {
        engine::Random::Seed(seed);
        // Drawn in the order the key uses them; seeding again with the same value makes
        // GetRandomKey draw the same three numbers.
        const long long a = engine::Random::RangeInclusive(10, 999);
        const long long b = engine::Random::RangeInclusive(10, 999);
        const long long c = engine::Random::RangeInclusive(1, 999);
        engine::Random::Seed(seed);
        const std::string key = ZRF::X::GetRandomKey();
        EXPECT_EQ(key, std::to_string(a * 1000000 + b * 1000 + c)) << seed;
        // The first number decides the length: 57, 10 and 3 give 57010003 with eight digits, and
        // from 100 on there are nine.
        EXPECT_EQ(key.size(), a < 100 ? 8u : 9u);
    }
    for (int i = 0; i < 500; ++i) {
        const std::string key = ZRF::X::GetRandomKey();
        ASSERT_TRUE(key.size() == 8 || key.size() == 9) << key;
        // Takes the key apart again: 57010003 gives 3, then 10, then 57, each checked against the
        // lower bound of its draw.
        const long long v = std::stoll(key);
        EXPECT_GE(v % 1000, 1);
        EXPECT_GE(v / 1000 % 1000, 10);
        EXPECT_GE(v / 1000000, 10);
    }
}

// Adds nothing to the fixture; it only gives the log tests a suite name of their own.
class EventLogsTest : public AchievementsTest {};

// Plays one game with one level and then ends the level a second time after the game is over,
// which leaves five records.
TEST_F(EventLogsTest, GameAndLevelKeysTieTheRecordsTogether) {
    db.answers.DBConnected = true;
    ZRF::X::CreateAndSendGameStartEndEventLog(true);
    EXPECT_EQ(App::GameLogKey.size(), 7u);
    const std::string game = App::GameLogKey;
    ZRF::X::CreateAndSendLevelStartEndEventLog("ABC-1", true);
    EXPECT_EQ(App::LevelLogKey.size(), 5u);
    ZRF::X::CreateAndSendLevelStartEndEventLog("ABC-1", false);
    // Two seconds of play between start and end; the check on the logon time allows a little less.
    h.RunFor(2.0);
    ZRF::X::CreateAndSendGameStartEndEventLog(false);
    EXPECT_EQ(App::GameLogKey, "");
    EXPECT_GT(App::CurrUserData->TotalLogonTime, 1.9f) << "the logon time was committed";
    ZRF::X::CreateAndSendLevelStartEndEventLog("ABC-1", false);

    const auto events = db.WritesTo("EventLog");
    ASSERT_EQ(events.size(), 5u);
    const auto field = [&](std::size_t i, const char* f) { return events[i].Object.value(f, ""); };
    EXPECT_EQ(field(0, "EventName") + "/" + field(0, "EventType"), "Game/Start");
    EXPECT_EQ(field(0, "LogKey"), game);
    // A level's record carries the game key followed by the level key, 7 + 5 = 12 characters, so
    // it can be matched to its game.
    EXPECT_EQ(field(1, "LogKey"), game + App::LevelLogKey);
    EXPECT_EQ(field(1, "EventDesc"), "ABC-1");
    EXPECT_EQ(field(2, "EventType"), "End");
    EXPECT_EQ(field(3, "EventName") + "/" + field(3, "EventType"), "Game/End");
    // Ending the game empties only the game key; the level key is still set and stands alone.
    EXPECT_EQ(field(4, "LogKey"), App::LevelLogKey) << "after the game end: no game key";
}

TEST_F(EventLogsTest, AGameEndWithoutPlayerDataStillSavesTheRunsActionsAndClearsTheKey) {
    db.answers.DBConnected = true;
    ZRF::X::CreateAndSendGameStartEndEventLog(true);
    // The player data goes away in the middle of the game, after the start has been logged.
    App::CurrUserData.reset();
    // Gives the run one action that is still waiting to be saved when the game ends.
    UserActionLog::Add("0G", false);
    const std::size_t before = Saves();
    ZRF::X::CreateAndSendGameStartEndEventLog(false);
    EXPECT_EQ(App::GameLogKey, "");
    EXPECT_EQ(db.WritesTo("UserActionLog").size(), 1u);
    EXPECT_EQ(Saves(), before) << "no logon time is committed without player data";
}

}  // namespace
