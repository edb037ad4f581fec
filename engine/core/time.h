#pragma once
// Frame time. The clock counts whole microseconds so that waits end on the same frame in
// every run; the headless backend advances it by a fixed step per frame, a window by the
// real time between frames.
#include <cstdint>

namespace engine {

class Time {
  public:
    static std::int64_t frameCount();
    // Scaled game time and the last frame's scaled step, in seconds.
    static double time();
    static double deltaTime();
    // Real time since start-up and the last frame's real step (not scaled), in seconds.
    static double realtimeSinceStartup();
    static double unscaledDeltaTime();
    // Whole microseconds of game and real time, for exact comparisons.
    static std::int64_t timeMicros();
    static std::int64_t realMicros();

    static double timeScale();
    static void SetTimeScale(double scale);
    // The step used by fixed-step animations.
    static double fixedDeltaTime() { return 0.02; }

    // Called by the engine once per frame with the real length of the frame.
    static void Advance(std::int64_t realStepMicros);
    // Back to frame 0 (a new engine).
    static void Reset();
};

}  // namespace engine
