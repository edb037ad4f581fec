/*
 * Keeps play time as whole units, sized so that both a frame and a microsecond are whole numbers
 * of them. Both public steps convert to units and end in AdvanceUnits, which wraps or stops the
 * clock.
 */
#include "engine/video/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace engine::video {

void FrameClock::Setup(std::int64_t rateNum, std::int64_t rateDen, std::int64_t frameCount) {
    rateNum_ = std::max<std::int64_t>(rateNum, 1);
    // At 30000/1001 a frame is 1,001,000,000 units and a microsecond 30,000.
    unitsPerFrame_ = std::max<std::int64_t>(rateDen, 1) * 1'000'000;
    frameCount_ = std::max<std::int64_t>(frameCount, 0);
    Reset();
}

void FrameClock::SeekToFrame(std::int64_t n) {
    n = std::clamp<std::int64_t>(n, 0, std::max<std::int64_t>(frameCount_ - 1, 0));
    units_ = n * unitsPerFrame_;
    loops_ = 0;
    ended_ = false;
}

std::int64_t FrameClock::Advance(std::int64_t micros, bool looping) {
    // An hour a tick at most, so the sums below stay far from overflow.
    micros = std::min<std::int64_t>(micros, 3'600'000'000);
    return AdvanceUnits(micros * rateNum_, looping);
}

std::int64_t FrameClock::AdvanceSeconds(double seconds, bool looping) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds > 0))
        return 0;
    seconds = std::min(seconds, 3600.0);
    return AdvanceUnits(std::llround(seconds * static_cast<double>(rateNum_) * 1e6), looping);
}

std::int64_t FrameClock::AdvanceUnits(std::int64_t units, bool looping) {
    if (units <= 0 || frameCount_ <= 0 || ended_)
        return 0;
    units_ += units;
    const std::int64_t loopUnits = frameCount_ * unitsPerFrame_;
    if (units_ < loopUnits)
        return 0;
    if (!looping) {
        units_ = (frameCount_ - 1) * unitsPerFrame_;
        ended_ = true;
        return 1;
    }
    // A long step may pass several ends: 25 frames' worth from the start of a 10-frame clip passes
    // 2 and leaves frame 5.
    const std::int64_t passed = units_ / loopUnits;
    units_ %= loopUnits;
    loops_ += passed;
    return passed;
}

std::int64_t FrameClock::frame() const {
    return frameCount_ > 0 ? units_ / unitsPerFrame_ : 0;
}

double FrameClock::seconds() const {
    return static_cast<double>(units_) / (static_cast<double>(rateNum_) * 1e6);
}

}  // namespace engine::video
