/*
 * Samples a line's colour and width at a fraction along it, and keeps point access within bounds:
 * writes outside the list are dropped and reads give the origin.
 */
#include "engine/gfx/line_renderer.h"

#include <algorithm>

namespace engine {

Color Gradient::Evaluate(float t) const {
    if (keys.empty())
        return Color{};
    if (t <= keys.front().time)
        return keys.front().color;
    // Reaching key i means t lies past key i - 1, which relies on the keys being sorted. With keys
    // at 0, 0.5 and 1, t = 0.75 blends the last two with f = 0.25 / 0.5 = 0.5.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            const float f = span > 0 ? (t - a.time) / span : 1.0f;
            return {
                a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f};
        }
    }
    return keys.back().color;
}

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount())
        positions_[static_cast<std::size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        return {};
    return positions_[static_cast<std::size_t>(index)];
}

float LineRenderer::WidthAt(float t) const {
    // Widths 2 to 6 with multiplier 0.5 give (2 + 4 x 0.25) x 0.5 = 1.5 at t = 0.25.
    t = std::clamp(t, 0.0f, 1.0f);
    return (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
}

}  // namespace engine
