#pragma once
// The visible part of a filled image (progress bars, radial timers) as triangles in the
// image's unit square (0..1 on both axes, y up), so the renderer maps the same points to
// the screen and to the texture. Radial fills sweep from the origin's side or corner, in the
// direction asked, through amount * 90, 180 or 360 degrees; the points where the sweep meets
// the square's corners are included, so the shape is exact, not sampled.
#include "engine/core/math.h"
#include "engine/ui/image.h"

#include <vector>

namespace engine::sdl {

// Three points a triangle; empty when nothing shows (amount 0).
std::vector<Vec2> FillTriangles(ui::FillMethod method, int origin, bool clockwise, float amount);

}  // namespace engine::sdl
