#pragma once
// Axis-aligned rectangles and the scale-and-move maps between interface spaces. The origin
// is at the bottom left and y goes up, as in engine::Input.
#include "engine/core/math.h"

#include <algorithm>

namespace engine::ui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    // Edges included, so a tap on the border of a button counts.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    // The overlap, empty (zero size) when there is none.
    Rect Intersect(const Rect& o) const {
        Vec2 lo{std::max(x, o.x), std::max(y, o.y)};
        Vec2 hi{std::min(xMax(), o.xMax()), std::min(yMax(), o.yMax())};
        if (hi.x < lo.x)
            hi.x = lo.x;
        if (hi.y < lo.y)
            hi.y = lo.y;
        return MinMax(lo, hi);
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The largest rectangle of this width-to-height ratio centred in `r` (an image that keeps
// its picture's aspect); `r` itself for a ratio or a size that is not above 0.
inline Rect FitAspect(Rect r, float aspect) {
    if (!(aspect > 0) || r.width <= 0 || r.height <= 0)
        return r;
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) / 2;
        r.width = w;
    } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) / 2;
        r.height = h;
    }
    return r;
}

// p' = p * scale + offset on each axis.
struct Affine2 {
    Vec2 scale{1, 1};
    Vec2 offset;

    Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    // Normalised: a negative scale flips the corners, not the rectangle.
    Rect Apply(const Rect& r) const {
        Vec2 a = Apply(r.min()), b = Apply(r.max());
        return Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                            {std::max(a.x, b.x), std::max(a.y, b.y)});
    }
    Vec2 Invert(Vec2 p) const {
        return {scale.x != 0 ? (p.x - offset.x) / scale.x : 0,
                scale.y != 0 ? (p.y - offset.y) / scale.y : 0};
    }
    // First `inner`, then this.
    Affine2 Then(const Affine2& inner) const {
        return {{scale.x * inner.scale.x, scale.y * inner.scale.y}, Apply(inner.offset)};
    }
    // Scaling by s about the point c.
    static Affine2 ScaleAbout(Vec2 c, Vec2 s) { return {s, {c.x - c.x * s.x, c.y - c.y * s.y}}; }
};

}  // namespace engine::ui
