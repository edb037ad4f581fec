// Decoding speed on a 30 s 1280x720 clip (900 frames, made by the build), in the same run:
//   player        VideoPlayer decoding the clip to RGBA frames as fast as it can, opening the
//                 file included (small against 900 frames).
//   ffmpeg        `ffmpeg -benchmark -i clip -f null -`: its own `rtime`, the decoding loop
//                 alone (no process start-up, no opening), decoded frames handed on as they
//                 are (no colour conversion).
//   ffmpeg_rgba   the same with `-pix_fmt rgba`: decoding plus the conversion to RGBA that the
//                 player also does; for the reader, not checked.
// The player must reach 0.8 of ffmpeg's decoding-only frames per second; below that the
// benchmark reports an error.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/video/video_player.h"

namespace {

const std::string kClip = ZARVO_BENCH_CLIP;
constexpr std::int64_t kFrames = 900;
constexpr double kTarget = 0.8;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Plays the clip once with decoding on, one frame a tick; returns the frames shown.
std::int64_t DecodeWithPlayer() {
    engine::VideoPlayer player;
    player.SetDecodeFrames(true);
    player.SetUrl(kClip);
    bool end = false;
    player.loopPointReached.Add([&](engine::VideoPlayer&) { end = true; });
    player.Play();
    player.Tick(0);
    if (!player.IsPrepared())
        return 0;
    const double step = 1.0 / player.FrameRate();
    std::int64_t frames = 1;
    std::uint64_t version = player.CurrentTexture()->version();
    while (!end) {
        player.Tick(step);
        if (player.CurrentTexture()->version() != version) {
            version = player.CurrentTexture()->version();
            ++frames;
        }
    }
    benchmark::DoNotOptimize(player.CurrentTexture()->pixels().data());
    return frames;
}

// What one `ffmpeg -benchmark` run reports: the frames it decoded and its loop's real time.
struct FfmpegRun {
    std::int64_t frames = 0;
    double rtime = 0;
};

// Runs ffmpeg on the clip with the given output options and reads its last progress line's
// frame count and the "bench: ... rtime=Ns" line; nothing when it failed or printed neither.
std::optional<FfmpegRun> RunFfmpeg(const std::string& outputOptions) {
    const std::string command =
        fmt::format("ffmpeg -hide_banner -nostdin -nostats -benchmark -i '{}' {} -f null - 2>&1",
                    kClip, outputOptions);
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    if (pclose(pipe) != 0)
        return std::nullopt;
    FfmpegRun run;
    long long frames = 0;
    const auto rtime = out.rfind("rtime=");
    const auto frame = out.rfind("frame=");
    if (rtime == std::string::npos || frame == std::string::npos ||
        std::sscanf(out.c_str() + rtime, "rtime=%lfs", &run.rtime) != 1 ||
        std::sscanf(out.c_str() + frame, "frame=%lld", &frames) != 1 || run.rtime <= 0)
        return std::nullopt;
    run.frames = frames;
    return run;
}

void BM_PlayerAgainstFfmpeg(benchmark::State& state) {
    double ours = 0, theirs = 0, theirsRgba = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const std::int64_t shown = DecodeWithPlayer();
        const double took = Seconds(start);
        state.SetIterationTime(took);
        if (shown != kFrames) {
            state.SkipWithError(
                fmt::format("the player showed {} of {} frames", shown, kFrames).c_str());
            return;
        }
        ours += took;
        frames += shown;
        const auto plain = RunFfmpeg("");
        const auto rgba = RunFfmpeg("-pix_fmt rgba");
        if (!plain || !rgba || plain->frames != kFrames || rgba->frames != kFrames) {
            state.SkipWithError("the ffmpeg command failed or decoded another frame count");
            return;
        }
        theirs += plain->rtime;
        theirsRgba += rgba->rtime;
    }
    const double ourFps = double(frames) / ours, theirFps = double(frames) / theirs;
    const double theirRgbaFps = double(frames) / theirsRgba;
    state.counters["player_fps"] = ourFps;
    state.counters["ffmpeg_fps"] = theirFps;
    state.counters["ffmpeg_rgba_fps"] = theirRgbaFps;
    state.counters["ratio"] = ourFps / theirFps;
    state.counters["ratio_rgba"] = ourFps / theirRgbaFps;
    // An error hides the counters, so its text carries the figures.
    if (ourFps < kTarget * theirFps)
        state.SkipWithError(fmt::format("the player decodes {:.0f} fps, {:.2f} of ffmpeg's {:.0f} "
                                        "(target {:.1f}; ffmpeg to RGBA {:.0f})",
                                        ourFps, ourFps / theirFps, theirFps, kTarget, theirRgbaFps)
                                .c_str());
}
BENCHMARK(BM_PlayerAgainstFfmpeg)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
