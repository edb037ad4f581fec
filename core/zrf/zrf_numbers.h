#pragma once
// The two roundings the game's numbers are defined with. std::round rounds halves away
// from zero and a cast truncates silently; these name the rule at the call and do not
// depend on the floating-point rounding mode in force.
#include <cmath>
#include <limits>

namespace ZRF::X {

// To the nearest whole number, halves to the even one: 2.5 gives 2, 3.5 gives 4, -2.5 -2.
inline double RoundHalfEven(double v) {
    const double below = std::floor(v);
    const double fraction = v - below;
    if (fraction < 0.5)
        return below;
    if (fraction > 0.5)
        return below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

// Drops the fraction: 2.7 gives 2, -2.7 gives -2.
inline double TruncTowardZero(double v) {
    return std::trunc(v);
}

// A whole double as an int, clamped to the int range; NaN gives 0 (a cast would be undefined).
inline int ClampToInt(double whole) {
    if (std::isnan(whole))
        return 0;
    if (whole >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}
inline int RoundHalfEvenInt(double v) {
    return ClampToInt(RoundHalfEven(v));
}
inline int TruncTowardZeroInt(double v) {
    return ClampToInt(TruncTowardZero(v));
}

}  // namespace ZRF::X
