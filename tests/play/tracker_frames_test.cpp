// Key-frame expansion: one slot (frame number, X, Y) per video frame from a few key frames.
#include "engine/testing/cases.h"
#include "play/tracker_obj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ::engine::testing::PrintTo;

// Marks a slot where the tracker is not shown; it stands in both X and Y.
constexpr float Off = trackerobj::OffScreen;

// One expected entry. The slot and the frame number stored in it are kept apart because they can
// differ: with double reverse, slot 60 of 100 holds frame 10.
struct Slot {
    int slot;
    float frame;
    float x;
    float y;
};

// The arguments of one expansion and the slots to look at afterwards. The cases fill it by
// position, so the two neighbouring bools, reverse and then doublereverse, are easy to swap
// without the compiler noticing.
struct ExpansionCase {
    std::string name;
    // The arrays hold five slots more than this. The first four repeat the position of slot 0
    // under their own frame numbers, and the fifth is off screen: with 100 frames, 100 to 103 copy
    // slot 0 and 104 does not. A negative count is treated as 0, which leaves just these five.
    int numframes;
    // The second half mirrors the first: with 100 frames slot n is copied to 99 - n, so a key at
    // 10 also fills 89. A key above slot 50 is not placed, yet the line towards it is drawn up to
    // 50. From 300 at 10 to 600 at 60 the step is 6 a frame, which gives 528 at slot 48 and 540 at
    // 50.
    bool reverse;
    // Plays the mirrored run twice, each in half the slots. With 100 frames a key at 10 fills 10
    // and 89 as before, and also 60 (10 + 50) and 39 (89 - 50); the last two keep the frame
    // numbers 10 and 89.
    bool doublereverse;
    // Multiplies the key-frame numbers before the slots are filled. At 1.5 the keys 2 and 4 move
    // to 3 and 6, and slots 4 and 5 are worked out between them.
    float timescale;
    // 0 is the scene tracker. It ignores the time scale and double reverse, and without key frames
    // it rests at (0, 0), where a difference would be off screen.
    int trackid;
    // Frame number, X, Y, expected in rising order of frame; the expansion does not sort them.
    std::vector<CoordsFXY> keys;
    // Just the telling slots, mostly those on either side of a change; the others are not checked.
    std::vector<Slot> expect;
};

class Expansion : public ::testing::TestWithParam<ExpansionCase> {};

TEST_P(Expansion, FillsTheSlots) {
    const ExpansionCase& c = GetParam();
    trackerobj t;
    t.trackid = c.trackid;
    t.TrackPositions = c.keys;
    // Everything is read from the tracker's own fields afterwards, so trackid and TrackPositions
    // must be set before this call.
    t.loadtrackerDetailsJSON(c.numframes, c.reverse, c.doublereverse, c.timescale);
    ASSERT_TRUE(t.loadedtrackerframes);
    // Clamped before the cast, since a negative count would wrap round to a huge size: -7 gives 5
    // slots, 20 gives 25. The size checks are ASSERTs because the loop below indexes all three
    // arrays without a check of its own.
    const auto slots = static_cast<std::size_t>(std::max(c.numframes, 0) + 5);
    ASSERT_EQ(t.trackerframesFR.size(), slots);
    ASSERT_EQ(t.trackerframesX.size(), slots);
    ASSERT_EQ(t.trackerframesY.size(), slots);
    for (const Slot& s : c.expect) {
        // Adds the slot to a failure message, which would otherwise not say which entry of the
        // case was wrong.
        SCOPED_TRACE("slot " + std::to_string(s.slot));
        const auto i = static_cast<std::size_t>(s.slot);
        EXPECT_FLOAT_EQ(t.trackerframesFR[i], s.frame);
        // Tolerates the last-digit differences that interpolation in float can leave.
        EXPECT_FLOAT_EQ(t.trackerframesX[i], s.x);
        EXPECT_FLOAT_EQ(t.trackerframesY[i], s.y);
    }
}

// A tracker is shown from its first key frame to its last and is off screen outside that span; its
// last position is not held. Between keys it moves in equal steps: 100 to 140 over four frames is
// 10 a frame. The same sum holds for a key before the clip: from 10 at frame -5 to 60 at frame 5
// the step is 5, so slot 5, five frames on, holds frame 0 at 35. A key far past the end must write
// nothing, neither in the clip nor beyond the arrays.
INSTANTIATE_TEST_SUITE_P(
    KeyFrames, Expansion,
    ::testing::Values(
        ExpansionCase{"LeadInBeforeTheFirstKeyFrame",
                      20,
                      false,
                      false,
                      1,
                      1,
                      {{5, 100, 50}},
                      {{0, 0, Off, Off},
                       {4, 4, Off, Off},
                       {5, 5, 100, 50},
                       {6, 6, Off, Off},  // off screen again after the last key frame
                       {20, 20, Off, Off},
                       {24, 24, Off, Off}}},
        ExpansionCase{"StraightLineBetweenKeyFrames",
                      30,
                      false,
                      false,
                      1,
                      1,
                      {{10, 100, 0}, {14, 140, 40}},
                      {{10, 10, 100, 0},
                       {11, 11, 110, 10},
                       {12, 12, 120, 20},
                       {13, 13, 130, 30},
                       {14, 14, 140, 40}}},
        ExpansionCase{"AdjacentKeyFramesHaveNothingBetween",
                      30,
                      false,
                      false,
                      1,
                      1,
                      {{10, 100, 0}, {11, 110, 5}},
                      {{10, 10, 100, 0}, {11, 11, 110, 5}, {12, 12, Off, Off}}},
        ExpansionCase{"ReverseMirrorsTheFirstHalf",
                      100,
                      true,
                      false,
                      1,
                      1,
                      {{10, 300, 7}},
                      {{10, 10, 300, 7}, {89, 89, 300, 7}, {9, 9, Off, Off}, {90, 90, Off, Off}}},
        ExpansionCase{"ReverseDropsKeyFramesAboveTheHalf",
                      100,
                      true,
                      false,
                      1,
                      1,
                      {{10, 300, 0}, {60, 600, 0}},
                      // Interpolation runs up to slot 50; slot 49 is then overwritten by the
                      // reverse copy of slot 50, the later write.
                      {{48, 48, 528, 0}, {49, 49, 540, 0}, {50, 50, 540, 0}, {51, 51, 528, 0}}},
        ExpansionCase{"DoubleReverseFillsFourQuarters",
                      100,
                      true,
                      true,
                      1,
                      1,
                      {{10, 300, 3}},
                      {{10, 10, 300, 3}, {60, 10, 300, 3}, {89, 89, 300, 3}, {39, 89, 300, 3}}},
        ExpansionCase{"SceneTrackerIgnoresDoubleReverse",
                      100,
                      true,
                      true,
                      1,
                      0,
                      {{10, 300, 3}},
                      {{10, 10, 300, 3}, {89, 89, 300, 3}, {60, 60, Off, Off}, {39, 39, Off, Off}}},
        ExpansionCase{"PaddingRepeatsSlotZero",
                      100,
                      true,
                      false,
                      1,
                      1,
                      {{0, 77, 66}},
                      {{100, 100, 77, 66}, {103, 103, 77, 66}, {104, 104, Off, Off}}},
        // 0.8 x 10 is exactly 8 in float: eight lead-in slots, not nine.
        ExpansionCase{"TimeScaleInFloat",
                      40,
                      false,
                      false,
                      0.8f,
                      1,
                      {{10, 100, 100}},
                      {{7, 7, Off, Off}, {8, 8, 100, 100}}},
        ExpansionCase{"SceneTrackerIgnoresTimeScale",
                      40,
                      false,
                      false,
                      0.8f,
                      0,
                      {{10, 100, 100}},
                      {{8, 8, Off, Off}, {10, 10, 100, 100}}},
        ExpansionCase{
            "FractionalTimeScaleInterpolates",
            40,
            false,
            false,
            1.5f,
            1,
            {{2, 0, 0}, {4, 30, 60}},  // key frames at 3 and 6
            {{2, 2, Off, Off}, {3, 3, 0, 0}, {4, 4, 10, 20}, {5, 5, 20, 40}, {6, 6, 30, 60}}},
        ExpansionCase{"KeyFrameFarBeyondTheClip",
                      100,
                      true,
                      false,
                      1,
                      1,
                      {{2000000000, 5, 5}},
                      {{0, 0, Off, Off}, {50, 50, Off, Off}, {99, 99, Off, Off}}},
        ExpansionCase{"NegativeKeyFrameStartsAtSlotZero",
                      40,
                      false,
                      false,
                      1,
                      1,
                      {{-5, 10, 10}, {5, 60, 60}},
                      // Slots and frame numbers part: the fill after frame 5 runs from slot 6
                      // and takes the key position of slot 10 with it.
                      {{0, -5, 10, 10}, {5, 0, 35, 35}, {6, 6, Off, Off}, {10, 10, Off, Off}}},
        ExpansionCase{"KeyFramesOutOfOrderDoNotInterpolate",
                      40,
                      false,
                      false,
                      1,
                      1,
                      {{10, 100, 0}, {4, 40, 0}},
                      // The fill after the last key frame (4) runs over the earlier slots.
                      {{4, 4, Off, Off}, {10, 10, Off, Off}, {11, 11, Off, Off}}},
        ExpansionCase{"NoKeyFramesPutADifferenceOffScreen",
                      10,
                      true,
                      false,
                      1,
                      1,
                      {},
                      {{0, 0, Off, Off}, {9, 9, Off, Off}, {10, 10, Off, Off}, {14, 14, Off, Off}}},
        ExpansionCase{"NoKeyFramesLeaveTheSceneAtRest",
                      10,
                      false,
                      false,
                      1,
                      0,
                      {},
                      {{0, 0, 0, 0}, {9, 0, 0, 0}, {10, 10, 0, 0}}},
        ExpansionCase{"NegativeFrameCountGivesOnlyPadding",
                      -7,
                      false,
                      false,
                      1,
                      1,
                      {{0, 3, 4}},
                      {{0, 0, 3, 4}, {3, 3, 3, 4}, {4, 4, Off, Off}}}),
    ::engine::testing::CaseName());

// With 100 frames and reverse the limit is 50, so the key at 60 lies above it. Interpolation stops
// at 540, so a 600 in any slot could only come from the key itself. The whole array is searched,
// the padding included.
TEST(ExpansionLimits, AKeyFrameAboveTheLimitWritesNothing) {
    trackerobj t;
    t.trackid = 1;
    t.TrackPositions = {{10, 300, 0}, {60, 600, 0}};
    t.loadtrackerDetailsJSON(100, true, false, 1);
    EXPECT_EQ(std::count(t.trackerframesX.begin(), t.trackerframesX.end(), 600.0f), 0);
}

// The scale alone still fits a float, whose largest value is about 3.4e38; the product with frame
// 10 is what overflows. Such a value has no valid conversion to a slot number, so the key must be
// dropped first. The tracker is number 1 because tracker 0 would ignore the scale and place the
// key at 10.
TEST(ExpansionLimits, AnOverflowingTimeScaleSkipsTheKeyFrame) {
    trackerobj t;
    t.trackid = 1;
    t.TrackPositions = {{10, 300, 0}};
    t.loadtrackerDetailsJSON(20, false, false, 3.0e38f);  // 3e39 is no float
    EXPECT_EQ(std::count(t.trackerframesX.begin(), t.trackerframesX.end(), 300.0f), 0);
}

}  // namespace
