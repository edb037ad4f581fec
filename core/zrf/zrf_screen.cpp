#include "core/zrf/zrf_screen.h"

#include "core/app/app.h"
#include "engine/core/device.h"

#include <algorithm>
#include <cmath>

namespace ZRF::X {
namespace {

float Inches(int pixels, float upper) {
    const float dpi = engine::Screen::dpi();
    if (!(dpi > 0))
        return upper;
    return std::clamp(static_cast<float>(pixels) / dpi, 1.0f, upper);
}

bool IsPortrait() {
    const auto o = engine::Screen::orientation();
    return o == engine::ScreenOrientation::Portrait ||
           o == engine::ScreenOrientation::PortraitUpsideDown;
}

}  // namespace

float ScreenWidthInches() {
    return Inches(engine::Screen::width(), 140.12344f);
}

float ScreenHeightInches() {
    return Inches(engine::Screen::height(), 100.12345f);
}

float ScreenDiameterInches() {
    const float dpi = engine::Screen::dpi();
    if (!(dpi > 0))
        return 150.12344f;
    const float w = static_cast<float>(engine::Screen::width()) / dpi;
    const float h = static_cast<float>(engine::Screen::height()) / dpi;
    return std::clamp(std::sqrt(w * w + h * h), 1.0f, 150.12344f);
}

float ScreenDiameterPixels() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    return std::sqrt(w * w + h * h);
}

float VideoDiameterInches() {
    const float dpi = engine::Screen::dpi();
    if (!(dpi > 0))
        return 150.12344f;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float L = std::max(w, h), S = std::min(w, h);
    if (!(L > 0))
        return 1.0f;
    float boxL = L, boxS = 0.5625f * L;
    if (!(S / L > 0.5625f)) {
        boxL = S / 0.5625f;
        boxS = S;
    }
    return std::clamp(std::hypot(boxL / dpi, boxS / dpi), 1.0f, 150.12344f);
}

int RetCalcMinTrackerSize() {
    const float D = ScreenDiameterInches();
    const int M = App::CSI->MinTrackerSize;
    const auto& A = App::CSI->MinTrackerSizeArr;
    std::size_t band = 0;  // 0: above 16 inches, M alone
    if (D > 16)
        band = 0;
    else if (D > 10)
        band = 1;
    else if (D > 7)
        band = 2;
    else if (D > 6)
        band = 3;
    else if (D > 5)
        band = 4;
    else
        band = 5;
    // A table too short for the band gives no minimum of its own.
    if (band == 0 || band >= A.size())
        return M;
    return std::max(M, A[band]);
}

int GetGridColumnCountWidth() {
    const bool portrait = IsPortrait();
    const float W = portrait ? ScreenHeightInches() : ScreenWidthInches();
    const auto& T =
        portrait ? App::CSI->ButtMaxScrWidthInchesPort : App::CSI->ButtMaxScrWidthInchesLand;
    if (T.size() < 2)
        return 3;
    if (W > T[1])
        return 4;
    if (W < T[0])
        return 2;
    return 3;
}

float ScaleFactor(bool Recalc) {
    return App::CSI->UseButtonScaling ? SDS.ScaleFactor(Recalc) : 1.0f;
}

}  // namespace ZRF::X
