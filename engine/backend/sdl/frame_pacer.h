#pragma once
// Measures and paces the window's frames. Each frame starts no earlier than one interval
// after the previous one (the backend picks the interval from the display's refresh rate
// and the game's vSyncCount / targetFrameRate), and reports the real microseconds since the
// previous frame began, which is what the engine's clock advances by. A fixed step, for
// tests, replaces both: no waiting, the same step every frame.
#include <chrono>
#include <cstdint>

namespace engine::sdl {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // 0 or less: no waiting.
    void SetInterval(std::int64_t micros) { interval_ = micros; }
    std::int64_t interval() const { return interval_; }
    // Above 0: BeginFrame returns this and never waits.
    void SetFixedStep(std::int64_t micros) { fixed_ = micros; }
    std::int64_t fixedStep() const { return fixed_; }

    // Waits for the frame's start and returns the real length of the frame just ended (the
    // first frame: 0).
    std::int64_t BeginFrame();

  private:
    std::int64_t interval_ = 0, fixed_ = 0;
    bool started_ = false;
    Clock::time_point last_;
};

// The interval for a display refresh rate (Hz, 0 when unknown: 60), the game's vSyncCount
// (frames waited per refresh, 0 off) and target frame rate (-1 or 0: none). Vsync wins, as
// it does on every platform the game runs on; with neither, frames are not held back.
std::int64_t FrameInterval(int refreshHz, int vSyncCount, int targetFrameRate);

}  // namespace engine::sdl
