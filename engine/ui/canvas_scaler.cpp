/*
 * Turns a screen size into the number of pixels per canvas unit, by the mode and the reference
 * resolution set on the component.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void CanvasScaler::SetReference(Vec2 resolution, float match) {
    uiScaleMode = ScaleMode::ScaleWithScreenSize;
    screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    referenceResolution = resolution;
    matchWidthOrHeight = match;
}

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor > 0 ? scaleFactor : 1;
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0 && screenWidth > 0 &&
          screenHeight > 0))
        return 1;
    const float sx = screenWidth / referenceResolution.x;
    const float sy = screenHeight / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the whole reference area on the screen: 1600 x 600 against
            // 800 x 600 gives min(2, 1) = 1.
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(sx), logH = std::log2(sy);
    // Blends the exponents: ratios 2 and 8 at 0.5 have logarithms 1 and 3, so the result is 2^2 =
    // 4, not the average 5.
    return std::exp2(logW + (logH - logW) * m);
}

}  // namespace engine::ui
