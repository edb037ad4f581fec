// Filled images: the triangles cover exactly the asked share of the image, on the side the
// origin names and in the asked direction.
#include "engine/backend/sdl/fill_geometry.h"
#include "engine/testing/cases.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ::engine::testing::PrintTo;

using engine::Vec2;
using engine::sdl::FillTriangles;
using M = engine::ui::FillMethod;

// Sums half the absolute cross product of two edges for each triangle. Taking the absolute value
// makes winding irrelevant, and overlapping triangles count twice, so an overlap shows up as too
// large an area.
float Area(const std::vector<Vec2>& t) {
    float a = 0;
    // Written as i + 2 < size so that an empty list gives 0 without an unsigned subtraction
    // wrapping round.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        a += std::abs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                      (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) /
             2;
    return a;
}

// A point is inside a triangle when it lies on the same side of its three edges. Points exactly on
// an edge count as covered, so the test points must stay clear of the boundaries.
bool Covers(const std::vector<Vec2>& t, Vec2 p) {
    // Positive when c is to the left of the line from a to b, negative to the right, zero on the
    // line.
    auto side = [](Vec2 a, Vec2 b, Vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const float d1 = side(t[i], t[i + 1], p), d2 = side(t[i + 1], t[i + 2], p),
                    d3 = side(t[i + 2], t[i], p);
        // Both signs present means the point is outside. Accepting either sign alone makes the
        // check work for both windings.
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos))
            return true;
    }
    return false;
}

// The share of the square whose direction from the pivot lies within the sweep, counted
// on a grid: an oracle independent of the triangles.
float SweptShare(Vec2 pivot, float startDeg, float sweepDeg) {
    constexpr int n = 400;
    int inside = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // Samples cell centres, which keeps the points off the square's border and off the
            // pivots used below.
            const float x = (i + 0.5f) / n, y = (j + 0.5f) / n;
            float a = std::atan2(y - pivot.y, x - pivot.x) * 180 / 3.14159265f;
            // A negative sweep runs clockwise, with y up, so the distance is measured the other
            // way round.
            float d = sweepDeg < 0 ? startDeg - a : a - startDeg;
            // fmod keeps the sign of its argument, so one call is not enough: -270 becomes -270 +
            // 360 = 90, while 400 becomes 40 + 360 = 400 and the second fmod brings it to 40.
            d = std::fmod(std::fmod(d, 360.0f) + 360.0f, 360.0f);
            if (d <= std::abs(sweepDeg))
                ++inside;
        }
    return static_cast<float>(inside) / (n * n);
}

// The image is the unit square, so the area of the triangles is directly the share filled.
TEST(SdlFillGeometry, LinearFillsCoverTheAmount) {
    for (M m : {M::Horizontal, M::Vertical})
        for (int origin : {0, 1})
            for (float amount : {0.1f, 0.5f, 0.77f, 1.0f})
                EXPECT_NEAR(Area(FillTriangles(m, origin, true, amount)), amount, 1e-5f);
}

// Compares areas with the grid count for both directions. Half and quarter fills pivot on an edge
// or a corner and start from opposite ends depending on the direction, so the table holds two
// start angles.
TEST(SdlFillGeometry, RadialFillsCoverTheSweptAngle) {
    struct Case {
        M method;
        int origin;
        Vec2 pivot;
        float startClockwise;  // the start direction of a clockwise sweep, degrees
        float startCounter;
        float degrees;
    };
    for (const Case& c : {
             Case{M::Radial360, 0, {0.5f, 0.5f}, -90, -90, 360},
             Case{M::Radial360, 1, {0.5f, 0.5f}, 0, 0, 360},
             Case{M::Radial360, 3, {0.5f, 0.5f}, 180, 180, 360},
             Case{M::Radial180, 0, {0.5f, 0}, 180, 0, 180},
             Case{M::Radial180, 1, {0, 0.5f}, 90, -90, 180},
             Case{M::Radial180, 2, {0.5f, 1}, 0, 180, 180},
             Case{M::Radial90, 0, {0, 0}, 90, 0, 90},
             Case{M::Radial90, 2, {1, 1}, -90, 180, 90},
         })
        for (bool cw : {true, false})
            for (float amount : {0.1f, 0.3f, 0.5f, 0.77f, 1.0f}) {
                // For the quarter fill at the lower left corner, clockwise at 0.5, the sweep
                // starts at 90 degrees and runs -45. That is the half of the square above the
                // diagonal, a share of 0.5.
                const float want = SweptShare(c.pivot, cw ? c.startClockwise : c.startCounter,
                                              (cw ? -1 : 1) * c.degrees * amount);
                // The oracle counts whole cells, so cells cut by the sweep's edge make it slightly
                // inexact. The tolerance has to leave room for that.
                EXPECT_NEAR(Area(FillTriangles(c.method, c.origin, cw, amount)), want, 0.006f)
                    << "method " << static_cast<int>(c.method) << " origin " << c.origin
                    << " clockwise " << cw << " amount " << amount;
            }
}

TEST(SdlFillGeometry, NothingAtZeroAndClampedAboveOne) {
    EXPECT_TRUE(FillTriangles(M::Radial360, 0, true, 0).empty());
    EXPECT_TRUE(FillTriangles(M::Horizontal, 0, true, -1).empty());
    // An amount of 3 must fill the square once, not three times over.
    EXPECT_NEAR(Area(FillTriangles(M::Radial360, 2, false, 3)), 1, 1e-4f);
}

// A fill with one point it must cover and one it must leave out. An area alone cannot show that
// the fill is on the wrong side.
struct Where {
    const char* name;
    M method;
    int origin;
    bool clockwise;
    float amount;
    Vec2 in, out;
};

class FillSides : public ::testing::TestWithParam<Where> {};

TEST_P(FillSides, ShowsTheOriginsSide) {
    const auto& w = GetParam();
    auto t = FillTriangles(w.method, w.origin, w.clockwise, w.amount);
    EXPECT_TRUE(Covers(t, w.in));
    EXPECT_FALSE(Covers(t, w.out));
}

// The points lie on either side of the fill's edge. A horizontal 0.3 from the left ends at x =
// 0.3, between 0.2 and 0.4. The last row sweeps clockwise from 90 to 45 degrees about the corner,
// so (0.2, 0.8), at about 76 degrees, is in and (0.8, 0.2), at about 14, is out.
INSTANTIATE_TEST_SUITE_P(
    SdlFillGeometry, FillSides,
    ::testing::Values(
        Where{"HorizontalLeft", M::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
        Where{"HorizontalRight", M::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
        Where{"VerticalBottom", M::Vertical, 0, true, 0.3f, {0.5f, 0.2f}, {0.5f, 0.4f}},
        Where{"VerticalTop", M::Vertical, 1, true, 0.3f, {0.5f, 0.8f}, {0.5f, 0.6f}},
        // From six o'clock, clockwise on the screen (y up) goes by nine o'clock first.
        Where{"Radial360BottomClockwise", M::Radial360, 0, true, 0.25f, {0.3f, 0.3f}, {0.7f, 0.3f}},
        Where{"Radial360BottomCounter", M::Radial360, 0, false, 0.25f, {0.7f, 0.3f}, {0.3f, 0.3f}},
        Where{"Radial360TopClockwise", M::Radial360, 2, true, 0.25f, {0.7f, 0.7f}, {0.3f, 0.7f}},
        Where{"Radial180BottomClockwise", M::Radial180, 0, true, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        Where{
            "Radial90BottomLeftClockwise", M::Radial90, 0, true, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}}),
    ::engine::testing::CaseName());

}  // namespace
