/*
 * Maps a screen point to a picture point, trying the moving panel first, even outside the frame,
 * then the tile grid.
 */
#include "engine/gfx/tile_grid_remap.h"

#include <algorithm>
#include <cmath>

namespace engine::gfx {

namespace {

bool Inside(Vec2 point, Vec2 min, Vec2 max) {
    // Half-open: points on the right or top edge are outside.
    return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
}

}  // namespace

int TilePositionAt(const TileGridParams& p, Vec2 screen) {
    if (!Inside(screen, p.frameMin, p.frameMax) || p.tileWidth <= 0 || p.tileHeight <= 0 ||
        p.columns < 1)
        return -1;
    // With 3 columns of width 0.3 from 0, x = 0.95 gives 3, clamped to 2; unclamped it would land
    // in the next row.
    const int column = std::min(
        static_cast<int>(std::floor((screen.x - p.frameMin.x) / p.tileWidth)), p.columns - 1);
    const int row = static_cast<int>(std::floor((screen.y - p.frameMin.y) / p.tileHeight));
    return column + row * p.columns;
}

Vec2 TileSourcePoint(const TileGridParams& p, Vec2 screen) {
    if (p.movingPanel && Inside(screen, p.panelMin, p.panelMax))
        return {screen.x + p.panelOffset.x, screen.y + p.panelOffset.y};
    const int position = TilePositionAt(p, screen);
    if (position < 0)
        return screen;
    const auto i = static_cast<std::size_t>(position);
    // Rows are not clamped, so a position past a span's end gets no shift on that axis.
    const float dx = i < p.xOffset.size() ? p.xOffset[i] : 0;
    const float dy = i < p.yOffset.size() ? p.yOffset[i] : 0;
    return {screen.x + dx, screen.y + dy};
}

}  // namespace engine::gfx
