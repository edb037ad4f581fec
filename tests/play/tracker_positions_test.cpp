// Where a tracker's centre is in a frame: its own track plus the scene's motion, the
// offsets, the mirror of the second half, the scale and the display offsets.
#include "engine/testing/cases.h"
#include "play/level_obj.h"
#include "tests/play/play_test_level.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ::engine::testing::PrintTo;

using playtest::HLevel;
using playtest::Still;
constexpr float Off = trackerobj::OffScreen;

struct PositionCase {
    std::string name;
    float trackscrwidth = 960;
    float moviescale = 1;
    int disp_xoffset = 0, disp_yoffset = 0;
    // The scene-motion tracker and tracker 1: position and offsets.
    int sceneX = 0, sceneY = 0, sceneWidthOff = 0, sceneHeightOff = 0;
    int x = 500, y = 300, widthOff = 0, heightOff = 0;
    int t = 1;
    bool mirror = false;
    float expectX = 0, expectY = 0;
};

class Positions : public playtest::PlayTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(Positions, CentreOfTheTracker) {
    const PositionCase& c = GetParam();
    levelobj level = HLevel(50, {Still(1, c.x, c.y, 50)});
    level.trackscrwidth = c.trackscrwidth;
    level.moviescale = c.moviescale;
    level.disp_xoffset = c.disp_xoffset;
    level.disp_yoffset = c.disp_yoffset;
    trackerobj& scene = (*level.TrackObjs)[0];
    scene = Still(0, c.sceneX, c.sceneY, 50, 1);
    scene.WidthOff = c.sceneWidthOff;
    scene.HeightOff = c.sceneHeightOff;
    (*level.TrackObjs)[1].WidthOff = c.widthOff;
    (*level.TrackObjs)[1].HeightOff = c.heightOff;
    level.ProcessJSONLevel();

    EXPECT_FLOAT_EQ(level.GetTrackerX(c.t, 20, c.mirror), c.expectX);
    EXPECT_FLOAT_EQ(level.GetTrackerY(c.t, 20), c.expectY);
}

INSTANTIATE_TEST_SUITE_P(
    Level, Positions,
    ::testing::Values(
        PositionCase{.name = "Plain", .expectX = 500, .expectY = 300},
        PositionCase{.name = "MirroredInTheHalf", .mirror = true, .expectX = 460, .expectY = 300},
        // With the default width of 1920 the mirrored marker is at 1420.
        PositionCase{.name = "MirroredFullWidth",
                     .trackscrwidth = 1920,
                     .mirror = true,
                     .expectX = 1420,
                     .expectY = 300},
        // The scene's WidthOff moves every tracker; its HeightOff moves only itself.
        PositionCase{.name = "SceneMotionAndOffsets",
                     .sceneX = 100,
                     .sceneY = 50,
                     .sceneWidthOff = 7,
                     .sceneHeightOff = 9,
                     .widthOff = 3,
                     .heightOff = 4,
                     .expectX = 610,
                     .expectY = 354},
        PositionCase{.name = "SceneMotionMirrored",
                     .sceneX = 100,
                     .sceneY = 50,
                     .sceneWidthOff = 7,
                     .widthOff = 3,
                     .mirror = true,
                     .expectX = 350,
                     .expectY = 350},
        PositionCase{.name = "SceneTrackerItself",
                     .sceneX = 100,
                     .sceneY = 50,
                     .sceneWidthOff = 7,
                     .sceneHeightOff = 9,
                     .t = 0,
                     .expectX = 107,
                     .expectY = 59},
        PositionCase{.name = "ScaleAfterDisplayOffsets",
                     .moviescale = 2,
                     .disp_xoffset = 10,
                     .disp_yoffset = 20,
                     .expectX = 980,
                     .expectY = 560},
        PositionCase{.name = "UnknownTracker", .t = 7, .expectX = Off, .expectY = Off},
        PositionCase{.name = "NegativeTracker", .t = -1, .expectX = Off, .expectY = Off}),
    ::engine::testing::CaseName());

using PositionEdges = playtest::PlayTest;

TEST_F(PositionEdges, FramesOutsideTheArraysAreOffScreen) {
    levelobj level = HLevel(50, {Still(1, 500, 300, 50)});
    level.ProcessJSONLevel();
    for (int frame : {-1, 55, 1000000}) {
        EXPECT_FLOAT_EQ(level.GetActualTrackerX(1, frame), Off) << frame;
        EXPECT_FLOAT_EQ(level.GetTrackerX(1, frame, false), Off) << frame;
        EXPECT_FLOAT_EQ(level.GetTrackerY(1, frame), Off) << frame;
    }
    // The four padding slots past the clip repeat slot 0; the last one is off screen.
    EXPECT_FLOAT_EQ(level.GetActualTrackerX(1, 53), 500);
    EXPECT_FLOAT_EQ(level.GetActualTrackerX(1, 54), Off);
}

// A panning scene must not carry a tracker that is outside the picture back onto the
// screen, nor a tracker sit in the picture while the scene is outside it.
TEST_F(PositionEdges, OffScreenIsNotMovedByTheScene) {
    levelobj level = HLevel(50, {playtest::Tracker(1, {{20, 500, 300}, {49, 500, 300}})});
    (*level.TrackObjs)[0] = playtest::Tracker(0, {{0, 1200, 0}, {40, 1200, 0}}, 1);
    level.ProcessJSONLevel();
    EXPECT_FLOAT_EQ(level.GetActualTrackerX(1, 10), Off);
    EXPECT_FLOAT_EQ(level.GetTrackerX(1, 10, false), Off);
    EXPECT_FLOAT_EQ(level.GetTrackerX(1, 25, false), 1700);
    EXPECT_FLOAT_EQ(level.GetTrackerX(1, 45, false), Off);  // the scene is past its last
    EXPECT_FALSE((*level.TrackObjs)[1].IsTrackerOnScreen(level, 10));
}

// A mirrored "V" level flips left and right as an "H" level does.
TEST_F(PositionEdges, MirroredVLevelFlipsHorizontally) {
    levelobj level = playtest::VLevel(50, {Still(1, 500, 300, 50)});
    level.includesmirror = true;
    level.ProcessJSONLevel();
    EXPECT_FLOAT_EQ(level.GetTrackerX(1, 20, true), 1420);
    EXPECT_FLOAT_EQ(level.GetTrackerY(1, 20), 300);
}

}  // namespace
