#pragma once
// Levels built in code for the play tests, and a fixture that makes the settings that
// shape them plain: trackers keep the sizes a test gives them (minimum size 1), and no
// marker placer or find handler is registered unless a test registers one.
#include "core/app/app.h"
#include "play/draw_objects.h"
#include "play/found_marker_placer.h"
#include "play/level_obj.h"
#include "play/tracker_find_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace playtest {

// A tracker at array position id with its key frames; a 20 x 20 box by default.
inline trackerobj Tracker(int id, std::vector<CoordsFXY> keys = {}, int size = 20) {
    trackerobj t;
    t.name = "Tracker " + std::to_string(id);
    t.trackid = id;
    t.Width = t.Height = size;
    t.TrackPositions = std::move(keys);
    return t;
}

// A tracker that stays at (x, y) for the whole clip.
inline trackerobj Still(int id, int x, int y, int numframes, int size = 20) {
    return Tracker(id, {{0, x, y}, {numframes, x, y}}, size);
}

// An "H" level with halves of 960 x 1080 and no reverse; tracker 0 at rest at (0, 0) is
// added in front of the given ones.
inline levelobj HLevel(int numframes, std::vector<trackerobj> rest) {
    levelobj level("test", "level-TEST-1-1.json");
    level.levelcode = "TEST-1";
    level.leveltype = "H";
    level.trackscrwidth = 960;
    level.trackscrheight = 1080;
    level.numframes = numframes;
    level.includesreverse = false;
    level.TrackObjs = std::make_shared<levelobj::TrackerVec>();
    level.TrackObjs->push_back(Still(0, 0, 0, numframes, 1));
    for (auto& t : rest)
        level.TrackObjs->push_back(std::move(t));
    return level;
}

// The same as a "V" level: halves of 1920 x 540.
inline levelobj VLevel(int numframes, std::vector<trackerobj> rest) {
    levelobj level = HLevel(numframes, std::move(rest));
    level.leveltype = "V";
    level.trackscrwidth = 1920;
    level.trackscrheight = 540;
    return level;
}

class PlayTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        App::ResetClassState();
        App::CSI->MinTrackerSize = 1;
        App::CSI->MinTrackerSizeArr.clear();
        DrawObjects::ResetClassState();
        IFoundMarkerPlacer::Register(nullptr);
        ITrackerFindHandler::Register(nullptr);
    }
};

}  // namespace playtest
