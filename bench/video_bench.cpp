// Decoding speed on a 30 s 1280x720 clip (900 frames, made by the build), the same work on
// both sides, in the same run. Each side runs in a process of its own (the player's is this
// program started again). The player is timed from before it opens the clip to its last
// frame, so its open, probe and decoder set-up count (ffmpeg's `rtime` counts its decoder's
// set-up; its open and probe come before the clock, so the player is timed the harder way).
//   player yuv    VideoPlayer delivering every frame as the window draws it: the decoder's
//                 YUV planes, which the renderer converts (SetYuvFrames), one frame a tick
//   ffmpeg        `ffmpeg -benchmark -i clip -f null -`: decoded frames handed on as they are
//   player rgba   the same player converting every frame to RGBA (tests, screenshots)
//   ffmpeg rgba   `-pix_fmt rgba -filter_threads 1 -sws_flags fast_bilinear`: decoding plus
//                 the same conversion with the player's scaler flags, its scale filter on one
//                 thread (the player converts on one thread too, beside the decoder's)
// Beside the speed: CPU seconds (user + system) of the decoding and the process's peak
// memory, on both sides. The summary gives, over the repetitions, min-median-max of each
// ratio (player / ffmpeg, like against like); the program fails when a median speed ratio is
// below 1.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "bench/run_self.h"
#include "engine/video/video_player.h"

namespace {

const std::string kClip = ZARVO_BENCH_CLIP;
constexpr std::int64_t kFrames = 900;
constexpr double kTarget = 1.0;
constexpr const char* kChildFlag = "--decode-once";  // then "rgba" or "yuv"
// The same conversion as the player's: one scaler thread, the player's scaler flags
// (engine/video/frame_decoder.cpp converts with SWS_FAST_BILINEAR).
constexpr const char* kFfmpegRgba = "-pix_fmt rgba -filter_threads 1 -sws_flags fast_bilinear";

using Clock = std::chrono::steady_clock;

// One side's figures for one decode of the clip.
struct Run {
    std::int64_t frames = 0;
    double rtime = 0;     // seconds of the decoding loop
    double cpu = 0;       // user + system seconds
    double maxrssMb = 0;  // the process's peak resident memory
};

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// In the child: plays the clip once with decoding on, one frame a tick, and prints its run.
int DecodeOnce(bool yuv) {
    const auto start = Clock::now();
    const double cpuStart = CpuSeconds();
    engine::VideoPlayer player;
    player.SetDecodeFrames(true);
    player.SetYuvFrames(yuv);
    player.SetUrl(kClip);
    bool end = false;
    player.loopPointReached.Add([&](engine::VideoPlayer&) { end = true; });
    player.Play();
    player.Tick(0);
    if (!player.IsPrepared())
        return 1;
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
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuStart;
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("frames=%lld rtime=%f cpu=%f maxrss=%ld\n", static_cast<long long>(frames), took,
                cpu, u.ru_maxrss);
    return 0;
}

// Runs this program again in its decoding mode and reads its line.
std::optional<Run> RunPlayer(bool yuv) {
    const auto out = bench::RunSelf({kChildFlag, yuv ? "yuv" : "rgba"});
    if (!out)
        return std::nullopt;
    const std::string& text = *out;
    Run run;
    long long frames = 0;
    long maxrss = 0;
    if (std::sscanf(text.c_str(), "frames=%lld rtime=%lf cpu=%lf maxrss=%ld", &frames, &run.rtime,
                    &run.cpu, &maxrss) != 4)
        return std::nullopt;
    run.frames = frames;
    run.maxrssMb = double(maxrss) / 1024.0;
    return run;
}

// Runs ffmpeg on the clip with the given output options and reads its last progress line's
// frame count and its "bench:" lines; nothing when it failed or printed none.
std::optional<Run> RunFfmpeg(const std::string& outputOptions) {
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
    Run run;
    long long frames = 0;
    double utime = 0, stime = 0;
    long maxrss = 0;
    const auto times = out.rfind("bench: utime=");
    const auto memory = out.rfind("bench: maxrss=");
    const auto frame = out.rfind("frame=");
    if (times == std::string::npos || memory == std::string::npos || frame == std::string::npos ||
        std::sscanf(out.c_str() + times, "bench: utime=%lfs stime=%lfs rtime=%lfs", &utime, &stime,
                    &run.rtime) != 3 ||
        std::sscanf(out.c_str() + memory, "bench: maxrss=%ldkB", &maxrss) != 1 ||
        std::sscanf(out.c_str() + frame, "frame=%lld", &frames) != 1 || run.rtime <= 0)
        return std::nullopt;
    run.frames = frames;
    run.cpu = utime + stime;
    run.maxrssMb = double(maxrss) / 1024.0;
    return run;
}

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread SpreadOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? Spread{} : Spread{v.front(), v[v.size() / 2], v.back()};
}

std::string Text(const Spread& s, int digits = 2) {
    return fmt::format("{:.{}f}-{:.{}f}-{:.{}f}", s.min, digits, s.median, digits, s.max, digits);
}

bool gMet = true;

void BM_PlayerAgainstFfmpeg(benchmark::State& state) {
    std::vector<Run> oursYuv, oursRgba, plain, rgba;
    for (auto _ : state) {
        const auto y = RunPlayer(true);
        const auto p = RunFfmpeg("");
        const auto o = RunPlayer(false);
        const auto r = RunFfmpeg(kFfmpegRgba);
        for (const auto* player : {&y, &o}) {
            if (!*player || (*player)->frames != kFrames) {
                state.SkipWithError(fmt::format("the player showed {} of {} frames",
                                                *player ? (*player)->frames : 0, kFrames)
                                        .c_str());
                return;
            }
        }
        if (!p || !r || p->frames != kFrames || r->frames != kFrames) {
            state.SkipWithError("the ffmpeg command failed or decoded another frame count");
            return;
        }
        state.SetIterationTime(y->rtime);
        oursYuv.push_back(*y);
        oursRgba.push_back(*o);
        plain.push_back(*p);
        rgba.push_back(*r);
    }
    auto ratios = [](const std::vector<Run>& ours, const std::vector<Run>& theirs, auto field,
                     bool inverse) {
        std::vector<double> v;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            const double a = field(ours[i]), b = field(theirs[i]);
            v.push_back(inverse ? b / a : a / b);
        }
        return SpreadOf(v);
    };
    auto rtime = [](const Run& x) { return x.rtime; };
    auto cpu = [](const Run& x) { return x.cpu; };
    auto memory = [](const Run& x) { return x.maxrssMb; };
    // Speed is frames per second: the inverse of the time ratio.
    const Spread speedYuv = ratios(oursYuv, plain, rtime, true);
    const Spread speedRgba = ratios(oursRgba, rgba, rtime, true);
    state.counters["speed_yuv_vs_null"] = speedYuv.median;
    state.counters["speed_rgba_vs_rgba1"] = speedRgba.median;
    auto side = [&](const std::vector<Run>& runs) {
        std::vector<double> f, c, m;
        for (const auto& x : runs) {
            f.push_back(double(kFrames) / x.rtime);
            c.push_back(x.cpu);
            m.push_back(x.maxrssMb);
        }
        return fmt::format("{} fps, {} CPU s, {} MB peak", Text(SpreadOf(f), 0), Text(SpreadOf(c)),
                           Text(SpreadOf(m), 0));
    };
    fmt::print("\nmin-median-max over {} repetitions\n", oursYuv.size());
    fmt::print("  player yuv      {}\n", side(oursYuv));
    fmt::print("  ffmpeg -f null  {}\n", side(plain));
    fmt::print("  player rgba     {}\n", side(oursRgba));
    fmt::print("  ffmpeg rgba     {} ({})\n", side(rgba), kFfmpegRgba);
    fmt::print("  speed   yuv / -f null {}, rgba / rgba {} (target {:.1f})\n", Text(speedYuv),
               Text(speedRgba), kTarget);
    fmt::print("  CPU     yuv / -f null {}, rgba / rgba {}\n",
               Text(ratios(oursYuv, plain, cpu, false)), Text(ratios(oursRgba, rgba, cpu, false)));
    fmt::print("  memory  yuv / -f null {}, rgba / rgba {}\n\n",
               Text(ratios(oursYuv, plain, memory, false)),
               Text(ratios(oursRgba, rgba, memory, false)));
    gMet = speedYuv.median >= kTarget && speedRgba.median >= kTarget;
}
BENCHMARK(BM_PlayerAgainstFfmpeg)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0)
        return DecodeOnce(std::strcmp(argv[2], "yuv") == 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return gMet ? 0 : 1;
}
