// Decoding speed: VideoPlayer decoding the 1280x720 fixture clip to RGBA frames as fast as
// it can, against `ffmpeg -i clip -f null -` (decoding only, no colour conversion) on the
// same file in the same run. Both figures count the whole job, opening the file included.
// The player must reach 0.8 of the command's frames per second; below that the benchmark
// reports an error.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/video/video_player.h"

namespace {

const std::string kClip = std::string(ZARVO_GENERATED_FIXTURES_DIR) + "/clip_1280x720_30fps_5s.mp4";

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

void BM_PlayerAgainstFfmpeg(benchmark::State& state) {
    const std::string command = "ffmpeg -v error -nostdin -i '" + kClip + "' -f null -";
    double ours = 0, theirs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const std::int64_t shown = DecodeWithPlayer();
        const double took = Seconds(start);
        state.SetIterationTime(took);
        if (shown != 150) {
            state.SkipWithError("the player did not show all 150 frames");
            return;
        }
        ours += took;
        frames += shown;
        start = Clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the ffmpeg command failed");
            return;
        }
        theirs += Seconds(start);
    }
    const double ourFps = double(frames) / ours, theirFps = double(frames) / theirs;
    state.counters["player_fps"] = ourFps;
    state.counters["ffmpeg_fps"] = theirFps;
    state.counters["ratio"] = ourFps / theirFps;
    if (ourFps < 0.8 * theirFps)
        state.SkipWithError("the player decodes below 0.8 of the ffmpeg command's speed");
}
BENCHMARK(BM_PlayerAgainstFfmpeg)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
