// Expanding a tracker's key frames into one slot per video frame.
//
// Arithmetic on frame numbers and positions is in float, as the level tools that made the
// files compute it (0.8 x 10 is 8 in float but 8.0000001 in double, which would add a
// lead-in slot). Slot counters are 64-bit and every loop stops at the last slot it may
// write, so a key frame far outside the clip costs nothing and cannot overflow.
#include "core/zrf/zrf_numbers.h"
#include "engine/core/log.h"
#include "play/tracker_obj.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kSaturate = 4.0e15;  // far beyond any slot, far inside int64

std::int64_t Saturate(double v) {
    return static_cast<std::int64_t>(std::clamp(v, -kSaturate, kSaturate));
}

// The number of whole m >= 0 with m < v.
std::int64_t CountBelow(float v) {
    return v > 0 ? Saturate(std::ceil(static_cast<double>(v))) : 0;
}

std::int64_t Add(std::int64_t a, std::int64_t b) {
    return Saturate(static_cast<double>(a) + static_cast<double>(b));
}

float ReadSlot(const std::vector<float>& slots, std::int64_t slot) {
    if (slot < 0 || slot >= static_cast<std::int64_t>(slots.size()))
        return trackerobj::OffScreen;
    return slots[static_cast<std::size_t>(slot)];
}

}  // namespace

bool trackerobj::addtrackerframe(std::int64_t slot, float f, float x, float y) {
    if (slot < 0 || slot >= static_cast<std::int64_t>(trackerframesFR.size()))
        return false;
    const auto i = static_cast<std::size_t>(slot);
    trackerframesFR[i] = f;
    trackerframesX[i] = x;
    trackerframesY[i] = y;
    return true;
}

void trackerobj::addtrackerframes(std::int64_t v, float f, float x, float y, FrameFill& fill) {
    if (v > fill.limit)
        return;
    const std::int64_t half = fill.numframes / 2;
    int missed = 0;
    missed += !addtrackerframe(v, f, x, y);
    if (fill.doublereverse)
        missed += !addtrackerframe(v + half, f, x, y);
    if (fill.reverse) {
        const std::int64_t r = fill.numframes - v - 1;
        missed += !addtrackerframe(r, static_cast<float>(r), x, y);
        if (fill.doublereverse)
            missed += !addtrackerframe(r - half, static_cast<float>(r), x, y);
    }
    fill.skipped += missed;
}

void trackerobj::loadtrackerDetailsJSON(int numframes, bool includesreverse,
                                        bool includesdoublereverse, float trackertimescale) {
    const int frames = std::max(0, numframes);
    const std::size_t slots = static_cast<std::size_t>(frames) + 5;
    trackerframesFR.assign(slots, 0.0f);
    trackerframesX.assign(slots, 0.0f);
    trackerframesY.assign(slots, 0.0f);

    FrameFill fill;
    fill.numframes = frames;
    fill.reverse = includesreverse;
    fill.doublereverse = includesdoublereverse && trackid > 0;
    fill.limit = frames;
    if (includesreverse)
        fill.limit /= 2;
    if (fill.doublereverse)
        fill.limit /= 2;
    const std::int64_t H = fill.limit;

    const float s = trackid > 0 ? trackertimescale : 1.0f;
    std::int64_t n = 0;   // next slot
    std::int64_t L = -1;  // last key frame, truncated
    int unusable = 0, used = 0;
    for (const CoordsFXY& key : TrackPositions) {
        const float f = s * static_cast<float>(key.FrN);
        if (!std::isfinite(f)) {
            ++unusable;
            continue;
        }
        ++used;
        const float x = static_cast<float>(key.X);
        const float y = static_cast<float>(key.Y);

        if (L == -1 && f > 0) {  // off screen until the first key frame
            const std::int64_t count = CountBelow(f);
            for (std::int64_t m = 0; m < count && n + m <= H; ++m)
                addtrackerframes(n + m, static_cast<float>(m), OffScreen, OffScreen, fill);
            n = Add(n, count);
            L = count - 1;
        }
        const float Lf = static_cast<float>(L);
        if (L != -1 && f - 1 != Lf && f - Lf > 1) {  // straight line from the previous slot
            const float d = f - Lf;
            const float px = ReadSlot(trackerframesX, n - 1);
            const float py = ReadSlot(trackerframesY, n - 1);
            const std::int64_t count = CountBelow(d) - 1;  // j = 1, 2, ... below d
            for (std::int64_t j = 1; j <= count && n + j - 1 <= H; ++j) {
                const float jf = static_cast<float>(j);
                addtrackerframes(n + j - 1, static_cast<float>(L + j), px + (x - px) * jf / d,
                                 py + (y - py) * jf / d, fill);
            }
            n = Add(n, count);
        }
        addtrackerframes(n, f, x, y, fill);
        n = Add(n, 1);
        L = Saturate(ZRF::X::TruncTowardZero(f));
    }

    if (L >= 0 && L + 1 < H)  // off screen after the last key frame
        for (std::int64_t m = L + 1; m <= H; ++m)
            addtrackerframes(m, static_cast<float>(m), OffScreen, OffScreen, fill);

    // A difference without a key frame has no place in the picture; the scene-motion
    // tracker without one is the scene at rest.
    if (used == 0 && trackid > 0)
        for (int m = 0; m < frames; ++m)
            addtrackerframe(m, static_cast<float>(m), OffScreen, OffScreen);

    // Four slots past the clip repeat slot 0, for frame numbers that run a little over; the
    // last slot is outside the picture rather than at the origin.
    for (int k = frames; k < frames + 4; ++k)
        addtrackerframe(k, static_cast<float>(k), trackerframesX[0], trackerframesY[0]);
    addtrackerframe(frames + 4, static_cast<float>(frames + 4), OffScreen, OffScreen);
    loadedtrackerframes = true;

    if (fill.skipped > 0 || unusable > 0)
        engine::Log::Warning(
            "Tracker {}: {} frame copies fell outside the {} frames and {} key frames were "
            "unusable; those slots were skipped",
            trackid, fill.skipped, frames, unusable);
}
