// Positioning the found markers of both halves through the scene's marker placer->
#include "play/level_obj.h"
#include "tests/play/play_test_level.h"
#include "tests/play/recording_play_hooks.h"

#include <gtest/gtest.h>

namespace {

using playtest::HLevel;
using playtest::RecordingPlacer;
using playtest::Still;
using playtest::Tracker;

// These tests find trackers on a small level, draw one frame through drawALLtrackers, and compare
// what the recording placer was told with the expected rectangles, active flags and BackOnScreen
// flags. The fixture builds the level and registers the placer as a hook before the base set-up
// runs. A tracker is drawn once it is marked found and is on screen in the given frame; the cheat
// flag lifts both the need for a find and the type filter. Section 0 is the first half and section
// 1 the second.
class DrawTrackers : public playtest::PlayTest {
  protected:
    void SetUp() override {
        // First: the hooks' engine starts with every class-wide field reset.
        placer = &hooks.Add<RecordingPlacer>();
        playtest::PlayTest::SetUp();
    }
    // Takes things down in the reverse order of SetUp: the hooks close while the base fixture is
    // still up.
    void TearDown() override {
        hooks.Close();
        playtest::PlayTest::TearDown();
    }
    // Tracker 1 at (100, 200), 20 x 30; tracker 2 at (300, 400); tracker 3 on screen only
    // in frames 10 to 20.
    static levelobj Level(const std::string& leveltype) {
        levelobj level = HLevel(40, {Still(1, 100, 200, 40), Still(2, 300, 400, 40),
                                     Tracker(3, {{10, 500, 100}, {20, 500, 100}})});
        (*level.TrackObjs)[1].Height = 30;
        // The halves of a "V" level lie one above the other, so each is 1920 x 540 and the second
        // begins at y = 540.
        if (leveltype == "V") {
            level.leveltype = "V";
            level.trackscrwidth = 1920;
            level.trackscrheight = 540;
        } else {
            level.leveltype = leveltype;
        }
        // Runs last, once the changed height, the type and the half size are all in place.
        level.ProcessJSONLevel();
        return level;
    }
    playtest::HookScene hooks;
    RecordingPlacer* placer = nullptr;
};

TEST_F(DrawTrackers, NothingBeforeTheFirstFindUnlessCheating) {
    levelobj level = Level("H");
    level.drawALLtrackers(5, false, "o");
    EXPECT_TRUE(placer->placements.empty());
    // Stricter than an empty placement list: without a find the draw does not even switch a marker
    // off.
    EXPECT_EQ(placer->activeCalls, 0);

    level.drawALLtrackers(5, true, "o");
    EXPECT_EQ(placer->placements.size(), 4u);  // trackers 1 and 2 in both halves
    EXPECT_TRUE(placer->Active(2, 1));
    EXPECT_FALSE(placer->Active(3, 0));  // off screen in frame 5
}

TEST_F(DrawTrackers, AFoundTrackerIsPlacedInBothHalves) {
    struct Case {
        std::string leveltype;
        bool mirror;
        // Left, top, width and height. The tracker position is its centre, so (100, 200) at 20 x
        // 30 gives left 100 - 10 = 90 and top 200 - 15 = 185.
        HDRect first, second;
    };
    // The second rectangle is the first one moved by a half: 960 + 90 = 1050 across for "H", 540 +
    // 185 = 725 down for "V".
    const Case cases[] = {
        {"H", false, {90, 185, 20, 30}, {1050, 185, 20, 30}},
        {"H", true, {90, 185, 20, 30}, {1810, 185, 20, 30}},  // 960 + (960 - 100) - 10
        {"V", false, {90, 185, 20, 30}, {90, 725, 20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leveltype + (c.mirror ? " mirrored" : ""));
        // One placer serves all cases, so the placements of the case before must go first.
        placer->Clear();
        levelobj level = Level(c.leveltype);
        level.includesmirror = c.mirror;
        level.MarkTrackerFound(1);
        level.drawALLtrackers(5, false, "o");
        ASSERT_EQ(placer->placements.size(), 2u);
        const auto* first = placer->Find(1, 0);
        const auto* second = placer->Find(1, 1);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->rect, c.first);
        EXPECT_EQ(second->rect, c.second);
        EXPECT_TRUE(placer->Active(1, 0));
        EXPECT_TRUE(placer->Active(1, 1));
        // Tracker 2 is on screen in frame 5 too, but it was not found.
        EXPECT_FALSE(placer->Active(2, 0));
        EXPECT_FALSE(placer->Active(2, 1));
    }
}

TEST_F(DrawTrackers, OtherLevelTypesHaveOneHalf) {
    levelobj level = Level("F");
    level.MarkTrackerFound(1);
    level.drawALLtrackers(5, false, "o");
    ASSERT_EQ(placer->placements.size(), 1u);
    EXPECT_EQ(placer->placements[0].section, 0);
}

// BackOnScreen is kept per half: drawing the first half must not make the second half's
// marker look as if it had been on screen already.
TEST_F(DrawTrackers, BackOnScreenWhenTheTrackerReturns) {
    // One level serves the whole sequence, because the on-screen memory under test carries over
    // from one draw to the next.
    levelobj level = Level("H");
    level.MarkTrackerFound(3);
    const auto backOnScreen = [&](int frame) {
        placer->Clear();
        level.drawALLtrackers(frame, false, "o");
        if (placer->placements.empty())
            return std::string("none");
        // One letter for each placement, so "BB" means that both halves were drawn and both report
        // a return.
        std::string out;
        for (const auto& p : placer->placements)
            out += p.BackOnScreen ? "B" : "-";
        return out;
    };
    EXPECT_EQ(backOnScreen(5), "none");
    EXPECT_FALSE(placer->Active(3, 0));
    EXPECT_EQ(backOnScreen(10), "BB");
    EXPECT_EQ(backOnScreen(11), "--");
    EXPECT_EQ(backOnScreen(25), "none");
    // Going back from frame 25 to 15 counts as a return as well: what matters is that the last
    // draw had the tracker off screen, not the direction of play.
    EXPECT_EQ(backOnScreen(15), "BB");
}

TEST_F(DrawTrackers, TypeFilterUnlessCheating) {
    struct Case {
        std::string type;
        bool cheat;
        bool drawn;
    };
    for (const Case& c : {Case{"", false, true}, Case{"a", false, true}, Case{"b", false, true},
                          Case{"o", false, true}, Case{"x", false, false}, Case{"x", true, true}}) {
        SCOPED_TRACE("type '" + c.type + "'" + (c.cheat ? " cheat" : ""));
        placer->Clear();
        // A fresh level each time, so neither the find nor the type carries over.
        levelobj level = Level("H");
        (*level.trackers)[1].trackertype = c.type;
        level.MarkTrackerFound(1);
        level.drawALLtrackers(5, c.cheat, "o");
        EXPECT_EQ(placer->Find(1, 0) != nullptr, c.drawn);
        EXPECT_EQ(placer->Active(1, 0), c.drawn);
    }
}

// The second half takes the requested type; the first half always asks for "o".
TEST_F(DrawTrackers, TheRequestedTypeAppliesToTheSecondHalf) {
    levelobj level = Level("H");
    (*level.trackers)[1].trackertype = "q";
    level.MarkTrackerFound(1);
    level.drawALLtrackers(5, false, "q");
    EXPECT_EQ(placer->Find(1, 0), nullptr);
    EXPECT_NE(placer->Find(1, 1), nullptr);
}

TEST_F(DrawTrackers, TheGameLogsCountGatesTheMarkers) {
    levelobj level = Level("H");
    // With this hook in place the count of finds comes from it, and it is zero although the level
    // itself has tracker 1 marked.
    hooks.Add<playtest::RecordingFinds>();  // no finds recorded yet
    level.MarkTrackerFound(1);
    level.drawALLtrackers(5, false, "o");
    EXPECT_TRUE(placer->placements.empty());
    // A tap on the centre of tracker 2 records the first find. Both markers then appear, including
    // that of tracker 1, which had been held back only by the zero count.
    ASSERT_TRUE(level.checktrackers(5, 0, 0, 300, 400, false, 0, false, nullptr));
    level.drawALLtrackers(5, false, "o");
    EXPECT_NE(placer->Find(1, 0), nullptr);
    EXPECT_NE(placer->Find(2, 1), nullptr);
}

}  // namespace
