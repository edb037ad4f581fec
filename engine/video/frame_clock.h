#pragma once
// The player's clock. Play time is kept as an integer (units of 1 / (rate numerator * 1e6) s),
// so frame = floor(time * rate) is exact for any rational rate: 25 ticks of 0.04 s at 25 fps
// are exactly 25 frames, with no drift from summed floats. A step given in seconds is
// rounded to a unit, not to a microsecond, so a step of one frame (1/30 s, 1001/24000 s)
// is exactly one frame.
#include <cstdint>

namespace engine::video {

class FrameClock {
  public:
    // A clip of `frameCount` frames at rateNum / rateDen frames a second. Back to frame 0.
    void Setup(std::int64_t rateNum, std::int64_t rateDen, std::int64_t frameCount);

    // Frame 0 of the first loop.
    void Reset() { SeekToFrame(0); }
    // To the start of frame n (clamped to the clip) in the first loop.
    void SeekToFrame(std::int64_t n);

    // Moves the clock on. Returns how many loop points were passed: each end of the clip
    // while looping, or 1 when the end is reached without looping (the clock then rests on
    // the last frame and ended() is true until the next seek).
    std::int64_t Advance(std::int64_t micros, bool looping);
    // The same for a step in seconds.
    std::int64_t AdvanceSeconds(double seconds, bool looping);

    // The frame in the clip, 0 .. frameCount - 1.
    std::int64_t frame() const;
    // Frames since the last seek, counting loops (loop * frameCount + frame): the decoder
    // works ahead on this number, so a loop is never mistaken for a seek backwards.
    std::int64_t sequence() const { return loops_ * frameCount_ + frame(); }
    // Seconds into the clip.
    double seconds() const;
    bool ended() const { return ended_; }

  private:
    std::int64_t AdvanceUnits(std::int64_t units, bool looping);

    std::int64_t rateNum_ = 1;
    std::int64_t unitsPerFrame_ = 1'000'000;  // rateDen * 1e6
    std::int64_t frameCount_ = 0;
    std::int64_t units_ = 0;  // into the current loop
    std::int64_t loops_ = 0;
    bool ended_ = false;
};

}  // namespace engine::video
