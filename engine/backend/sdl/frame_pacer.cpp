/*
 * Holds frames back until they are due and measures them on a steady clock. BeginFrame is meant to
 * run once a frame, as each call moves last_, the point from which the next wait and length count.
 */
#include "engine/backend/sdl/frame_pacer.h"

#include <thread>

namespace engine::sdl {

std::int64_t FramePacer::BeginFrame() {
    if (fixed_ > 0)
        return fixed_;
    if (!started_) {
        started_ = true;
        last_ = Clock::now();
        return 0;
    }
    if (interval_ > 0) {
        const auto due = last_ + std::chrono::microseconds(interval_);
        // Sleep most of the way, then yield, as sleeps overshoot by up to a millisecond.
        const auto early = due - std::chrono::microseconds(1500);
        if (Clock::now() < early)
            std::this_thread::sleep_until(early);
        while (Clock::now() < due)
            std::this_thread::yield();
    }
    const auto now = Clock::now();
    const auto step = std::chrono::duration_cast<std::chrono::microseconds>(now - last_).count();
    // Counting from the real start means a late frame is not made up for by shorter ones.
    last_ = now;
    return step;
}

std::int64_t FrameInterval(int refreshHz, int vSyncCount, int targetFrameRate) {
    if (refreshHz <= 0)
        refreshHz = 60;
    // Two refreshes at 60 Hz give 2,000,000 / 60 = 33,333 microseconds.
    if (vSyncCount > 0)
        return 1'000'000LL * vSyncCount / refreshHz;
    if (targetFrameRate > 0)
        return 1'000'000LL / targetFrameRate;
    return 0;
}

}  // namespace engine::sdl
