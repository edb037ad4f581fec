// The id lists and counts a processed level gives, its maximum score, the free tracker of
// the automatic completion test, and the small naming operations.
#include "engine/testing/cases.h"
#include "play/level_obj.h"
#include "tests/play/play_test_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::engine::testing::PrintTo;

using playtest::HLevel;
using playtest::Still;

// The defaults describe a plain tracker in use, so a case writes only what differs: {3, true,
// false, 5} is tracker 3 paired with 5.
struct TrackerSetup {
    int id;
    bool use = true;
    bool bonus = false;
    int paired = 0;
};

// The text lists have a comma at both ends, so an empty list is "," and ",2," can be searched for
// without matching 12. The arrays hold the same ids as separate texts and are empty when there are
// none.
struct ListCase {
    std::string name;
    std::vector<TrackerSetup> trackers;
    std::string trackerList, successList, bonusList;
    std::vector<std::string> arr, bonusArr;
};

// HLevel puts the scene tracker at index 0 in front of these. The ids given must therefore run 1,
// 2, 3 without a gap, so that an id is also its index in the list.
levelobj LevelOf(const std::vector<TrackerSetup>& setups) {
    std::vector<trackerobj> ts;
    for (const auto& s : setups) {
        trackerobj t = Still(s.id, 50 * s.id, 100, 40);
        t.use = s.use;
        t.bonus = s.bonus;
        t.Paired = s.paired;
        ts.push_back(t);
    }
    return HLevel(40, ts);
}

class Lists : public playtest::PlayTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(Lists, ProcessingListsTheTrackers) {
    const ListCase& c = GetParam();
    levelobj level = LevelOf(c.trackers);
    level.ProcessJSONLevel();
    // numtracks counts every tracker after the scene tracker, also those out of use and both
    // halves of a pair. In the Pair case it is 5 while four ids are listed.
    EXPECT_EQ(level.numtracks, static_cast<int>(c.trackers.size()));
    EXPECT_EQ(level.trackerList, c.trackerList);
    EXPECT_EQ(level.SuccessTrackerList, c.successList);
    EXPECT_EQ(level.BonusTrackerList, c.bonusList);
    EXPECT_EQ(level.GetTrackerArr(), c.arr);
    EXPECT_EQ(level.GetBonusTrackerArr(), c.bonusArr);
    EXPECT_EQ(level.MaxTrackersCount(), static_cast<int>(c.arr.size()));
    EXPECT_EQ(level.MaxBonusTrackersCount(), static_cast<int>(c.bonusArr.size()));
    EXPECT_EQ(level.numbonustracks, static_cast<int>(c.bonusArr.size()));
    // Bonus trackers are part of the main array too, so the required ones are the difference: in
    // WithBonus 3 - 1 = 2.
    EXPECT_EQ(level.numsuccesstracks, static_cast<int>(c.arr.size() - c.bonusArr.size()));
    EXPECT_EQ(level.trackers, level.TrackObjs);  // one shared list
}

INSTANTIATE_TEST_SUITE_P(
    Level, Lists,
    ::testing::Values(
        ListCase{"Plain", {{1}, {2}, {3}}, ",1,2,3,", ",1,2,3,", ",", {"1", "2", "3"}, {}},
        ListCase{"WithBonus",
                 {{1}, {2, true, true}, {3}},
                 ",1,2,3,",
                 ",1,3,",
                 ",2,",
                 {"1", "2", "3"},
                 {"2"}},
        // Of a pair only the higher id is listed.
        ListCase{"Pair",
                 {{1}, {2}, {3, true, false, 5}, {4}, {5, true, false, 3}},
                 ",1,2,4,5,",
                 ",1,2,4,5,",
                 ",",
                 {"1", "2", "4", "5"},
                 {}},
        ListCase{"OutOfUse", {{1, false}, {2}, {3, false, true}}, ",2,", ",2,", ",", {"2"}, {}},
        ListCase{"AllOutOfUse", {{1, false}, {2, false}}, ",", ",", ",", {}, {}},
        ListCase{"OnlyTheSceneTracker", {}, ",", ",", ",", {}, {}}),
    ::engine::testing::CaseName());

using LevelOps = playtest::PlayTest;

TEST_F(LevelOps, UnusedTrackersGetNoFramesButTheSceneTrackerDoes) {
    levelobj level = LevelOf({{1, false}});
    (*level.TrackObjs)[0].use = false;
    level.ProcessJSONLevel();
    // Tracker 0 was put out of use as well, so its frames cannot depend on the flag.
    EXPECT_TRUE((*level.trackers)[0].loadedtrackerframes);
    EXPECT_FALSE((*level.trackers)[1].loadedtrackerframes);
    EXPECT_TRUE((*level.trackers)[1].trackerframesX.empty());
}

TEST_F(LevelOps, ProcessingRaisesTrackersToTheMinimumSize) {
    // The setting is read during processing, so it has to be in place before ProcessJSONLevel.
    App::CSI->MinTrackerSize = 40;
    levelobj level = LevelOf({{1}, {2}});
    (*level.TrackObjs)[2].Width = 60;
    level.ProcessJSONLevel();
    EXPECT_EQ((*level.trackers)[1].Width, 40);
    EXPECT_EQ((*level.trackers)[1].Height, 40);
    // The minimum only raises: a width of 60 stays as it is.
    EXPECT_EQ((*level.trackers)[2].Width, 60);
}

TEST_F(LevelOps, MaxScoreIsKeptForTheLevelsLifetime) {
    std::vector<TrackerSetup> setups;
    // Ids 11 and 12 are bonus trackers, which leaves ten normal ones for the score below.
    for (int id = 1; id <= 12; ++id)
        setups.push_back({id, true, id > 10});
    levelobj level = LevelOf(setups);
    level.ProcessJSONLevel();
    EXPECT_EQ(level.MaxScore(), 8);  // 10 - round(0.2 x 10)

    // A later change of difficulty does not change the level in play.
    App::CSI->DevMode = true;
    App::US->UC.GameDifficulty = 11;
    EXPECT_EQ(level.MaxScore(), 8);
    levelobj fresh = LevelOf(setups);
    fresh.ProcessJSONLevel();
    // A level made after the change asks for all 12, the two bonus trackers included, which proves
    // that the new difficulty took effect and that the 8 above was a kept value.
    EXPECT_EQ(fresh.MaxScore(), 12);
}

TEST_F(LevelOps, MaxScoreTakesTheLevelsOverride) {
    std::vector<TrackerSetup> setups;
    for (int id = 1; id <= 12; ++id)
        setups.push_back({id});
    levelobj level = LevelOf(setups);
    // Set before processing, as a level file would do; it replaces the score worked out from the
    // twelve normal trackers.
    level.MinSuccessScore = 6;
    level.ProcessJSONLevel();
    EXPECT_EQ(level.MaxScore(), 6);
}

TEST_F(LevelOps, FreeTrackerPrefersBonusAndAvoidsRepeats) {
    levelobj level = LevelOf({{1}, {2, true, true}, {3}, {4, false}});
    (*level.TrackObjs)[3] = playtest::Tracker(3, {{20, 150, 100}, {40, 150, 100}});
    level.ProcessJSONLevel();
    // A reference to the level's own list: setting Success through it below changes what the next
    // GetFreeTracker sees.
    auto& list = *level.trackers;

    // The bonus tracker first; asked again, the last candidate, which here is itself since 3
    // is off screen until frame 20 and 4 is out of use.
    ASSERT_NE(level.GetFreeTracker(10), nullptr);
    EXPECT_EQ(level.GetFreeTracker(10)->trackid, 2);
    EXPECT_EQ(level.GetFreeTracker(10)->trackid, 2);

    levelobj all = LevelOf({{1}, {2, true, true}, {3}});
    all.ProcessJSONLevel();
    // With all three on screen the answers alternate. The bonus 2 comes first; as it was the last
    // one given, the next call takes the last candidate, 3; after that 2 is free to be given
    // again.
    EXPECT_EQ(all.GetFreeTracker(10)->trackid, 2);
    EXPECT_EQ(all.GetFreeTracker(10)->trackid, 3);
    EXPECT_EQ(all.GetFreeTracker(10)->trackid, 2);

    // Found and off-screen trackers are no candidates; none left gives null.
    list[1].Success = 100;
    list[2].Success = 100;
    EXPECT_EQ(level.GetFreeTracker(10), nullptr);
    // Tracker 3 has its first key frame at 20, so it is a candidate at frame 25 although it was
    // none at frame 10.
    EXPECT_EQ(level.GetFreeTracker(25)->trackid, 3);
    list[3].Success = 100;
    EXPECT_EQ(level.GetFreeTracker(25), nullptr);
}

// A level that plays itself taps the required differences first, the bonus one last.
TEST_F(LevelOps, FreeTrackerRequiredFirstLeavesTheBonusForLast) {
    levelobj level = LevelOf({{1}, {2, true, true}, {3}});
    level.ProcessJSONLevel();
    auto& list = *level.trackers;
    // With true as second argument the normal trackers come in list order, 1 before 3, and the
    // bonus 2 has to wait for both.
    EXPECT_EQ(level.GetFreeTracker(10, true)->trackid, 1);
    list[1].Success = 100;
    EXPECT_EQ(level.GetFreeTracker(10, true)->trackid, 3);
    list[3].Success = 100;
    EXPECT_EQ(level.GetFreeTracker(10, true)->trackid, 2) << "the bonus once none is left";
}

// The code is added with its dash unless the level code already ends in exactly that. "HARB-1-AB"
// ends in B but not in "-B", so it becomes "HARB-1-AB-B". An empty comparison code still adds the
// dash.
TEST_F(LevelOps, FullLevelCodeAddsTheComparisonCodeOnce) {
    struct Case {
        std::string levelcode, compcode, full;
    };
    for (const Case& c : {Case{"HARB-1", "A", "HARB-1-A"}, Case{"HARB-1-A", "A", "HARB-1-A"},
                          Case{"HARB-1-AB", "B", "HARB-1-AB-B"}, Case{"HARB-1", "", "HARB-1-"},
                          Case{"", "A", "-A"}, Case{"-A", "A", "-A"}}) {
        levelobj level;
        level.levelcode = c.levelcode;
        level.compcode = c.compcode;
        EXPECT_EQ(level.FullLevelCode(), c.full) << c.levelcode << " " << c.compcode;
    }
}

TEST_F(LevelOps, ScreenTypeAndTrackerName) {
    levelobj level;
    EXPECT_EQ(level.LevelScreenType(), LevelType::Horz);
    level.leveltype = "V";
    EXPECT_EQ(level.LevelScreenType(), LevelType::Vert);
    // Only "V" gives a vertical screen; another letter counts as horizontal, as the default does.
    level.leveltype = "F";
    EXPECT_EQ(level.LevelScreenType(), LevelType::Horz);

    trackerobj t;
    // The name shown starts after the first space, so later spaces stay: "12 Red car" gives "Red
    // car". A name without a space is shown whole.
    for (auto [name, shown] : {std::pair{"12 Red car", "Red car"}, std::pair{"Lamp", "Lamp"},
                               std::pair{"", ""}, std::pair{" lead", "lead"}}) {
        t.name = name;
        EXPECT_EQ(t.TrackerName(), shown) << name;
    }
}

}  // namespace
