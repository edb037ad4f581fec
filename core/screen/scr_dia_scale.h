#pragma once
// The interface scale factor for the screen's diagonal: small phones get larger buttons,
// big tablets smaller ones. The settings give falling band bounds in inches
// (InchesScaleFactors) and a factor per band (MagScaleFactors). The factor is computed
// once per run and kept, because scaled objects must agree; Recalc recomputes it.
#include <vector>

class ScrDiaScale {
  public:
    float ScaleFactor(bool Recalc = false);

    // The factor of the band that holds diagonal D: F[i] for the first i whose next bound
    // B[i + 1] lies below D, else the last band's. Tables that are empty, or a factor table
    // shorter than the band table (downloaded settings gone wrong), give 1.
    static float FactorForDiameter(float D, const std::vector<float>& B,
                                   const std::vector<float>& F);

    // The cached factor, shared by every calculator; 0 until first computed.
    static inline float calcSC = 0;
};
