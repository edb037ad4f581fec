#pragma once
// The magnifier effect: which point of the rendered frame each screen point shows. One
// function serves the window backend (which draws the regions below as textured triangle
// fans) and the tests (which check points without a window). Points are screen pixels,
// origin bottom left, y up.
//
// Parameters ("Magnifier" effect), circle n = 1 or 2:
//   "_SimpleAmount<n>"        a: 1 - 1 / magnification
//   "_SimpleCenterRadial<n>"  (centre x / width, centre y / height, radius x / width,
//                              radius y / height); for the pinch passes the centres are the
//                              pan (circle 1) and the second half's offset (circle 2)
// Passes:
//   1, 4  the lens and its twin (4: the second half is mirrored; each circle enlarges about
//         its own centre, so both map alike): inside circle n the point at distance d from
//         its centre shows the frame point at distance d x (1 - a)
//   2     pinch zoom, halves side by side: each half of the screen shows its half of the
//         frame enlarged 1 / (1 - a) times, panned
//   3     pinch zoom, halves one above the other
// Any other pass shows the frame unchanged.
#include "engine/core/math.h"
#include "engine/gfx/image_effect.h"

#include <vector>

namespace engine::magnifier {

inline constexpr const char* kShader = "Magnifier";
enum Pass { Lens = 1, PinchSideBySide = 2, PinchAbove = 3, LensMirrored = 4 };

struct Circle {
    float amount = 0;
    Vec4 centerRadial;
};

struct Params {
    int pass = 0;
    Circle circles[2];
};

// The parameters by their names.
Params Read(const ImageEffect& effect);
void Write(ImageEffect& effect, const Params& params);

// The frame point shown at screen point p on a screen of the given size.
Vec2 SourcePoint(const Params& params, Vec2 p, Vec2 screen);

// Where the effect changes the picture: polygons in screen pixels, each with the frame
// point of every vertex. The mapping is affine inside each, so drawing a polygon as a fan
// from its first vertex with those texture points is exact; later regions lie over
// earlier ones, as SourcePoint decides.
struct Region {
    std::vector<Vec2> screen;
    std::vector<Vec2> source;
};
std::vector<Region> Regions(const Params& params, Vec2 screen, int segments = 64);

}  // namespace engine::magnifier
