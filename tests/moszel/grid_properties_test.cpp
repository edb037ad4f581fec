// The grid puzzle model: every game type's shuffle over many seeds (the sliding types
// checked solvable by a search of the slides on small grids), the pattern rule, the solved
// test, move counts, the size guards, the input each type takes and the positions under
// screen points.
#include "moszel/grid_properties.h"
#include "core/app/app.h"
#include "engine/core/device.h"
#include "engine/core/random.h"
#include "engine/testing/harness.h"
#include "play/draw_objects.h"
#include "play/game_log.h"
#include "tests/moszel/slide_search.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using Input = MZGridProperties::GridInput;

// Each test gets its own harness and its own grid component. The harness is a member, so it is
// already built when the constructor body creates the object and runs one frame.
class GridModel : public ::testing::Test {
  protected:
    GridModel() {
        grid = engine::Object::Create("MoszelMain")->AddComponent<MZGridProperties>();
        h.RunFrames(1);
    }
    // Writes the options into the grid's own MZGP and hands that same struct to InitGrid, whose
    // verdict it returns. Pattern is written on each call, so a test that leaves it out gets false
    // whatever came before.
    bool New(int x, int y, int type, bool pattern = false) {
        grid->MZGP.XSize = x;
        grid->MZGP.YSize = y;
        grid->MZGP.GameType = type;
        grid->MZGP.Pattern = pattern;
        return grid->InitGrid(grid->MZGP);
    }
    engine::testing::Harness h;
    MZGridProperties* grid = nullptr;
};

// GridList maps a position to its tile and GridListLoc maps a tile to its position, so each must
// undo the other: with tile 8 at position 0, GridListLoc[8] has to be 0. A failed ASSERT here
// leaves only this helper, and the calling test runs on.
void ExpectConsistent(const MZGridProperties& g) {
    for (int p = 0; p < g.TileCount(); ++p)
        ASSERT_EQ(g.GridListLoc[static_cast<std::size_t>(g.GridList[static_cast<std::size_t>(p)])],
                  p);
}

TEST_F(GridModel, EveryGameTypesShuffleCanBeSolved) {
    struct Case {
        int x, y, type;
        Input input;
    };
    const Case cases[] = {{3, 3, 0, Input::Jigsaw},   {4, 5, 0, Input::Jigsaw},
                          {2, 3, 1, Input::TradEasy}, {3, 4, 1, Input::TradEasy},
                          {2, 3, 2, Input::TradEasy}, {3, 2, 2, Input::TradEasy},
                          {2, 3, 3, Input::TradEasy}, {3, 3, 2, Input::TradEasy}};
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE(testing::Message()
                         << c.x << "x" << c.y << " type " << c.type << " seed " << seed);
            // Seeding right before the shuffle ties each start to the seed in the trace, so a
            // failure can be repeated alone.
            engine::Random::Seed(seed);
            ASSERT_TRUE(New(c.x, c.y, c.type));
            ASSERT_EQ(grid->TileCount(), c.x * c.y);
            ExpectConsistent(*grid);
            EXPECT_EQ(grid->PanelMoveCount, 0) << "the shuffle's swaps do not count";
            EXPECT_EQ(grid->GridListCopyOrig, grid->GridList);
            EXPECT_EQ(grid->ActiveInput, c.input);
            if (c.type == 0)
                continue;
            EXPECT_EQ(grid->GridList[0], 0) << "the blank starts at home";
            EXPECT_EQ(grid->BlankTile1, 0);
            if (c.type >= 2) {
                // Each slide is one swap with the blank, and a blank that ends where it began has
                // made an even number of slides. With the blank at position 0, a solvable start
                // therefore has an even inversion count, whatever the width.
                EXPECT_EQ(grid->Inversions() % 2, 0);
                // Six cells have at most 720 arrangements, so the search stays quick. The 3 x 3
                // sliding case relies on the parity check alone.
                if (c.x * c.y <= 6) {
                    bool solvable = false;
                    SlidesToSolve(grid->GridList, c.x, &solvable);
                    EXPECT_TRUE(solvable);
                }
            }
        }
    }
}

TEST_F(GridModel, ShufflesDiffer) {
    std::set<std::vector<int>> starts;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        ASSERT_TRUE(New(4, 4, 0));
        starts.insert(grid->GridList);
    }
    // The set merges equal starts, so at least 16 of the 20 must differ; a few repeats are
    // tolerated.
    EXPECT_GT(starts.size(), 15u);
}

TEST_F(GridModel, APatternStartsWithEveryOtherTileAtHome) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random::Seed(seed);
        ASSERT_TRUE(New(3, 3, 0, true));
        for (int p : {0, 2, 4, 6, 8})
            EXPECT_EQ(grid->GridList[static_cast<std::size_t>(p)], p) << "seed " << seed;
        ExpectConsistent(*grid);
    }
}

TEST_F(GridModel, SolvedOnlyWithEveryTileHomeAndMovesCounted) {
    ASSERT_TRUE(New(2, 3, 2));
    // Both lists are replaced together because the shuffle left them in a random order and they
    // must stay inverse to each other.
    grid->GridList = {0, 1, 2, 3, 4, 5};
    grid->GridListLoc = {0, 1, 2, 3, 4, 5};
    EXPECT_TRUE(grid->Finished());
    grid->PanelMoveCount = 0;
    grid->SwitchPanels(0, 1);
    EXPECT_FALSE(grid->Finished()) << "tile 0 away from its home";
    EXPECT_FALSE(grid->GameFinished);
    EXPECT_FALSE(grid->IsPanelCorrect(0));
    EXPECT_TRUE(grid->IsPanelCorrect(2));
    EXPECT_FALSE(grid->IsPanelCorrect(-1));
    grid->SwitchPanels(3, 3);   // a swap with itself still counts
    grid->SwitchPanels(-1, 2);  // nothing
    grid->SwitchPanels(2, 6);   // outside the grid: nothing
    EXPECT_EQ(grid->PanelMoveCount, 2);
    ExpectConsistent(*grid);

    // A new log starts the finished flag afresh, so the checks below see only what CheckFinished
    // does.
    App::GL = std::make_shared<GameLog>();
    grid->SwitchGridEffect(true);
    EXPECT_FALSE(grid->CheckFinished());
    EXPECT_FALSE(App::GL->finished);
    // Swapping the same pair again undoes the first swap, and the swap of 3 with itself moved
    // nothing, so the list is back to 0 to 5.
    grid->SwitchPanels(0, 1);
    EXPECT_TRUE(grid->CheckFinished());
    EXPECT_TRUE(App::GL->finished);
    EXPECT_FALSE(grid->ApplyGridEffect) << "the whole video shows again";
    EXPECT_EQ(grid->ActiveInput, Input::None);
}

TEST_F(GridModel, NeighboursAndTheirJoins) {
    ASSERT_TRUE(New(3, 3, 0));
    grid->GridList = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    grid->SwitchPanels(0, 8);  // 8 1 2 / 3 4 5 / 6 7 0 in rows from the bottom
    EXPECT_TRUE(grid->AreAdacentPanelsCorrect(1, 2));
    EXPECT_FALSE(grid->AreAdacentPanelsCorrect(0, 1));
    EXPECT_FALSE(grid->AreAdacentPanelsCorrect(-1, 1));
    // In a 3 x 3 grid, position p lies in column p % 3 and row p / 3. Positions 2 and 5 share
    // column 2 in neighbouring rows, while 2 and 3 differ by one but lie in columns 2 and 0.
    EXPECT_FALSE(grid->AreTilesAdjacent(0, 4)) << "diagonal";
    EXPECT_TRUE(grid->AreTilesAdjacent(2, 5));
    EXPECT_TRUE(grid->AreTilesAdjacent(4, 4)) << "the same place";
    EXPECT_FALSE(grid->AreTilesAdjacent(2, 3)) << "the end of one row and the start of the next";
    EXPECT_FALSE(grid->AreTilesAdjacent(0, 2));
}

TEST_F(GridModel, SizesOutsideTheOptionsAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        int x, y, type;
        bool allowed;
    };
    // The cell count has limits at both ends: 6 and 200 pass, 5 and 204 do not. The sides need
    // their own check, since -3 x -3 multiplies to 9 and 100000 x 100000 overflows a 32-bit int.
    // Types 1 to 3 also refuse a single row or column.
    const Case cases[] = {
        {3, 3, 0, true},    {2, 3, 2, true},    {1, 6, 0, true},
        {10, 20, 0, true},  {1, 5, 0, false},   {2, 2, 0, false},
        {10, 21, 0, false}, {15, 14, 0, false}, {17, 12, 0, false},
        {0, 10, 0, false},  {-3, -3, 0, false}, {1, 6, 2, false},
        {6, 1, 3, false},   {6, 1, 1, false},   {100000, 100000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "x" << c.y << " type " << c.type);
        EXPECT_EQ(MZGridProperties::SizeAllowed(c.x, c.y, c.type), c.allowed);
        // A new component for each case keeps an earlier accepted grid from hiding what a refusal
        // leaves behind.
        auto* fresh = engine::Object::Create("Grid")->AddComponent<MZGridProperties>();
        fresh->MZGP.XSize = c.x;
        fresh->MZGP.YSize = c.y;
        fresh->MZGP.GameType = c.type;
        EXPECT_EQ(fresh->InitGrid(fresh->MZGP), c.allowed);
        if (!c.allowed) {
            EXPECT_EQ(fresh->TileCount(), MZGridProperties::MaxGridSize) << "nothing written";
            EXPECT_TRUE(fresh->Init);
            EXPECT_EQ(fresh->ActiveInput, Input::None);
        }
    }
}

TEST_F(GridModel, PositionsUnderScreenPoints) {
    engine::Screen::Set(1920, 1080, 96);
    // The video's rectangle is read below, so it has to be worked out again after the screen size
    // is set.
    DrawObjects::ScrResChged();
    ASSERT_TRUE(New(3, 3, 0));
    const float w = DrawObjects::VidWidthScreen() / 3, hgt = DrawObjects::VidHeightScreen() / 3;
    const engine::Vec2 o = DrawObjects::VidBottomLeftScreen();
    struct Case {
        engine::Vec2 at;
        int position;
    };
    // Positions count from the bottom left, row by row: 2.5 tiles across and 0.5 up is column 2,
    // row 0, so position 2. A point left of the video gives -1.
    const Case cases[] = {
        {{o.x + 5, o.y + 5}, 0},
        {{o.x + 2.5f * w, o.y + 0.5f * hgt}, 2},
        {{o.x + 0.5f * w, o.y + 2.5f * hgt}, 6},  // the top left
        {{o.x + 2.9f * w, o.y + 2.9f * hgt}, 8},
        {{o.x - 5, o.y + 5}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid->GetOverPanel(c.at), c.position) << c.at.x << "," << c.at.y;
    // Position 5 is column 2, row 1. The expected y is one tile height above the video's bottom,
    // which is the lower edge of that row.
    const engine::Vec2 corner = grid->GetPanelScreenTopLeft(5);
    EXPECT_FLOAT_EQ(corner.x, o.x + 2 * w);
    EXPECT_FLOAT_EQ(corner.y, o.y + hgt);
    EXPECT_EQ(grid->GetOverPanel(grid->GetPanelScreenCenter(5)), 5);
}

}  // namespace
