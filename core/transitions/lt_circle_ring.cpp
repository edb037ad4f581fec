/*
 * Places the ring's points on the line renderer; CreatePoints makes room for them itself, so it
 * also works before Start has run.
 */
#include "core/transitions/lt_circle_ring.h"

#include <cmath>
#include <numbers>

engine::LineRenderer* LTCircleRing::Line() const {
    return object()->GetComponent<engine::LineRenderer>();
}

void LTCircleRing::Start() {
    if (auto* line = Line()) {
        line->SetPositionCount(segments + 1);
        line->useWorldSpace = false;
    }
}

void LTCircleRing::CreatePoints() {
    auto* line = Line();
    if (!line || segments <= 0)
        return;
    if (line->positionCount() < segments + 1)
        line->SetPositionCount(segments + 1);
    constexpr double kDegrees = std::numbers::pi / 180.0;
    for (int i = 0; i <= segments; ++i) {
        // With 60 segments the step is 6 degrees: point 0 lies at 20, point 15 at 110, and point
        // 60 at 380, which is 20 again.
        const double a = (20.0 + i * 360.0 / segments) * kDegrees;
        line->SetPosition(i, {static_cast<float>(std::sin(a) * xradius),
                              static_cast<float>(std::cos(a) * yradius), 0});
    }
}
