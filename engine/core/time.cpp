/*
 * Keeps one process-wide clock in whole microseconds, moved only by Advance and Reset. Game time
 * is the sum of scaled steps and real time the sum of unscaled ones; the getters in seconds divide
 * these counts by a million.
 */
#include "engine/core/time.h"
#include "engine/core/class_state.h"

#include <atomic>
#include <cmath>

namespace engine {
namespace {

struct TimeState {
    std::int64_t frame = 0;
    std::int64_t game = 0;
    // Workers read the real time through the record clock (engine::Clock) while the main
    // thread advances it.
    std::atomic<std::int64_t> real{0};
    std::int64_t gameStep = 0, realStep = 0;
    double scale = 1.0;
};

TimeState& S() {
    static TimeState s;
    return s;
}

}  // namespace

std::int64_t Time::frameCount() {
    return S().frame;
}
double Time::time() {
    return S().game / 1e6;
}
double Time::deltaTime() {
    return S().gameStep / 1e6;
}
double Time::realtimeSinceStartup() {
    return S().real / 1e6;
}
double Time::unscaledDeltaTime() {
    return S().realStep / 1e6;
}
std::int64_t Time::timeMicros() {
    return S().game;
}
std::int64_t Time::realMicros() {
    return S().real;
}
double Time::timeScale() {
    return S().scale;
}
void Time::SetTimeScale(double scale) {
    // Negative scales become 0, which stops game time while real time runs on.
    S().scale = scale < 0 ? 0 : scale;
}

void Time::Advance(std::int64_t realStepMicros) {
    auto& s = S();
    // A negative step counts as zero, so real time never runs backwards here, yet the frame is
    // still counted.
    if (realStepMicros < 0)
        realStepMicros = 0;
    s.frame += 1;
    s.realStep = realStepMicros;
    s.real += realStepMicros;
    // Rounded to whole microseconds each frame: 16667 at scale 0.5 is 8333.5 and gives 8334.
    s.gameStep =
        static_cast<std::int64_t>(std::llround(static_cast<double>(realStepMicros) * s.scale));
    s.game += s.gameStep;
}

void Time::Reset() {
    auto& s = S();
    s.frame = 0;
    s.game = 0;
    s.real = 0;
    s.gameStep = 0;
    s.realStep = 0;
    s.scale = 1.0;
}

namespace {
const bool registered = ClassState::Register(&Time::Reset, ClassState::Scope::Engine);
}  // namespace

}  // namespace engine
