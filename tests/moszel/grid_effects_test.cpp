// The correct-tile outlines (loops built from the free sides of the tiles at home, straight
// runs kept as their ends) and the brightening while they are shown.
#include "moszel/grid_effects.h"
#include "engine/core/device.h"
#include "engine/core/time.h"
#include "engine/testing/harness.h"
#include "moszel/edge_lines_control.h"
#include "moszel/grid_properties.h"
#include "play/draw_objects.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks the outlines and tints that GridEffects draws on a 3 by 3 grid, with the grid, the line
// control and the effects as components of one object. The tests write a known arrangement
// straight into the grid, start a showing, a fade or a drag, run the harness clock, and read back
// the tints, widths and line points. GridList maps a position to the tile lying there, GridListLoc
// maps a tile to its position, and the two must stay inverse. TilesTint is indexed by position,
// with 1 as the untouched value.
class CorrectTiles : public ::testing::Test {
  protected:
    // The screen size is set before ScrResChged, and a frame runs between adding the components
    // and building the grid. InitGrid is checked with EXPECT because a fatal ASSERT cannot be used
    // in a constructor.
    CorrectTiles() {
        engine::Screen::Set(1920, 1080, 96);
        DrawObjects::ScrResChged();
        engine::Object* game = engine::Object::Create("MoszelMain");
        grid = game->AddComponent<MZGridProperties>();
        edges = game->AddComponent<EdgeLinesControl>();
        effects = game->AddComponent<GridEffects>();
        edges->lineRendererPrefabParent = engine::Object::Create("Outlines");
        h.RunFrames(1);
        grid->MZGP.XSize = grid->MZGP.YSize = 3;
        EXPECT_TRUE(grid->InitGrid(grid->MZGP));
    }
    // Exactly these positions hold their own tiles; the others are rotated among themselves.
    void OnlyCorrect(const std::set<int>& correct) {
        std::vector<int> rest;
        for (int p = 0; p < 9; ++p)
            if (!correct.count(p))
                rest.push_back(p);
        // Tiles in the set go to their own positions and the rest take the next one in the list.
        // For {4} the rest is 0, 1, 2, 3, 5, 6, 7, 8, so position 3 holds tile 5 and position 8
        // holds tile 0. A set of eight would break the promise: the one position left over would
        // be given its own tile. An empty set or a full one works.
        std::vector<int> tiles(9);
        for (int p : correct)
            tiles[static_cast<std::size_t>(p)] = p;
        for (std::size_t i = 0; i < rest.size(); ++i)
            tiles[static_cast<std::size_t>(rest[i])] = rest[(i + 1) % rest.size()];
        grid->GridList = tiles;
        for (int p = 0; p < 9; ++p)
            grid->GridListLoc[static_cast<std::size_t>(tiles[static_cast<std::size_t>(p)])] = p;
    }
    engine::testing::Harness h;
    MZGridProperties* grid = nullptr;
    EdgeLinesControl* edges = nullptr;
    GridEffects* effects = nullptr;
};

TEST_F(CorrectTiles, OutlinesAreClosedLoopsAroundEachGroup) {
    struct Case {
        const char* name;
        std::set<int> correct;
        std::vector<std::size_t> loopPoints;  // drawn points of each loop
    };
    const Case cases[] = {
        {"one tile in the middle", {4}, {4}},
        {"two side by side in the bottom row", {0, 1}, {4}},
        {"an L of three", {0, 1, 3}, {6}},
        {"two groups", {0, 8}, {4, 4}},
        {"every tile", {0, 1, 2, 3, 4, 5, 6, 7, 8}, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlyCorrect(c.correct);
        // An unchanged set reuses its lines, so the remembered set is emptied to have each case
        // build its outline anew.
        effects->CorrectTiles.clear();
        effects->ShowCorrectTiles();
        ASSERT_EQ(effects->EdgeLines.size(), c.loopPoints.size());
        for (const auto& line : effects->EdgeLines)
            EXPECT_TRUE(line->CompleteLoop());
        ASSERT_EQ(effects->EdgeLineRenders.size(), c.loopPoints.size());
        std::vector<std::size_t> counts;
        for (auto* line : effects->EdgeLineRenders) {
            counts.push_back(line->positions().size());
            EXPECT_TRUE(line->loop);
        }
        // The order in which the loops are found is not part of the check, so the counts are
        // sorted, and loopPoints has to be listed in ascending order.
        std::sort(counts.begin(), counts.end());
        EXPECT_EQ(counts, c.loopPoints);
        effects->FinishCorrectTiles();
    }
}

TEST_F(CorrectTiles, TheMiddleTilesOutlineIsInsetFromItsEdges) {
    OnlyCorrect({4});
    effects->ShowCorrectTiles();
    ASSERT_EQ(effects->EdgeLineRenders.size(), 1u);
    const auto& points = effects->EdgeLineRenders[0]->positions();
    const engine::Vec2 centre = grid->GetPanelScreenCenter(4);
    // The offset is a fraction of the screen width and is used for both axes, so the gap is the
    // same number of pixels at the sides as at the top and bottom. The absolute distances below
    // let one check serve all four corners, whatever their order.
    const float inset = effects->EdgeOffSetAmt * 1920;
    for (const auto& p : points) {
        EXPECT_NEAR(std::abs(p.x - centre.x), grid->GetPanelScreenWidth() / 2 - inset, 1e-3);
        EXPECT_NEAR(std::abs(p.y - centre.y), grid->GetPanelScreenHeight() / 2 - inset, 1e-3);
    }
}

TEST_F(CorrectTiles, ShowingBrightensStoppingEndsAndAnUnchangedSetReusesTheLines) {
    // Positions 0 and 1 are home. The other seven are rotated, so position 5 holds tile 6 and
    // serves as the tile that must not brighten.
    OnlyCorrect({0, 1});
    effects->ShowCorrectTiles();
    EXPECT_TRUE(effects->ShowingEdges);
    h.RunFor(0.5);
    EXPECT_FLOAT_EQ(effects->TilesTint[0], effects->ShowTint);
    EXPECT_FLOAT_EQ(effects->TilesTint[5], 1) << "a tile away from home keeps its tint";
    // The pointer is kept to compare identities later: a rebuilt outline could have equal points
    // and still not be the same renderer.
    auto* first = effects->EdgeLineRenders.at(0);
    effects->StopCorrectTiles();
    h.RunFor(0.5);
    EXPECT_FALSE(effects->ShowingCorrectTiles);
    EXPECT_FALSE(first->object()->activeSelf()) << "the outline is hidden";
    EXPECT_FLOAT_EQ(effects->TilesTint[0], 1);

    effects->ShowCorrectTiles();
    EXPECT_EQ(effects->EdgeLineRenders.at(0), first) << "no rebuild for the same tiles";
    EXPECT_TRUE(first->object()->activeSelf());
    EXPECT_EQ(edges->AvailableLineRenderers.size(), 1u);
}

TEST_F(CorrectTiles, ADragDimsTheGroupAndADropHomeFlashes) {
    OnlyCorrect({});
    // Positions 1 and 2 hold tiles 4 and 5: joined, and they move together.
    grid->GridList = {3, 4, 5, 6, 7, 8, 0, 1, 2};
    for (int p = 0; p < 9; ++p)
        grid->GridListLoc[static_cast<std::size_t>(grid->GridList[static_cast<std::size_t>(p)])] =
            p;
    // Position p holds tile p + 3 modulo 9, so one row's shift brings a tile home: position 1
    // dropped on position 4 takes tile 4 there, and its neighbour, tile 5, goes from position 2 to
    // position 5.
    grid->SwitchGridEffect(true);
    grid->SetInitMovePanel(1, grid->GetPanelScreenCenter(1));
    EXPECT_FLOAT_EQ(effects->TilesTint[1], effects->BlankTilesValue);
    EXPECT_FLOAT_EQ(effects->TilesTint[2], effects->BlankTilesValue) << "the joined neighbour";
    EXPECT_EQ(grid->GSP.MovePanelarray[4], 1);
    EXPECT_EQ(grid->GSP.MovePanelarray[5], 1);
    grid->DragMovingPanel(grid->GetPanelScreenCenter(4));
    grid->MouseOverPanel(grid->GetPanelScreenCenter(4));
    grid->JigSawSwitchMovingPanelWithMouseOver();
    // The flash is looked for as soon as the move ends, since it stops by itself within the second
    // that follows.
    ASSERT_TRUE(h.RunUntil([&] { return !grid->Moving(); }, 2));
    EXPECT_TRUE(grid->IsPanelCorrect(4));
    EXPECT_TRUE(grid->IsPanelCorrect(5)) << "the group landed together";
    EXPECT_TRUE(effects->ShowingCorrectTiles) << "the new tiles at home flash";
    h.RunFor(1);
    EXPECT_FALSE(effects->ShowingCorrectTiles);
}

TEST_F(CorrectTiles, TheFadesRunFromTheirStartToTheirEndAndMayFinishTheShowing) {
    struct Case {
        const char* name;
        // A negative start means from nothing, so the tint begins at 0 and not at -1.
        float start, end;
        bool finishes;
        float firstTint;  // the tile's factor as soon as the fade starts
        float lastTint;   // and once it ended (a finished showing resets the factors)
    };
    const Case cases[] = {
        {"from a start value", 0.5f, 1.2f, false, 0.5f, 1.2f},
        {"from nothing, finishing", -1, 1.4f, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlyCorrect({4});
        effects->ShowCorrectTiles();
        h.RunFor(0.5);
        // The tint is set to a plain 1 first, so that a firstTint of 0.5 or 0 can come from
        // nothing but the start of the fade.
        effects->SetTilesTint(4, 1);
        effects->FadeTintTiles({4}, c.start, c.end, 0.2f, c.finishes);
        EXPECT_FLOAT_EQ(effects->TilesTint[4], c.firstTint);
        // Two frames must take less than the 0.1 seconds of this fade, or the width would already
        // be at its end value. The edge fade is also over before the 0.2 second tint fade, which
        // in the second case finishes the showing and brings the tint to 1 instead of 1.4.
        effects->FadeCorrectTilesEdges(c.start < 0 ? -1 : 0.0005f, 0.001f, 0.1f, false);
        h.RunFrames(2);
        EXPECT_GT(effects->GridEdgeWidthCurr, 0);
        EXPECT_LT(effects->GridEdgeWidthCurr, 0.001f);
        h.RunFor(0.5);
        EXPECT_FLOAT_EQ(effects->TilesTint[4], c.lastTint);
        EXPECT_FLOAT_EQ(effects->GridEdgeWidthCurr, 0.001f);
        EXPECT_EQ(effects->ShowingCorrectTiles, !c.finishes);
        effects->FinishCorrectTiles();
    }
}

// Positions 0 to 2 and 3 to 8 as given, with GridListLoc to match.
void SetGrid(MZGridProperties& grid, const std::vector<int>& tiles) {
    grid.GridList = tiles;
    // Each tile number is used as an index, so the list must hold 0 to 8 once each; a repeated
    // tile would leave another one's location stale.
    for (int p = 0; p < 9; ++p)
        grid.GridListLoc[static_cast<std::size_t>(tiles[static_cast<std::size_t>(p)])] = p;
}

TEST_F(CorrectTiles, TheUncoveredPositionsLightUpOneAfterAnother) {
    struct Case {
        const char* name;
        std::vector<int> tiles;
        int from, to;
        std::vector<int> uncovered;  // in the order they are lit
        double seconds;
    };
    const Case cases[] = {
        // Tile 0 alone from position 2 home: position 2 is uncovered.
        {"one tile", {1, 2, 0, 3, 4, 5, 6, 7, 8}, 2, 0, {2}, 0.3},
        // The joined column of tiles 0, 3, 6 from the middle column to the right one.
        {"a column of three", {1, 0, 2, 4, 3, 5, 7, 6, 8}, 1, 2, {1, 4, 7}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetGrid(*grid, c.tiles);
        grid->SwitchGridEffect(true);
        grid->SetInitMovePanel(c.from, grid->GetPanelScreenCenter(c.from));
        grid->DragMovingPanel(grid->GetPanelScreenCenter(c.to));
        grid->MouseOverPanel(grid->GetPanelScreenCenter(c.to));
        grid->JigSawSwitchMovingPanelWithMouseOver();
        // Waiting for UseMovingPanel and not for Moving() stops at the moment the panel has landed
        // and the lighting begins. The duration is measured from here, so the travel time is not
        // part of it.
        ASSERT_TRUE(h.RunUntil([&] { return grid->UseMovingPanel == 0; }, 2));
        const double start = engine::Time::time();
        EXPECT_EQ(grid->TileReveal, c.uncovered);
        EXPECT_TRUE(grid->Moving()) << "the move lasts until the positions are lit";
        EXPECT_EQ(grid->ActiveInput, MZGridProperties::GridInput::None) << "input stays off";

        // A tenth of the way in, after 0.03 or 0.05 seconds, the lighting has begun but is not
        // done. The tints must then rise strictly along the list, the first above 0 and still
        // below 1.
        h.RunFor(c.seconds / 10);
        float previous = 0;
        for (int p : c.uncovered) {
            const float tint = effects->TilesTint[static_cast<std::size_t>(p)];
            EXPECT_GT(tint, previous) << "position " << p << " lights up faster than the last";
            previous = tint;
        }
        EXPECT_LT(effects->TilesTint[static_cast<std::size_t>(c.uncovered[0])], 1);
        EXPECT_FLOAT_EQ(effects->TilesTint[static_cast<std::size_t>(c.to)], 1)
            << "a covered position is not dimmed";

        ASSERT_TRUE(h.RunUntil([&] { return !grid->Moving(); }, 2));
        EXPECT_NEAR(engine::Time::time() - start, c.seconds, 0.05);
        EXPECT_TRUE(grid->TileReveal.empty());
        // Only the tiles at home may be brightened, by the flash that follows.
        for (int p = 0; p < 9; ++p)
            if (!grid->IsPanelCorrect(p))
                EXPECT_FLOAT_EQ(effects->TilesTint[static_cast<std::size_t>(p)], 1) << p;
        EXPECT_EQ(grid->ActiveInput, MZGridProperties::GridInput::Jigsaw);
        // The flash started by the landing has to run out before the next case overwrites the
        // grid.
        h.RunFor(1);
        effects->FinishCorrectTiles();
    }
}

TEST_F(CorrectTiles, TheMovingPanelFollowsTheMarkerEveryFrameOfItsAnimation) {
    struct Case {
        const char* name;
        int dropOn;  // -1: the panel's centre outside the video
    };
    const Case cases[] = {{"back to its place", 1}, {"back from outside", -1}, {"to a target", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetGrid(*grid, {1, 2, 0, 3, 4, 5, 6, 7, 8});
        grid->SwitchGridEffect(true);
        grid->SetInitMovePanel(1, grid->GetPanelScreenCenter(1));
        const engine::Vec2 drop =
            c.dropOn >= 0 ? grid->GetPanelScreenCenter(c.dropOn) : engine::Vec2{-500, -500};
        grid->DragMovingPanel(drop);
        grid->MouseOverPanel(drop);
        grid->JigSawSwitchMovingPanelWithMouseOver();
        int frames = 0;
        // The frame limit keeps a panel that never lands from hanging the test. The values are
        // compared only while the panel still travels, hence the second look at UseMovingPanel
        // after the frame.
        while (grid->UseMovingPanel == 1 && frames < 200) {
            h.RunFrames(1);
            ++frames;
            if (grid->UseMovingPanel != 1)
                break;
            EXPECT_NEAR(grid->GSP.MPXPosMin * 1920, grid->CurrentMPTopLeft.x, 1e-2) << frames;
            EXPECT_NEAR(grid->GSP.MPYPosMin * 1080, grid->CurrentMPTopLeft.y, 1e-2) << frames;
            // The offset leads from the panel back to the position it was lifted from, as a
            // fraction of the screen. A panel 192 pixels to the right of that position has an
            // MPXOffset of -192 / 1920 = -0.1.
            const engine::Vec2 home = grid->GetPanelScreenTopLeft(grid->MPSourcePanelID);
            EXPECT_NEAR(grid->GSP.MPXOffset * 1920, home.x - grid->CurrentMPTopLeft.x, 1e-2);
        }
        // A panel that jumped at once would skip the loop's checks and pass unseen, so a minimum
        // number of frames is asked for.
        EXPECT_GT(frames, 3) << "the move is animated";
        ASSERT_TRUE(h.RunUntil([&] { return !grid->Moving(); }, 2));
        h.RunFor(1);
        effects->FinishCorrectTiles();
    }
}

}  // namespace
