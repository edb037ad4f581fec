#include "core/scr_dia_scale.h"

#include "core/app.h"
#include "core/zrf_screen.h"

float ScrDiaScale::ScaleFactor(bool Recalc) {
    const float D = ZRF::X::ScreenDiameterInches();
    const auto& B = App::CSI->InchesScaleFactors;
    const auto& F = App::CSI->MagScaleFactors;
    if (B.empty())
        return calcSC;
    if (calcSC == 0 || Recalc) {
        calcSC = 1;
        // The band of D: the first i whose next bound lies below D (or the last band).
        for (std::size_t i = 0; i < B.size() && i < F.size(); ++i) {
            calcSC = F[i];
            if (i + 1 < B.size() && B[i + 1] < D)
                break;
        }
    }
    return calcSC;
}
