/*
 * Tests the progress records of levels and scenes and the collection that holds them. A record
 * keeps tables indexed by tracker id, where -1 means no points; SetTrackerMaxPoints fills what a
 * scene offers, UpdateTrackerPoints copies the values of found trackers, and CalcScore and
 * CalcPoints read the result. The later tests cover lookup and totals over many records, JSON
 * import and export, and the database write. The fixture resets the App state around each test and
 * registers a recording database, which also supplies the player id.
 */
#include "core/player/level_states.h"

#include "core/app/app.h"
#include "core/zrf/zrf_dates.h"
#include "engine/json/json.h"
#include "engine/testing/harness.h"
#include "tests/support/recording_db_access.h"

#include <gtest/gtest.h>

namespace {

using Table = std::optional<std::vector<int>>;
using Ids = std::vector<std::string>;

class LevelStatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        App::ResetClassState();
        // A new LevelState takes its UID from the registered access, so the id is in place before
        // a test builds one.
        db.answers.UserId = "player-7";
        db.Register();
    }
    void TearDown() override { App::ResetClassState(); }
    engine::testing::Harness h;
    RecordingDbAccess db;
};

TEST_F(LevelStatesTest, NewStateDefaultsAndItsDatabaseUser) {
    const LevelState s;
    EXPECT_EQ(s.StateType, "Level");
    EXPECT_EQ(s.Difficulty, -1);
    EXPECT_EQ(s.CompletedMaxTrackers, -1);
    // The list starts as a single comma, so that each number added later stands between two commas
    // and can be searched for as ",12,".
    EXPECT_EQ(s.HintsList, ",");
    EXPECT_EQ(s.PlayerTapPenCount, (std::vector<int>{0, 0}));
    EXPECT_FALSE(s.TrackerPoints);
    EXPECT_EQ(s.createdAt, ZRF::X::NowDateToString());
    EXPECT_EQ(s.UID, "player-7");
    // `s` was built with a player and keeps that id; a state made without a database gets "NS".
    App::RegisterDbAccess(nullptr);
    EXPECT_EQ(LevelState().UID, "NS");
    // Absent tables are stored as null.
    const auto json = engine::json::ToJsonValue(s);
    EXPECT_TRUE(json["TrackerPoints"].is_null());
    EXPECT_EQ(json["FoundTrackers"], "");
}

TEST_F(LevelStatesTest, DatePropertiesWriteTheStoredForm) {
    LevelState s;
    const auto t = ZRF::X::StringToDate("2021-03-05T14:07:09Z");
    s.StartDateDT(t);
    s.FinishDateDT(t + std::chrono::seconds(1));
    s.UpdatedDT(t + std::chrono::minutes(1));
    EXPECT_EQ(s.StartDate, "2021-03-05T14:07:09Z");
    EXPECT_EQ(s.FinishDate, "2021-03-05T14:07:10Z");
    EXPECT_EQ(s.Updated, "2021-03-05T14:08:09Z");
}

TEST_F(LevelStatesTest, TablesGrowWithMinusOneAndKeepTheirEntries) {
    LevelState scene("ABC", "Scene");
    // Ids run from 0 to the tracker count inclusive, so a count of 7 needs eight entries. Only 0
    // and 3 get the 5 points; the others stay at -1.
    scene.SetTrackerMaxPoints({"0", "3"}, 5, 7);
    EXPECT_EQ(scene.MaxTrackerPoints, Table({5, -1, -1, 5, -1, -1, -1, -1}));
    scene.UpdateTrackerPoints(scene.MaxTrackerPoints, {"3"}, 7);
    EXPECT_EQ(scene.TrackerPoints, Table({-1, -1, -1, 5, -1, -1, -1, -1}));
    // A later level of the scene with 10 trackers: 11 entries, the new ones add nothing.
    scene.SetTrackerMaxPoints({"9"}, 2, 10);
    // Even with no points table and no ids the call brings the table up to the new size, so both
    // tables keep the same length.
    scene.UpdateTrackerPoints(std::nullopt, {}, 10);
    EXPECT_EQ(scene.MaxTrackerPoints, Table({5, -1, -1, 5, -1, -1, -1, -1, -1, 2, -1}));
    EXPECT_EQ(scene.TrackerPoints->size(), 11u);
    EXPECT_EQ(scene.CalcScore(), 1);
    EXPECT_EQ(scene.CalcPoints(), 5);
    // A smaller level never shrinks a table.
    scene.SetTrackerMaxPoints({}, 1, 3);
    EXPECT_EQ(scene.MaxTrackerPoints->size(), 11u);
}

TEST_F(LevelStatesTest, EachTrackerKeepsTheSmallestPointsOffered) {
    // The last pair shows that 0 is a real value and wins over 4. Only -1 means unset; if it took
    // part in the comparison, no tracker could ever get points.
    const std::tuple<int, int, int> cases[] = {{5, 1, 1}, {1, 5, 1}, {3, 3, 3}, {0, 4, 0}};
    for (const auto& [first, second, kept] : cases) {
        LevelState s;
        s.SetTrackerMaxPoints({"3"}, first, 4);
        s.SetTrackerMaxPoints({"3"}, second, 4);
        EXPECT_EQ((*s.MaxTrackerPoints)[3], kept) << first << " then " << second;
    }
}

TEST_F(LevelStatesTest, IdsThatCannotIndexTheTablesAreSkipped) {
    // Ids come from downloaded lists: anything but a whole number 0..MaxTracks is skipped.
    const Ids bad{"", "x", "-1", "8", "3.5", "2a", "99999999999", "0x2"};
    LevelState s;
    s.SetTrackerMaxPoints(bad, 5, 7);
    EXPECT_EQ(s.MaxTrackerPoints, Table(std::vector<int>(8, -1)));
    // The source has points for every id, so a bad id that got through would show as a 4.
    s.UpdateTrackerPoints(Table(std::vector<int>(8, 4)), bad, 7);
    EXPECT_EQ(s.TrackerPoints, Table(std::vector<int>(8, -1)));
    s.SetTrackerMaxPoints({"7", " 2 "}, 5, 7);  // the last id, blanks around an id
    EXPECT_EQ((*s.MaxTrackerPoints)[7], 5);
    EXPECT_EQ((*s.MaxTrackerPoints)[2], 5);
    // A stored table one entry short still takes the last id.
    LevelState stored;
    // Seven entries end at index 6, so the table has to grow before id 7 is written.
    stored.TrackerPoints = std::vector<int>(7, -1);
    stored.UpdateTrackerPoints(Table(std::vector<int>(8, 3)), {"7"}, 7);
    EXPECT_EQ(stored.TrackerPoints->size(), 8u);
    EXPECT_EQ((*stored.TrackerPoints)[7], 3);
}

TEST_F(LevelStatesTest, FoundTrackersTakeTheScenesPoints) {
    LevelState s;
    // Tracker 1 is worth 4, tracker 2 nothing (-1), tracker 6 lies beyond the scene's table.
    s.UpdateTrackerPoints(Table({-1, 4, -1}), {"1", "2", "6"}, 6);
    EXPECT_EQ(s.TrackerPoints, Table({-1, 4, -1, -1, -1, -1, -1}));
    // A second update with fewer points, 2 instead of 4, replaces the stored value.
    s.UpdateTrackerPoints(Table({-1, 2, -1}), {"1"}, 6);
    EXPECT_EQ((*s.TrackerPoints)[1], 2);
}

TEST_F(LevelStatesTest, ScoreCountsTrackersWithPointsAndPointsSumThem) {
    LevelState s("ABC", "Scene");
    EXPECT_EQ(s.CalcScore(), 0);  // no table yet
    // Entries of -1 are left out of the sum as well as the count: 3 + 1 = 4, from two trackers.
    s.TrackerPoints = std::vector<int>{-1, 3, -1, 1};
    EXPECT_EQ(s.CalcScore(), 2);
    EXPECT_EQ(s.CalcPoints(), 4);
    s.TrackerPoints = std::vector<int>{0, -1};
    EXPECT_EQ(s.CalcScore(), 1);  // a tracker worth 0 still counts
    EXPECT_EQ(s.CalcPoints(), 0);
}

TEST_F(LevelStatesTest, HintsAreMarkedAndListedOnce) {
    LevelState s;
    // An empty list of hints creates no table, although a tracker count is given.
    s.AddHints({}, 5);
    EXPECT_FALSE(s.Hints);
    EXPECT_EQ(s.HintsList, ",");
    s.AddHints({2, 2, 12, -1, 6}, 5);  // 12, -1 and 6 are out of range
    s.AddHints({12, 1}, 12);           // "1" is not taken as listed inside ",12,"

    EXPECT_EQ(s.HintsList, ",2,12,1,");
    // Unlike the point tables, this one is padded with 0. The second call, with a count of 12,
    // grew it to 13 entries and kept the mark on 2.
    EXPECT_EQ(s.Hints, Table({0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(LevelStatesTest, ExpandArrayPadsWithMinusOne) {
    // The number is the highest index wanted, so 5 gives six entries. An array that already has as
    // many entries as the number comes back as it is, which is why 3 adds nothing.
    EXPECT_EQ(LevelState::ExpandArray({1, 2, 3}, 5), (std::vector<int>{1, 2, 3, -1, -1, -1}));
    EXPECT_EQ(LevelState::ExpandArray({1, 2, 3}, 3), (std::vector<int>{1, 2, 3}));
}

TEST_F(LevelStatesTest, ReturnParentFindsTheScene) {
    LevelStates states;
    EXPECT_TRUE(states.Add("ABC", LevelState("ABC", "Scene")));
    EXPECT_TRUE(states.Add("ABC-2", LevelState("ABC-2", "Level")));
    EXPECT_TRUE(states.Add("-X", LevelState("-X", "Level")));
    // The parent is looked up by the text before the first "-", so ABC-9-1 finds ABC without being
    // stored itself. With nothing before the "-", the whole code is used.
    const std::pair<const char*, const char*> cases[] = {
        {"ABC-2", "ABC"}, {"ABC-9-1", "ABC"}, {"ABC", "ABC"}, {"-X", "-X"}};
    for (const auto& [code, parent] : cases) {
        const LevelState* found = states.ReturnParent(code);
        ASSERT_NE(found, nullptr) << code;
        EXPECT_EQ(found->Code, parent) << code;
    }
    EXPECT_EQ(states.ReturnParent("XYZ-1"), nullptr);
    EXPECT_EQ(states.ReturnParent("-Y"), nullptr);
}

TEST_F(LevelStatesTest, TotalsCountSceneStatesOnly) {
    LevelStates states;
    EXPECT_EQ(states.CalcScore(), 0);
    LevelState scene("ABC", "Scene");
    scene.TrackerPoints = std::vector<int>{-1, 3, -1, 1};
    LevelState other("DEF", "Scene");
    other.TrackerPoints = std::vector<int>{2};
    LevelState level("ABC-1", "Level");
    // Five entries of 9 would add 5 to the score and 45 to the points if level states were
    // counted. The scenes alone give 2 + 1 = 3 and 4 + 2 = 6.
    level.TrackerPoints = std::vector<int>{9, 9, 9, 9, 9};
    level.TimesPlayed = 2;
    states.Add("ABC", scene);
    states.Add("DEF", other);
    states.Add("ABC-1", level);
    EXPECT_FALSE(states.Add("ABC", level));  // a code keeps its first state
    EXPECT_EQ(states.Item("ABC")->StateType, "Scene");
    EXPECT_EQ(states.CalcScore(), 3);
    EXPECT_EQ(states.CalcPoints(), 6);
    EXPECT_TRUE(states.LevelStateBeenPlayed("ABC-1"));
    EXPECT_FALSE(states.LevelStateBeenPlayed("ABC"));
    EXPECT_FALSE(states.LevelStateBeenPlayed("XYZ"));
    EXPECT_EQ(states.Item("XYZ"), nullptr);
}

TEST_F(LevelStatesTest, ReturnJsonListsEveryStateWithTheSeparator) {
    LevelStates states;
    EXPECT_EQ(states.ReturnJSON("\n", true), "");
    states.Add("B", LevelState("B", "Scene"));
    states.Add("A", LevelState("A", "Level"));
    const std::string a = engine::json::ToJson(*states.Item("A"));
    const std::string b = engine::json::ToJson(*states.Item("B"));
    // The separator follows each state, the last one too. States come in the order of their codes,
    // not in the order they were added, and the flag is the one that ToJson takes.
    EXPECT_EQ(states.ReturnJSON("|~|", false), a + "|~|" + b + "|~|");
    EXPECT_EQ(states.ReturnJSON("\n", true), engine::json::ToJson(*states.Item("A"), true) + "\n" +
                                                 engine::json::ToJson(*states.Item("B"), true) +
                                                 "\n");
}

TEST_F(LevelStatesTest, ImportReadsWrappedStatesAndKeepsDefaultsForMissingKeys) {
    auto read = ImportLevelStatesobj::FromJson(
        R"({"ARR1": {"ABC": {"Code": "ABC", "StateType": "Scene", "TrackerPoints": [-1, 2]},
                     "ABC-1": {"Code": "ABC-1", "TimesPlayed": 3, "Unknown": 1},
                     "NULL-1": null}})");
    ASSERT_TRUE(read.ok()) << read.error().message;
    const auto& arr = read.value().ARR1;
    // Three entries were given, and the null one is dropped rather than stored as an empty state.
    ASSERT_EQ(arr.size(), 2u);
    EXPECT_EQ(arr.at("ABC").CalcScore(), 1);
    EXPECT_EQ(arr.at("ABC-1").TimesPlayed, 3);
    EXPECT_EQ(arr.at("ABC-1").StateType, "Level");
    EXPECT_EQ(arr.at("ABC-1").Difficulty, -1);
    // Round trip.
    auto again = ImportLevelStatesobj::FromJson(read.value().ToJson());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().ToJson(), read.value().ToJson());

    // A null or missing ARR1 is a successful import without states, unlike the inputs below.
    EXPECT_TRUE(ImportLevelStatesobj::FromJson(R"({"ARR1": null})").value().ARR1.empty());
    EXPECT_TRUE(ImportLevelStatesobj::FromJson("{}").value().ARR1.empty());
    // One wrong value inside a single state fails the whole import. A failed result can still be
    // asked for its value and then holds no states.
    for (const char* bad :
         {"", "{", "[1]", R"({"ARR1": [1]})", R"({"ARR1": {"A": {"TimesPlayed": "many"}}})"}) {
        const auto result = ImportLevelStatesobj::FromJson(bad);
        EXPECT_FALSE(result.ok()) << bad;
        EXPECT_TRUE(result.value().ARR1.empty()) << bad;
    }
}

TEST_F(LevelStatesTest, SaveToDbMergesIntoThePlayersDocumentUnderTheCode) {
    LevelState s("ABC-1", "Level");
    s.FoundTrackers = "1,12";
    s.SaveToDB();
    const auto writes = db.Writes();
    ASSERT_EQ(writes.size(), 1u);
    const DbCall& w = writes[0];
    EXPECT_EQ(w.Slot, 24);
    EXPECT_EQ(w.CollectionNameKey, "LevelStates");
    // The path is "States." and the level code, so each level has its own place in the player's
    // document, and merging leaves the other places alone.
    EXPECT_EQ(w.PathRoot, "States.ABC-1");
    EXPECT_FALSE(w.InsertNewDoc);
    EXPECT_TRUE(w.MergeDoc);
    EXPECT_TRUE(w.PlayerObject);
    EXPECT_EQ(w.SrchKey, "");
    EXPECT_EQ(w.SrchValue, "");
    EXPECT_EQ(w.CollectionIndex, "");
    EXPECT_EQ(w.Object["FoundTrackers"], "1,12");
    EXPECT_EQ(w.Object["UID"], "player-7");
}

// A tracker count from bad data far beyond any level does not make a huge table.
TEST_F(LevelStatesTest, AHugeTrackerCountIsCapped) {
    LevelState state;
    // The table stops at index 10000. The id 20000 is within the count that was passed but beyond
    // that end, so ids have to be checked against the capped count, or the write would land
    // outside the table.
    state.SetTrackerMaxPoints({"3", "20000"}, 2, 2'000'000'000);
    state.UpdateTrackerPoints(state.MaxTrackerPoints, {"3", "20000"}, 2'000'000'000);
    state.AddHints({3, 20000}, 2'000'000'000);
    ASSERT_TRUE(state.MaxTrackerPoints);
    EXPECT_EQ(state.MaxTrackerPoints->size(), 10001u);
    EXPECT_EQ((*state.MaxTrackerPoints)[3], 2);
    EXPECT_EQ(state.TrackerPoints->size(), 10001u);
    EXPECT_EQ(state.Hints->size(), 10001u);
}

}  // namespace
