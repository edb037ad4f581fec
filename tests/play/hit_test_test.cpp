// The on-screen test and the hit test of a tap against the trackers of a frame.
#include "engine/testing/cases.h"
#include "play/level_obj.h"
#include "tests/play/play_test_level.h"
#include "tests/play/recording_play_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::engine::testing::PrintTo;

using playtest::HLevel;
using playtest::Still;
using playtest::Tracker;

struct RectCase {
    std::string name;
    float x, y, w, h;
    bool onScreen;
};

class OnScreen : public ::testing::TestWithParam<RectCase> {};

TEST_P(OnScreen, OneCornerStrictlyInside) {
    const RectCase& c = GetParam();
    EXPECT_EQ(trackerobj::IsRectonScreen(c.x, c.y, c.w, c.h, 1080, 960), c.onScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Box, OnScreen,
    ::testing::Values(RectCase{"Inside", 100, 100, 20, 20, true},
                      RectCase{"PartlyLeftOfTheScreen", -5, 100, 20, 20, true},
                      RectCase{"CornerOnTheLeftEdge", -10, 100, 20, 20, false},
                      RectCase{"CornerOnTheRightEdge", 970, 100, 20, 20, false},
                      RectCase{"JustInsideTheRightEdge", 969.5f, 100, 20, 20, true},
                      RectCase{"CornerOnTheBottomEdge", 100, 1090, 20, 20, false},
                      RectCase{"AboveTheScreen", 100, -30, 20, 20, false},
                      // Half sizes are floats: 21 wide reaches 0.5 past -10.
                      RectCase{"OddWidthHalfIsAFloat", -10, 100, 21, 20, true},
                      // Every corner outside, although the box covers the whole screen.
                      RectCase{"CoveringTheScreen", 480, 540, 2000, 2400, false},
                      RectCase{"EmptyBoxInside", 480, 540, 0, 0, true}),
    ::engine::testing::CaseName());

// Level for the tap table: tracker 1 a 20 x 20 box at (100, 200); tracker 2 a box at
// (5, 500), half off the left edge; tracker 3 21 wide centred at x = 300.5 in frame 1
// (between key frames at 300 and 301); tracker 4 out of use on top of tracker 1; tracker 5
// appears only at frame 30.
levelobj TapLevel() {
    levelobj level = HLevel(40, {Still(1, 100, 200, 40), Still(2, 5, 500, 40),
                                 Tracker(3, {{0, 300, 700}, {2, 301, 700}, {40, 301, 700}}, 21),
                                 Still(4, 100, 200, 40), Tracker(5, {{30, 600, 600}}, 20)});
    (*level.TrackObjs)[4].use = false;
    return level;
}

struct TapCase {
    std::string name;
    int frame = 1;
    int xoffset = 0, yoffset = 0;
    int x = 0, y = 0;
    bool mirror = false;
    std::vector<int> found;
};

class Taps : public playtest::PlayTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(Taps, FindsTheTrackersUnderTheTap) {
    const TapCase& c = GetParam();
    levelobj level = TapLevel();
    level.ProcessJSONLevel();
    playtest::RecordingFinds finds;
    const bool hit =
        level.checktrackers(c.frame, c.xoffset, c.yoffset, c.x, c.y, c.mirror, 0, false, nullptr);
    EXPECT_EQ(hit, !c.found.empty());
    EXPECT_EQ(finds.found, c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Tap, Taps,
    ::testing::Values(
        TapCase{.name = "Centre", .x = 100, .y = 200, .found = {1}},
        TapCase{.name = "LeftEdgeIsInside", .x = 90, .y = 200, .found = {1}},
        TapCase{.name = "OneLeftOfTheEdge", .x = 89, .y = 200},
        TapCase{.name = "BottomRightCorner", .x = 110, .y = 210, .found = {1}},
        TapCase{.name = "OneBelowTheBox", .x = 100, .y = 211},
        TapCase{.name = "OneAboveTheBox", .x = 100, .y = 189},
        // Tracker 2's box runs from -5 to 15 and is clamped to 0 .. 15.
        TapCase{.name = "ClampedPartOfABox", .x = 0, .y = 500, .found = {2}},
        TapCase{.name = "OffScreenPartOfABox", .x = -1, .y = 500},
        // Half of 21 is 10 in whole units: the box is 290.5 .. 310.5.
        TapCase{.name = "HalfWidthIsWhole", .x = 290, .y = 700},
        TapCase{.name = "InsideTheWholeHalfWidth", .x = 310, .y = 700, .found = {3}},
        TapCase{.name = "OffsetsMoveTheBox", .xoffset = 960, .x = 1060, .y = 200, .found = {1}},
        TapCase{.name = "OffsetsMoveTheBoxAway", .xoffset = 960, .x = 100, .y = 200},
        TapCase{.name = "MirroredBox", .x = 860, .y = 200, .mirror = true, .found = {1}},
        TapCase{.name = "MirrorMovesTheBoxAway", .x = 100, .y = 200, .mirror = true},
        TapCase{.name = "BeforeTheFirstKeyFrame", .frame = 10, .x = 600, .y = 600},
        TapCase{.name = "AtTheFirstKeyFrame", .frame = 30, .x = 600, .y = 600, .found = {5}}),
    ::engine::testing::CaseName());

using HitTest = playtest::PlayTest;

TEST_F(HitTest, OneTapFindsBothOverlappingTrackers) {
    levelobj level = HLevel(40, {Still(1, 100, 200, 40), Still(2, 110, 200, 40)});
    level.ProcessJSONLevel();
    playtest::RecordingFinds finds;
    EXPECT_TRUE(level.checktrackers(5, 0, 0, 105, 200, false, 1, true, nullptr));
    EXPECT_EQ(finds.found, (std::vector<int>{1, 2}));
    EXPECT_EQ(finds.hits, (std::vector<int>{1, 2}));
    ASSERT_EQ(finds.taps.size(), 2u);
    EXPECT_EQ(finds.taps[0].section, 1);
    EXPECT_TRUE(finds.taps[0].magnused);
    EXPECT_EQ(finds.taps[0].frame, 5);
}

TEST_F(HitTest, AFoundDifferenceIsAHitButNoNewFind) {
    levelobj level = HLevel(40, {Still(1, 100, 200, 40)});
    level.ProcessJSONLevel();
    playtest::RecordingFinds finds;
    ASSERT_TRUE(level.checktrackers(5, 0, 0, 100, 200, false, 0, false, nullptr));
    EXPECT_TRUE(level.checktrackers(6, 0, 0, 100, 200, false, 0, false, nullptr));
    EXPECT_EQ(finds.found, (std::vector<int>{1}));
    EXPECT_EQ(finds.hits, (std::vector<int>{1, 1}));  // the completion test runs each time
}

TEST_F(HitTest, TappingEitherOfAPairMarksBoth) {
    std::vector<trackerobj> ts;
    for (int id = 1; id <= 5; ++id)
        ts.push_back(Still(id, 100 * id, 200, 40));
    ts[2].Paired = 5;  // tracker 3
    ts[4].Paired = 3;  // tracker 5
    levelobj level = HLevel(40, ts);
    level.ProcessJSONLevel();
    EXPECT_EQ(level.trackerList, ",1,2,4,5,");

    // Without a registered handler the level marks the find itself.
    EXPECT_TRUE(level.checktrackers(5, 0, 0, 300, 200, false, 0, false, nullptr));
    EXPECT_TRUE((*level.trackers)[3].IsFound());
    EXPECT_TRUE((*level.trackers)[5].IsFound());
    EXPECT_FALSE((*level.trackers)[4].IsFound());
}

TEST_F(HitTest, ALevelWithOnlyTheSceneTrackerIsNeverHit) {
    levelobj level = HLevel(40, {});
    level.ProcessJSONLevel();
    EXPECT_EQ(level.numtracks, 0);
    EXPECT_FALSE(level.checktrackers(5, 0, 0, 0, 0, false, 0, false, nullptr));
}

// numtracks may say more than the list holds in a level built by hand: the list decides.
TEST_F(HitTest, ACountBeyondTheListIsBounded) {
    levelobj level = HLevel(40, {Still(1, 100, 200, 40)});
    level.ProcessJSONLevel();
    level.numtracks = 50;
    EXPECT_TRUE(level.checktrackers(5, 0, 0, 100, 200, false, 0, false, nullptr));
    EXPECT_EQ(level.GetTrackerArr(), (std::vector<std::string>{"1"}));
}

}  // namespace
