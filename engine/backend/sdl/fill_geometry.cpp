/*
 * Builds the triangles that cover the filled share of a unit square. FillTriangles picks the
 * shape: straight fills are one rectangle from Quad, radial fills are a Fan around a corner, an
 * edge centre or the middle. Fan cuts its sweep at the square's corners, using Along to place them
 * and Exit to find the outline. Angles are in degrees, counterclockwise from the x axis, and a
 * negative sweep runs clockwise.
 */
#include "engine/backend/sdl/fill_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine::sdl {
namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// Two triangles that share the diagonal from lo to hi.
void Quad(std::vector<Vec2>& out, Vec2 lo, Vec2 hi) {
    out.insert(out.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
}

// Where a ray from p (inside or on the unit square) leaves the square.
Vec2 Exit(Vec2 p, float degrees) {
    const float dx = std::cos(degrees * kDeg), dy = std::sin(degrees * kDeg);
    constexpr float inf = std::numeric_limits<float>::infinity();
    // The distance along the ray to the side it heads for on each axis. A ray nearly parallel to
    // an axis gets infinity instead of a division by almost zero, and the nearer side wins: from
    // (0.5, 0.5) at 0 degrees tx is 0.5 and ty infinite, giving (1, 0.5).
    const float tx = dx > 1e-6f ? (1 - p.x) / dx : dx < -1e-6f ? -p.x / dx : inf;
    const float ty = dy > 1e-6f ? (1 - p.y) / dy : dy < -1e-6f ? -p.y / dy : inf;
    const float t = std::min(tx, ty);
    return {std::clamp(p.x + t * dx, 0.0f, 1.0f), std::clamp(p.y + t * dy, 0.0f, 1.0f)};
}

// Degrees from `start` to `angle` going the sweep's way, in [0, 360).
float Along(float start, float angle, bool negative) {
    float d = negative ? start - angle : angle - start;
    // fmod keeps the sign, so a negative rest is turned up by 360: from 90 to -45 counterclockwise
    // is -135, thus 225.
    d = std::fmod(d, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

void Fan(std::vector<Vec2>& out, Vec2 pivot, float start, float sweep) {
    const bool negative = sweep < 0;
    const float span = std::abs(sweep);
    // Steps are distances from the start, not angles, so they sort the same way for both
    // directions.
    std::vector<float> steps{0.0f, span};
    for (Vec2 c : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        // The corner the fan turns around has no direction from itself.
        if (std::abs(c.x - pivot.x) < 1e-6f && std::abs(c.y - pivot.y) < 1e-6f)
            continue;
        const float a = std::atan2(c.y - pivot.y, c.x - pivot.x) / kDeg;
        const float d = Along(start, a, negative);
        // Corners outside the sweep are left out, and those at its ends would only add empty
        // triangles.
        if (d > 1e-4f && d < span - 1e-4f)
            steps.push_back(d);
    }
    std::sort(steps.begin(), steps.end());
    // Between two neighbouring steps the outline is a straight side, so one triangle covers that
    // piece exactly.
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        const float a0 = negative ? start - steps[i] : start + steps[i];
        const float a1 = negative ? start - steps[i + 1] : start + steps[i + 1];
        out.insert(out.end(), {pivot, Exit(pivot, a0), Exit(pivot, a1)});
    }
}

}  // namespace

std::vector<Vec2> FillTriangles(ui::FillMethod method, int origin, bool clockwise, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    std::vector<Vec2> out;
    if (amount <= 0)
        return out;
    using M = ui::FillMethod;
    // With y up, counterclockwise is the positive direction.
    const float turn = clockwise ? -1.0f : 1.0f;
    switch (method) {
        case M::Horizontal:
            // Origin 1 fills from the right, so 0.3 covers x from 0.7 to 1; any other origin fills
            // from the left.
            if (origin == 1)
                Quad(out, {1 - amount, 0}, {1, 1});
            else
                Quad(out, {0, 0}, {amount, 1});
            break;
        case M::Vertical:
            if (origin == 1)
                Quad(out, {0, 1 - amount}, {1, 1});
            else
                Quad(out, {0, 0}, {1, amount});
            break;
        case M::Radial90: {
            // Origins: bottom left, top left, top right, bottom right; the corner's inner
            // diagonal points into the square.
            static constexpr Vec2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kInner[4] = {45, -45, -135, 135};
            const int o = std::clamp(origin, 0, 3);
            // Starts half the range before the diagonal. Origin 0 clockwise starts at 45 + 45 = 90
            // and a full amount sweeps -90, cut at 45 by the corner (1, 1): two triangles, the
            // whole square.
            Fan(out, kCorner[o], kInner[o] - 45 * turn, 90 * amount * turn);
            break;
        }
        case M::Radial180: {
            // Origins: bottom, left, top, right edge centres.
            static constexpr Vec2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kInner[4] = {90, 0, -90, 180};
            const int o = std::clamp(origin, 0, 3);
            // Origin 0 clockwise at 0.5 starts at 180 and sweeps -90, which covers the left half.
            Fan(out, kEdge[o], kInner[o] - 90 * turn, 180 * amount * turn);
            break;
        }
        case M::Radial360: {
            // Origins: bottom, right, top, left.
            static constexpr float kStart[4] = {-90, 0, 90, 180};
            // Origin 2 clockwise at 0.25 sweeps from 90 to 0, the top right quarter.
            Fan(out, {0.5f, 0.5f}, kStart[std::clamp(origin, 0, 3)], 360 * amount * turn);
            break;
        }
    }
    return out;
}

}  // namespace engine::sdl
