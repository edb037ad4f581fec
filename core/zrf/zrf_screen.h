#pragma once
// Screen metrics in inches and the layout choices made from them: the level grid's column
// count, the smallest tracker the player can tap, the interface scale factor.
#include "core/screen/scr_dia_scale.h"

namespace ZRF::X {

// The interface scale-factor calculator.
inline ScrDiaScale SDS;

// Pixels over the screen's dots per inch, clamped (to [1, 140.12344], [1, 100.12345] and
// [1, 150.12344]); a screen reporting no dpi counts as the upper bound.
float ScreenWidthInches();
float ScreenHeightInches();
float ScreenDiameterInches();
float ScreenDiameterPixels();
// The diagonal in inches of the largest 16:9 box on the screen, clamped to [1, 150.12344].
float VideoDiameterInches();

// The smallest tracker size for this screen: the smaller the screen, the larger, in bands
// of the diagonal (16, 10, 7, 6, 5 inches) over the settings' MinTrackerSizeArr.
int RetCalcMinTrackerSize();
// 2 to 4 level-grid columns by the screen's width (its height in portrait) in inches.
int GetGridColumnCountWidth();
// SDS's factor when the settings use button scaling, else 1.
float ScaleFactor(bool Recalc = false);

}  // namespace ZRF::X
