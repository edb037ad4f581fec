/*
 * Looks up the screen's scale factor by diagonal and keeps it for later calls.
 */
#include "core/screen/scr_dia_scale.h"

#include "core/app/app.h"
#include "core/zrf/zrf_screen.h"

float ScrDiaScale::FactorForDiameter(float D, const std::vector<float>& B,
                                     const std::vector<float>& F) {
    if (B.empty() || F.size() < B.size())
        return 1;
    float factor = 1;
    // With bounds 10, 7, 5 and factors 0.8, 1, 1.2, a diagonal of 8 gives 0.8, 6 gives 1, exactly
    // 7 also gives 1, and 4 runs to the end for 1.2.
    for (std::size_t i = 0; i < B.size(); ++i) {
        factor = F[i];
        if (i + 1 < B.size() && B[i + 1] < D)
            break;
    }
    return factor;
}

float ScrDiaScale::ScaleFactor(bool Recalc) {
    if (calcSC == 0 || Recalc)
        calcSC = FactorForDiameter(ZRF::X::ScreenDiameterInches(), App::CSI->InchesScaleFactors,
                                   App::CSI->MagScaleFactors);
    return calcSC;
}
