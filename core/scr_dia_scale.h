#pragma once
// The interface scale factor for the screen's diagonal: small phones get larger buttons,
// big tablets smaller ones. The settings give falling band bounds in inches
// (InchesScaleFactors) and a factor per band (MagScaleFactors). The factor is computed
// once per run and kept, because scaled objects must agree; Recalc recomputes it.
class ScrDiaScale {
  public:
    float ScaleFactor(bool Recalc = false);

    // The cached factor, shared by every calculator; 0 until first computed.
    static inline float calcSC = 0;
};
