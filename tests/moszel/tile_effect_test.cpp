// The tile image effect's values and its remapping: a screen point of each grid position
// shows the video point of the tile standing there, the same in the tile's own place; a
// solved grid and the screen outside the video are drawn unchanged; a swap changes just the
// two positions; the moving panel shows the carried tile.
#include "engine/core/device.h"
#include "engine/gfx/tile_grid_remap.h"
#include "engine/testing/harness.h"
#include "moszel/grid_properties.h"
#include "play/draw_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class TileEffect : public ::testing::Test {
  protected:
    TileEffect() {
        grid = engine::Object::Create("MoszelMain")->AddComponent<MZGridProperties>();
        h.RunFrames(1);
    }
    // A grid of this arrangement (position -> tile), made through swaps.
    void Arrange(int x, int y, const std::vector<int>& tiles, bool fill) {
        grid->MZGP.XSize = x;
        grid->MZGP.YSize = y;
        grid->MZGP.GameType = 0;
        grid->MZGP.FillScreen = fill;
        ASSERT_TRUE(grid->InitGrid(grid->MZGP));
        for (int p = 0; p < grid->TileCount(); ++p)
            grid->SwitchPanels(
                p, grid->GridListLoc[static_cast<std::size_t>(tiles[static_cast<std::size_t>(p)])]);
        ASSERT_EQ(grid->GridList, tiles);
    }
    // The centre of a position in screen fractions.
    engine::Vec2 Centre(int position) const {
        const auto& g = grid->GSP;
        const float w = g.XDiff / static_cast<float>(grid->MZGP.XSize);
        const float hgt = g.YDiff / static_cast<float>(grid->MZGP.YSize);
        return {g.WM + (static_cast<float>(grid->XPos(position)) + 0.5f) * w,
                g.HM + (static_cast<float>(grid->YPos(position)) + 0.5f) * hgt};
    }
    engine::testing::Harness h;
    MZGridProperties* grid = nullptr;
};

TEST_F(TileEffect, EachPositionShowsTheHomeOfItsTile) {
    // Rows from the bottom: 8 0 4 / 2 7 1 / 5 3 6.
    const std::vector<int> tiles{8, 0, 4, 2, 7, 1, 5, 3, 6};
    for (bool fill : {true, false}) {
        SCOPED_TRACE(fill ? "fill screen" : "with margins");
        engine::Screen::Set(1920, 1440, 96);  // 4:3: bars above and below a 16:9 video
        DrawObjects::ScrResChged();
        Arrange(3, 3, tiles, fill);
        if (fill) {
            EXPECT_EQ(grid->GSP.VidFrame, (std::array<float, 4>{0, 0, 1, 1}));
        } else {
            EXPECT_GT(grid->GSP.HM, 0);
            EXPECT_NEAR(grid->GSP.VidFrame[3], 1 - grid->GSP.HM, 1e-6);
        }
        const auto params = grid->ShaderParams();
        for (int p = 0; p < 9; ++p) {
            const engine::Vec2 at = Centre(p);
            EXPECT_EQ(engine::gfx::TilePositionAt(params, at), p);
            const engine::Vec2 from = engine::gfx::TileSourcePoint(params, at);
            const engine::Vec2 home = Centre(tiles[static_cast<std::size_t>(p)]);
            EXPECT_NEAR(from.x, home.x, 1e-5) << "position " << p;
            EXPECT_NEAR(from.y, home.y, 1e-5) << "position " << p;
        }
        // Outside the video the picture is drawn as it is.
        if (!fill) {
            const engine::Vec2 bar{0.5f, grid->GSP.HM / 2};
            const engine::Vec2 from = engine::gfx::TileSourcePoint(params, bar);
            EXPECT_FLOAT_EQ(from.x, bar.x);
            EXPECT_FLOAT_EQ(from.y, bar.y);
        }
    }
}

TEST_F(TileEffect, ASolvedGridHasNoOffsetsAndASwapChangesTwoPositions) {
    Arrange(4, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, true);
    for (float v : grid->GSP.XOffsetarray)
        EXPECT_EQ(v, 0);
    for (float v : grid->GSP.YOffsetarray)
        EXPECT_EQ(v, 0);
    const auto before = grid->GSP;
    grid->SwitchPanels(1, 6);
    int changed = 0;
    for (int p = 0; p < GridSHDRProp::kSize; ++p)
        if (before.XOffsetarray[static_cast<std::size_t>(p)] !=
                grid->GSP.XOffsetarray[static_cast<std::size_t>(p)] ||
            before.YOffsetarray[static_cast<std::size_t>(p)] !=
                grid->GSP.YOffsetarray[static_cast<std::size_t>(p)])
            ++changed;
    EXPECT_EQ(changed, 2);
    // Tile 6 at position 1: one column right, one row up, as fractions of the screen.
    EXPECT_FLOAT_EQ(grid->GSP.XOffsetarray[1], 1.0f / 4);
    EXPECT_FLOAT_EQ(grid->GSP.YOffsetarray[1], 1.0f / 3);
    EXPECT_FLOAT_EQ(grid->ShaderParams().tileWidth, 1.0f / 4);
}

TEST(TileRemap, TheMovingPanelShowsTheCarriedTile) {
    const std::vector<float> none(4, 0);
    engine::gfx::TileGridParams p;
    p.tileWidth = p.tileHeight = 0.5f;
    p.columns = 2;
    p.xOffset = none;
    p.yOffset = none;
    p.movingPanel = true;
    p.panelMin = {0.1f, 0.1f};
    p.panelMax = {0.4f, 0.4f};
    p.panelOffset = {0.5f, 0.25f};
    struct Case {
        engine::Vec2 at, from;
    };
    for (const Case c : {Case{{0.2f, 0.2f}, {0.7f, 0.45f}}, Case{{0.6f, 0.6f}, {0.6f, 0.6f}}}) {
        const engine::Vec2 from = engine::gfx::TileSourcePoint(p, c.at);
        EXPECT_FLOAT_EQ(from.x, c.from.x);
        EXPECT_FLOAT_EQ(from.y, c.from.y);
    }
    p.movingPanel = false;
    EXPECT_FLOAT_EQ(engine::gfx::TileSourcePoint(p, {0.2f, 0.2f}).x, 0.2f);
    EXPECT_EQ(engine::gfx::TilePositionAt(p, {1.0f, 0.5f}), -1) << "the frame's far edge is out";
    EXPECT_EQ(engine::gfx::TilePositionAt(p, {0.99f, 0.99f}), 3);
}

}  // namespace
