#pragma once
// The tile image effect's remapping, one pure function that the window's drawing, the
// headless backend and tests share: every grid position inside the video's frame shows the
// picture found at the same point shifted by that position's offset; inside the moving
// panel (when there is one) the picture shifted by the panel's offset. All points are
// fractions of the screen with the origin at its lower-left corner.
#include "engine/core/math.h"

#include <span>

namespace engine::gfx {

struct TileGridParams {
    // The video's rectangle: (left, bottom) and (right, top).
    Vec2 frameMin{0, 0}, frameMax{1, 1};
    // One tile's size.
    float tileWidth = 1, tileHeight = 1;
    int columns = 1;
    // Per position (column + row x columns): the shift to the picture it shows.
    std::span<const float> xOffset, yOffset;
    bool movingPanel = false;
    Vec2 panelMin{0, 0}, panelMax{0, 0};
    Vec2 panelOffset{0, 0};
};

// The grid position under a screen point inside the frame; -1 outside it.
int TilePositionAt(const TileGridParams& p, Vec2 screen);
// The point of the picture drawn at a screen point (the point itself outside the frame).
Vec2 TileSourcePoint(const TileGridParams& p, Vec2 screen);

}  // namespace engine::gfx
