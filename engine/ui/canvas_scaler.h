#pragma once
// How big a canvas unit is on this screen. With ScaleWithScreenSize a layout made for the
// reference resolution keeps its proportions on any screen: matchWidthOrHeight 0 scales by
// the width, 1 by the height, values between blend the two (logarithmically, so halving one
// and doubling the other cancel at 0.5).
#include "engine/core/object.h"

namespace engine::ui {

class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    // ConstantPixelSize: pixels per unit.
    float scaleFactor = 1;
    // ScaleWithScreenSize:
    Vec2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;

    // Scales to the reference resolution with the given match.
    void SetReference(Vec2 resolution, float match);
    // Pixels per canvas unit on a screen of this size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace engine::ui
