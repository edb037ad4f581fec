#pragma once
// Date-times for records ("now"). By default the system clock; tests and the headless
// backend fix a start instant, after which "now" moves with the engine's real time so a
// minute of virtual play is a minute of dates too.
#include <chrono>

namespace engine {

// Safe to read from any thread.
class Clock {
  public:
    using time_point = std::chrono::system_clock::time_point;
    using duration = std::chrono::system_clock::duration;

    static time_point Now();
    // From now on Now() = start + the engine real time elapsed since this call.
    static void SetVirtual(time_point start);
    // Moves a virtual clock forward or back (no effect on the system clock).
    static void Shift(std::chrono::microseconds by);
    static void UseSystem();
    static bool IsVirtual();
};

}  // namespace engine
