#pragma once
// What the tile image effect receives: per position the shift from that position to the
// home of the tile standing there, the video's frame and margins, and the moving panel.
// All in fractions of the screen, origin at its lower-left corner.
#include "engine/core/math.h"

#include <array>

struct GridSHDRProp {
    static constexpr int kSize = 204;

    std::array<float, kSize> XOffsetarray{};
    std::array<float, kSize> YOffsetarray{};
    std::array<float, kSize> MovePanelarray{};  // per tile: 1 carried, -1 examined, 0 neither
    float WM = 0;
    float HM = 0;
    float XDiff = 0;
    float YDiff = 0;
    float MPXPosMin = 0.5f, MPYPosMin = 0.5f;
    float MPXPosMax = 0.6f, MPYPosMax = 0.6f;
    float MPXOffset = 0.2f, MPYOffset = 0.2f;
    float XCutoff = 0.2f;
    std::array<float, 4> VidFrame{};  // (WM, HM, 1 - WM, 1 - HM)
};
