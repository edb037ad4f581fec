/*
 * Draws every number from one shared generator, seeded by the random device until Seed is called,
 * so repeatable results need the same calls in the same order.
 */
#include "engine/core/random.h"

#include <random>

namespace engine {
namespace {

std::mt19937_64& Gen() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    Gen().seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Gen());
}

int Random::RangeInclusive(int min, int max) {
    if (max < min)
        return min;
    return std::uniform_int_distribution<int>(min, max)(Gen());
}

float Random::Range(float min, float max) {
    if (!(max > min))
        return min;
    float v = std::uniform_real_distribution<float>(min, max)(Gen());
    // Rounding can yield max itself, which is folded to min to keep the range half-open.
    return v < max ? v : min;
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
