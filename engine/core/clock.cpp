#include "engine/core/clock.h"

#include "engine/core/time.h"

namespace engine {
namespace {

struct ClockState {
    bool isVirtual = false;
    Clock::time_point start;
    std::int64_t realAtStart = 0;
};

ClockState& S() {
    static ClockState s;
    return s;
}

}  // namespace

Clock::time_point Clock::Now() {
    auto& s = S();
    if (!s.isVirtual)
        return std::chrono::system_clock::now();
    auto elapsed = std::chrono::microseconds(Time::realMicros() - s.realAtStart);
    return s.start + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

void Clock::SetVirtual(time_point start) {
    auto& s = S();
    s.isVirtual = true;
    s.start = start;
    s.realAtStart = Time::realMicros();
}

void Clock::Shift(std::chrono::microseconds by) {
    auto& s = S();
    if (s.isVirtual)
        s.start += std::chrono::duration_cast<std::chrono::system_clock::duration>(by);
}

void Clock::UseSystem() {
    S().isVirtual = false;
}
bool Clock::IsVirtual() {
    return S().isVirtual;
}

}  // namespace engine
