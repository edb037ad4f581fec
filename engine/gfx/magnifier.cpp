/*
 * Maps screen points back to the frame points they show, for two lens circles or for a split pinch
 * zoom. SourcePoint answers for one point and Regions for whole polygons; both go through
 * LensSource and PinchSource, so a change to the mapping reaches the two together. Read and Write
 * carry the parameters to and from an ImageEffect by name.
 */
#include "engine/gfx/magnifier.h"

#include <cmath>
#include <numbers>
#include <string>

namespace engine::magnifier {

namespace {

bool IsLens(int pass) {
    return pass == Lens || pass == LensMirrored;
}

bool IsPinch(int pass) {
    return pass == PinchSideBySide || pass == PinchAbove;
}

Vec2 Centre(const Circle& c, Vec2 screen) {
    return {c.centerRadial.x * screen.x, c.centerRadial.y * screen.y};
}

Vec2 LensSource(const Circle& c, Vec2 p, Vec2 screen) {
    const Vec2 centre = Centre(c, screen);
    // Pulls the point towards the centre: with amount 0.5, a point 40 pixels out shows the frame
    // 20 pixels out, which looks twice as large.
    return centre + (p - centre) * (1 - c.amount);
}

bool InsideLens(const Circle& c, Vec2 p, Vec2 screen) {
    const float rx = c.centerRadial.z * screen.x, ry = c.centerRadial.w * screen.y;
    // An unset circle has zero radii; leaving here also keeps the division below from dividing by
    // zero.
    if (rx <= 0 || ry <= 0)
        return false;
    const Vec2 d = p - Centre(c, screen);
    return (d.x * d.x) / (rx * rx) + (d.y * d.y) / (ry * ry) < 1;
}

// The magnification of the pinch passes; none (1) for an amount of 1 or more.
float Zoom(const Params& params) {
    const float a = params.circles[0].amount;
    // Amount 0.75 gives 1 / 0.25 = 4 times.
    return a < 1 ? 1 / (1 - a) : 1;
}

// Whole-number halves, as the pinch zoom splits the screen.
float HalfWidth(Vec2 screen) {
    // A width of 1081 gives 540, leaving the odd pixel to the second half.
    return static_cast<float>(static_cast<int>(screen.x) / 2);
}
float HalfHeight(Vec2 screen) {
    return static_cast<float>(static_cast<int>(screen.y) / 2);
}

bool InSecondHalf(const Params& params, Vec2 p, Vec2 screen) {
    // A point exactly on the seam counts as the first half.
    return params.pass == PinchSideBySide ? p.x > HalfWidth(screen) : p.y > HalfHeight(screen);
}

// Both halves enlarge about the screen's origin after the pan; the second half's frame
// lies `Offset` (circle 2's centre) from where the first half's would continue, which
// covers the mirrored side-by-side layout too (its offset follows the pan).
Vec2 PinchSource(const Params& params, Vec2 p, Vec2 screen, bool second) {
    const float z = Zoom(params);
    const Vec2 pan = Centre(params.circles[0], screen);
    Vec2 q = p + pan;
    if (second) {
        q = q + Centre(params.circles[1], screen);
        // Keeps the second half starting at its own part of the frame. With width 1000, zoom 2 and
        // no pan or offset, x = 500 becomes (500 + 500) / 2 = 500 and x = 1000 becomes 750;
        // without the shift x = 500 would show 250.
        if (params.pass == PinchSideBySide)
            q.x += HalfWidth(screen) * (z - 1);
        else
            q.y += HalfHeight(screen) * (z - 1);
    }
    return q * (1 / z);
}

std::vector<Vec2> Ellipse(const Circle& c, Vec2 screen, int segments) {
    const Vec2 centre = Centre(c, screen);
    const float rx = c.centerRadial.z * screen.x, ry = c.centerRadial.w * screen.y;
    // The centre comes first because the polygon is drawn as a fan from its first vertex.
    std::vector<Vec2> points{centre};
    // Runs one step past the last segment to repeat the first rim point and close the fan: 64
    // segments give 66 points.
    for (int i = 0; i <= segments; ++i) {
        const double t = 2 * std::numbers::pi * i / segments;
        points.push_back({centre.x + rx * static_cast<float>(std::cos(t)),
                          centre.y + ry * static_cast<float>(std::sin(t))});
    }
    return points;
}

}  // namespace

Params Read(const ImageEffect& effect) {
    Params p;
    p.pass = effect.pass;
    for (int n = 0; n < 2; ++n) {
        // Parameters never set read as zero, which leaves a lens circle with no radius and so no
        // effect.
        p.circles[n].amount = effect.GetFloat("_SimpleAmount" + std::to_string(n + 1));
        p.circles[n].centerRadial = effect.GetVector("_SimpleCenterRadial" + std::to_string(n + 1));
    }
    return p;
}

void Write(ImageEffect& effect, const Params& params) {
    effect.pass = params.pass;
    for (int n = 0; n < 2; ++n) {
        effect.SetFloat("_SimpleAmount" + std::to_string(n + 1), params.circles[n].amount);
        effect.SetVector("_SimpleCenterRadial" + std::to_string(n + 1),
                         params.circles[n].centerRadial);
    }
}

Vec2 SourcePoint(const Params& params, Vec2 p, Vec2 screen) {
    if (IsLens(params.pass)) {
        // The twin is drawn last, so it wins where the two overlap.
        for (int n = 1; n >= 0; --n)
            if (InsideLens(params.circles[n], p, screen))
                return LensSource(params.circles[n], p, screen);
        return p;
    }
    if (IsPinch(params.pass))
        return PinchSource(params, p, screen, InSecondHalf(params, p, screen));
    return p;
}

std::vector<Region> Regions(const Params& params, Vec2 screen, int segments) {
    std::vector<Region> regions;
    if (IsLens(params.pass)) {
        for (const Circle& c : params.circles) {
            // Matches InsideLens, which finds no point inside a circle without a radius.
            if (c.centerRadial.z <= 0 || c.centerRadial.w <= 0)
                continue;
            Region r;
            // Fewer than 8 segments are raised to 8, so a zero or negative count still gives a
            // polygon.
            r.screen = Ellipse(c, screen, segments < 8 ? 8 : segments);
            for (Vec2 v : r.screen)
                r.source.push_back(LensSource(c, v, screen));
            regions.push_back(std::move(r));
        }
    } else if (IsPinch(params.pass)) {
        const bool sideBySide = params.pass == PinchSideBySide;
        const float hw = HalfWidth(screen), hh = HalfHeight(screen);
        // Corners run counter-clockwise from each half's bottom left.
        const Vec2 halves[2][4] = {{{0, 0},
                                    {sideBySide ? hw : screen.x, 0},
                                    {sideBySide ? hw : screen.x, sideBySide ? screen.y : hh},
                                    {0, sideBySide ? screen.y : hh}},
                                   {{sideBySide ? hw : 0, sideBySide ? 0 : hh},
                                    {screen.x, sideBySide ? 0 : hh},
                                    {screen.x, screen.y},
                                    {sideBySide ? hw : 0, screen.y}}};
        for (int half = 0; half < 2; ++half) {
            Region r;
            for (Vec2 v : halves[half]) {
                r.screen.push_back(v);
                // The half is passed explicitly rather than asked of InSecondHalf: corners on the
                // seam belong to both polygons, and that test would give the second one the first
                // half's mapping.
                r.source.push_back(PinchSource(params, v, screen, half == 1));
            }
            regions.push_back(std::move(r));
        }
    }
    return regions;
}

}  // namespace engine::magnifier
