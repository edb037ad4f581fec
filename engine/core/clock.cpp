#include "engine/core/clock.h"

#include "engine/core/time.h"

#include <atomic>
#include <cstdint>

namespace engine {
namespace {

// Read by the cloud server's and other workers' threads while a test moves it on the main
// thread, so every part is atomic; a reader may see a shift a moment late, never a torn value.
struct ClockState {
    std::atomic<bool> isVirtual{false};
    std::atomic<Clock::duration::rep> start{0};  // since the system clock's epoch
    std::atomic<std::int64_t> realAtStart{0};
};

ClockState& S() {
    static ClockState s;
    return s;
}

}  // namespace

Clock::time_point Clock::Now() {
    auto& s = S();
    if (!s.isVirtual.load())
        return std::chrono::system_clock::now();
    auto elapsed = std::chrono::microseconds(Time::realMicros() - s.realAtStart.load());
    return time_point(duration(s.start.load())) + std::chrono::duration_cast<duration>(elapsed);
}

void Clock::SetVirtual(time_point start) {
    auto& s = S();
    s.start.store(start.time_since_epoch().count());
    s.realAtStart.store(Time::realMicros());
    s.isVirtual.store(true);
}

void Clock::Shift(std::chrono::microseconds by) {
    auto& s = S();
    if (s.isVirtual.load())
        s.start.fetch_add(std::chrono::duration_cast<duration>(by).count());
}

void Clock::UseSystem() {
    S().isVirtual.store(false);
}
bool Clock::IsVirtual() {
    return S().isVirtual.load();
}

}  // namespace engine
