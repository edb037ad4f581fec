#pragma once
// The game's random numbers, seedable so tests repeat.
#include <cstdint>

namespace engine {

class Random {
  public:
    static void Seed(std::uint64_t seed);
    // An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // An integer in [min, max], both included.
    static int RangeInclusive(int min, int max);
    // A float in [min, max).
    static float Range(float min, float max);
    // A float in [0, 1).
    static float Value();
};

}  // namespace engine
