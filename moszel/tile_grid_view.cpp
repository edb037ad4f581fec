/*
 * Rebuilds the tile images each frame from the grid's state. LateUpdate first hides all of them
 * through Show, then places one image per grid position and finally the moving panel's. Positions
 * are kept as screen fractions until PlaceOn turns them into pixels, and each picture part comes
 * from TileSourcePoint converted to the video's 0 to 1 range. Images are created on demand by Tile
 * and reused afterwards.
 */
#include "moszel/tile_grid_view.h"

#include "engine/core/device.h"
#include "engine/gfx/tile_grid_remap.h"
#include "engine/ui/builders.h"
#include "engine/ui/rect_transform.h"
#include "moszel/grid_effects.h"
#include "moszel/grid_properties.h"

#include <algorithm>
#include <string>

namespace {

// Places an image on a rectangle of screen fractions.
void PlaceOn(engine::ui::Image* image, engine::Vec2 min, engine::Vec2 size, float sw, float sh) {
    engine::ui::RectOf(image->object())
        ->Place({0, 0}, {size.x * sw, size.y * sh}, {min.x * sw, min.y * sh});
}

// Shows an image of a tile (lower-left corner `min`, size `tile`, its picture `uv`) only to the
// right of the cut-off line `cut`; false when nothing of it is left.
bool CutAt(float cut, engine::Vec2& min, engine::Vec2& tile, engine::ui::Rect& uv) {
    if (min.x >= cut)
        return true;
    // With min.x 0.2, width 0.1 and cut 0.225, hidden is 0.025 and share 0.25. A uv of x 0.5 and
    // width 0.2 becomes x 0.55 and width 0.15, so the picture is trimmed, not squeezed.
    const float hidden = cut - min.x;
    // The small tolerance drops a tile whose visible rest would be a sliver left by float
    // rounding.
    if (hidden >= tile.x * (1 - 1e-4f))
        return false;
    const float share = hidden / tile.x;
    uv.x += uv.width * share;
    uv.width *= 1 - share;
    min.x = cut;
    tile.x -= hidden;
    return true;
}

}  // namespace

void TileGridView::Start() {
    if (!GRP)
        GRP = object()->GetComponent<MZGridProperties>();
}

engine::ui::Image* TileGridView::Tile(std::size_t i) {
    // Grows the list up to index i and never shrinks it, so a smaller grid leaves spare images,
    // which stay hidden.
    while (tiles_.size() <= i) {
        engine::ui::Image* image =
            engine::ui::CreateImage("Tile" + std::to_string(tiles_.size()), TilePanel);
        // The tiles only show the picture; they must not take the pointer from what lies beneath.
        image->raycastTarget = false;
        tiles_.push_back(image);
    }
    return tiles_[i].get();
}

void TileGridView::Show(bool on, bool videoToo) {
    for (auto& tile : tiles_)
        if (engine::ui::Image* image = tile.get())
            image->object()->SetActive(false);
    if (moving_)
        moving_->object()->SetActive(false);
    if (VideoImage)
        VideoImage->SetEnabled(!on || videoToo);
}

void TileGridView::LateUpdate() {
    MZGridProperties* grid = GRP.get();
    const bool on = grid && TilePanel && grid->ApplyGridEffect && !grid->Init;
    // The cut-off wipes the puzzle open and shut across the video: left of its line the
    // plain video shows, right of it the tiles (0: all tiles, 1: the plain video).
    const float cutoff = on ? std::clamp(grid->GSP.XCutoff, 0.0f, 1.0f) : 0.0f;
    // Runs before the early return, so turning the grid off hides the tiles and brings the plain
    // video back.
    Show(on, cutoff > 0);
    if (!on)
        return;
    const auto sw = static_cast<float>(engine::Screen::width());
    const auto sh = static_cast<float>(engine::Screen::height());
    const engine::gfx::TileGridParams params = grid->ShaderParams();
    const GridSHDRProp& g = grid->GSP;
    // The line moves over the grid's width only: cutoff 0 gives its left edge WM, 1 gives WM +
    // XDiff.
    const float cut = g.WM + cutoff * g.XDiff;
    const engine::Vec2 tile{params.tileWidth, params.tileHeight};
    // One tile's share of the picture: 4 columns give a width of 0.25.
    const engine::Vec2 uvSize{1.0f / static_cast<float>(grid->MZGP.XSize),
                              1.0f / static_cast<float>(grid->MZGP.YSize)};
    const auto toUv = [&](engine::Vec2 screen) {
        // Screen fraction to picture fraction, with margins taken off; a grid without width or
        // height gives 0 instead of a division by zero.
        return engine::Vec2{g.XDiff > 0 ? (screen.x - g.WM) / g.XDiff : 0,
                            g.YDiff > 0 ? (screen.y - g.HM) / g.YDiff : 0};
    };
    const GridEffects* effects = grid->GrdEff.get();
    // The smaller of the two counts, so that no position is asked for that the grid has no tile
    // for.
    const int n = std::min(grid->MZGP.GridCount(), grid->TileCount());
    for (int p = 0; p < n; ++p) {
        engine::ui::Image* image = Tile(static_cast<std::size_t>(p));
        const engine::Vec2 min{g.WM + static_cast<float>(grid->XPos(p)) * tile.x,
                               g.HM + static_cast<float>(grid->YPos(p)) * tile.y};
        // The source of the position's lower-left corner, taken half a tile in so that the
        // point lies inside the position.
        const engine::Vec2 centre{min.x + tile.x / 2, min.y + tile.y / 2};
        // Any further field of TileGridParams keeps its default here, while the moving panel's
        // lookup below passes params whole.
        const engine::Vec2 from = engine::gfx::TileSourcePoint(
            engine::gfx::TileGridParams{params.frameMin, params.frameMax, params.tileWidth,
                                        params.tileHeight, params.columns, params.xOffset,
                                        params.yOffset},
            centre);
        // Takes the half tile off again, since uvRect wants the source's lower-left corner and not
        // its centre.
        const engine::Vec2 uv = toUv({from.x - tile.x / 2, from.y - tile.y / 2});
        engine::ui::Rect shown{uv.x, uv.y, uvSize.x, uvSize.y};
        engine::Vec2 at = min, size = tile;
        // A tile wholly left of the line is skipped and stays hidden, as Show left it.
        if (!CutAt(cut, at, size, shown))
            continue;
        image->texture = texture;
        image->uvRect = shown;
        const float tint = std::clamp(
            effects ? effects->TilesTint[static_cast<std::size_t>(p)] : 1.0f, 0.0f, 1.0f);
        image->color = {tint, tint, tint, 1};
        PlaceOn(image, at, size, sw, sh);
        image->object()->SetActive(true);
    }
    if (grid->UseMovingPanel == 1 && grid->MPSourcePanelID >= 0) {
        if (!moving_) {
            moving_ = engine::ui::CreateImage("MovingPanelTile", TilePanel);
            moving_->raycastTarget = false;
        }
        const engine::Vec2 min{g.MPXPosMin, g.MPYPosMin};
        const engine::Vec2 from =
            engine::gfx::TileSourcePoint(params, {min.x + tile.x / 2, min.y + tile.y / 2});
        const engine::Vec2 uv = toUv({from.x - tile.x / 2, from.y - tile.y / 2});
        engine::ui::Rect shown{uv.x, uv.y, uvSize.x, uvSize.y};
        engine::Vec2 at = min, size = tile;
        // Nothing is drawn after the moving panel, so leaving the function here skips no other
        // tile.
        if (!CutAt(cut, at, size, shown))
            return;
        moving_->texture = texture;
        moving_->uvRect = shown;
        PlaceOn(moving_.get(), at, size, sw, sh);
        moving_->object()->SetActive(true);
    }
}
