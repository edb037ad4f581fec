// Download speed against the curl command. The local web store serves from a process of its
// own (this program started again with --serve), so neither side shares a processor's time
// with the server inside its own process; every run writes fresh files. It keeps connections
// open, as real servers do, so `curl -K` fetches its list over one connection and the game's
// queue over one a slot. Each large case fetches the same 50 MB file into a file, in the same
// run as `curl -o`. Two of ours:
//   BM_WebRequestToFile  WebRequest::GetToFile streaming into the file (part file, rename).
//   BM_GameVideoToCache  the path a level video takes in the game: WebRequest::GetToFile into
//                        the cache folder polled once a frame (a temporary file renamed into
//                        place when whole), then VidDownLoadManager::AddVideo listing it.
// And many small files, as a grid of icons fetches them:
//   BM_SmallFilesToCache 500 files of 20 KB through SimpleFileDownloader into the cache
//                        (VidDownLoadManager::AddVideo), frames paced at 60 a second, until
//                        every file and the index are on disk; against BM_CurlSmallFiles, one
//                        `curl -K` run fetching the same 500 into files (target: at most 1.5
//                        times curl's time).
// curl runs as a process of its own and is timed by its own `time_total`, from the start of
// its transfer to the end: the shell and the process start are not counted, as ours has none.
// Durability is the same on both sides: neither fsyncs the video (the game's cache index, a few
// hundred bytes, is fsynced by its save queue, inside the game's time). Each must reach 0.95 of
// curl's speed; the program prints every repetition's figures and the ratios (min, median, max over
// the repetitions, repetition i of ours against repetition i of curl) at the end, and fails when a
// median misses. Writing 50 MB files one after the other fills the page cache with dirty pages,
// so later benchmarks meet the disk's writeback more; for a fair comparison run them interleaved:
//   download_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

#include "core/app/app.h"
#include "data/content/async_file_functions.h"
#include "data/content/simple_file_downloader.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/async_file.h"
#include "engine/core/main_thread.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/net/web_request.h"
#include "engine/testing/harness.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kFileSize = 50 * 1000 * 1000;
constexpr double kTarget = 0.95;
// How long our polling loops rest between looks at the transfer: curl's own process sleeps in
// poll() meanwhile, so a loop that spins would take a processor from the transfer on a busy
// machine; 0.2 ms is under 0.5 % of a 50 MB transfer's time.
constexpr auto kPoll = std::chrono::microseconds(200);

constexpr int kSmallFiles = 500;
constexpr std::size_t kSmallFileSize = 20 * 1000;
constexpr double kSmallTarget = 1.5;  // our time over curl's, at most
constexpr const char* kServeFlag = "--serve";

// In the server process: serves the folder until its standard input closes.
int Serve(const fs::path& root) {
    engine::testing::LocalWebStore store(root,
                                         engine::testing::LocalWebStore::Connections::KeepAlive);
    std::printf("%d\n", store.Port());
    std::fflush(stdout);
    char c;
    while (read(STDIN_FILENO, &c, 1) > 0) {
    }
    return 0;
}

// The served files and the server process, made once for every benchmark of the run.
struct Setup {
    Setup() : dir(fs::temp_directory_path() / fmt::format("zarvo-download-bench-{}", getpid())) {
        fs::create_directories(dir / "served");
        std::mt19937_64 rng(42);
        std::vector<std::uint64_t> words(kFileSize / sizeof(std::uint64_t));
        for (auto& w : words) {
            w = rng();
        }
        std::ofstream(dir / "served" / "video.mp4", std::ios::binary)
            .write(reinterpret_cast<const char*>(words.data()),
                   static_cast<std::streamsize>(words.size() * sizeof(std::uint64_t)));
        size = fs::file_size(dir / "served" / "video.mp4");
        for (int i = 0; i < kSmallFiles; ++i)
            std::ofstream(dir / "served" / SmallName(i), std::ios::binary)
                .write(reinterpret_cast<const char*>(words.data()) + i,
                       static_cast<std::streamsize>(kSmallFileSize));
        StartServer();
    }
    ~Setup() {
        if (toServer >= 0)
            close(toServer);  // the server ends at the end of its input
        if (server > 0)
            waitpid(server, nullptr, 0);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static std::string SmallName(int i) { return fmt::format("icon{}.jpg", i); }
    std::string Url(const std::string& name) const {
        return fmt::format("http://127.0.0.1:{}/{}", port, name);
    }
    // A fresh file name for each run, so no run writes over an earlier run's file.
    fs::path Fresh(const std::string& stem) { return dir / fmt::format("{}-{}", ++runs, stem); }

    void StartServer() {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char self[] = "/proc/self/exe";
        std::string flag = kServeFlag, root = (dir / "served").string();
        char* argv[] = {self, flag.data(), root.data(), nullptr};
        if (posix_spawn(&server, self, &actions, nullptr, argv, environ) != 0)
            server = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        toServer = in[1];
        char line[32] = {};
        const ssize_t n = read(out[0], line, sizeof line - 1);
        close(out[0]);
        port = n > 0 ? std::atoi(line) : 0;
    }

    fs::path dir;
    std::uintmax_t size = 0;
    pid_t server = -1;
    int toServer = -1;
    int port = 0;
    int runs = 0;
};

Setup& Shared() {
    static Setup setup;
    return setup;
}

void BM_WebRequestToFile(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) {
        const fs::path target = s.Fresh("ours.mp4");
        auto request = engine::WebRequest::GetToFile(s.Url("video.mp4"), target);
        request->Start();
        while (!request->IsDone()) {
            std::this_thread::sleep_for(kPoll);
        }
        if (!request->Succeeded() || fs::file_size(target) != s.size) {
            state.SkipWithError(("download failed: " + request->Error()).c_str());
            break;
        }
        state.PauseTiming();
        fs::remove(target);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.size));
}

// A headless game with a fresh data folder and an empty download cache; at the end the save
// queue's remaining writes (the cache index) end inside that folder before it goes.
class GameFixture {
  public:
    GameFixture() {
        App::ResetClassState();
        VidDownLoadManager::CheckCacheDir();
        harness.RunFrames(1);
    }
    ~GameFixture() {
        RunFramesUntil([] { return VidDownLoadManager::AllWritten(); });
        engine::AsyncFile::Flush();
        engine::MainThread::Drain();
        App::ResetClassState();
    }

    // Runs frames until the condition holds, as the game's polling routines would see it;
    // false when it still does not after a generous bound (the bench then reports an error
    // rather than hanging). Between frames the thread rests a moment, as the other loop here
    // does: a game waits for the display between frames, and a loop of frames run flat out
    // would only take the processor from the transfer on a busy machine.
    template <class Pred>
    bool RunFramesUntil(Pred done) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!done()) {
            if (!harness.RunFrames(1) || std::chrono::steady_clock::now() > give_up) {
                return done();
            }
            std::this_thread::sleep_for(kPoll);
        }
        return true;
    }

    engine::testing::Harness harness;
};

void BM_GameVideoToCache(benchmark::State& state) {
    Setup& s = Shared();
    GameFixture game;
    using Clock = std::chrono::steady_clock;
    double getSeconds = 0, listSeconds = 0;
    for (auto _ : state) {
        const std::string name = s.Fresh("SC-1-1-1.mp4").filename().string();
        const fs::path target = VidDownLoadManager::GetFullName(name);
        const auto start = Clock::now();
        // As the game does: the request streams into the cache folder, then the cache lists
        // the file (and writes its index).
        auto request = engine::WebRequest::GetToFile(s.Url("video.mp4"), target);
        request->Start();
        if (!game.RunFramesUntil([&] { return request->IsDone(); }) || !request->Succeeded() ||
            fs::file_size(target) != s.size) {
            state.SkipWithError(("download failed: " + request->Error()).c_str());
            break;
        }
        const auto got = Clock::now();
        VidDownLoadManager::AddVideo(name, 1, static_cast<int>(s.size), false, false);
        if (!VidDownLoadManager::InList(name)) {
            state.SkipWithError("the cache refused the file");
            break;
        }
        getSeconds += std::chrono::duration<double>(got - start).count();
        listSeconds += std::chrono::duration<double>(Clock::now() - got).count();
    }
    // Where the time goes, in ms per download: the transfer into the folder, the listing.
    const auto perRun = benchmark::Counter::kAvgIterations;
    state.counters["get_ms"] = benchmark::Counter(getSeconds * 1e3, perRun);
    state.counters["list_ms"] = benchmark::Counter(listSeconds * 1e3, perRun);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.size));
}

// Runs curl and returns its own transfer time in seconds; negative when it failed.
double RunCurl(const std::string& url, const fs::path& target) {
    const std::string command =
        fmt::format("curl -s -f -w '%{{time_total}}' -o '{}' '{}'", target.string(), url);
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char out[64] = {};
    const std::size_t n = std::fread(out, 1, sizeof out - 1, pipe);
    if (pclose(pipe) != 0 || n == 0)
        return -1;
    return std::atof(out);
}

void BM_CurlCommand(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) {
        const fs::path target = s.Fresh("curl.mp4");
        const double took = RunCurl(s.Url("video.mp4"), target);
        if (took <= 0 || fs::file_size(target) != s.size) {
            state.SkipWithError("curl failed");
            break;
        }
        state.SetIterationTime(took);
        fs::remove(target);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.size));
}

// The small files as a grid of icons fetches them: queued at once, stored in the cache as
// each arrives, the game's frames paced at 60 a second (each frame rests until its 1/60 s is
// up, as a game waiting for the display does). Timed to the last file and the index on disk.
void BM_SmallFilesToCache(benchmark::State& state) {
    Setup& s = Shared();
    GameFixture game;
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::microseconds(16'667);
    for (auto _ : state) {
        const std::string run = s.Fresh("").filename().string();
        int stored = 0, failed = 0;
        auto& queue = SimpleFileDownloader::Instance();
        for (int i = 0; i < kSmallFiles; ++i) {
            auto request = std::make_shared<SimpleFileDownloader::Request>();
            request->url = s.Url(Setup::SmallName(i));
            const std::string name = run + Setup::SmallName(i);
            request->onDone = [&stored, name](const SimpleFileDownloader::Result& r) {
                stored += VidDownLoadManager::AddVideo(r.CreateBytesFromReceivedData(), name, 0,
                                                       true, true);
            };
            request->onError = [&failed] { ++failed; };
            queue.Enqueue(request);
        }
        const auto giveUp = Clock::now() + std::chrono::minutes(2);
        auto next = Clock::now();
        while ((stored + failed < kSmallFiles || !VidDownLoadManager::AllWritten()) &&
               Clock::now() < giveUp) {
            game.harness.RunFrames(1);
            next += frame;
            std::this_thread::sleep_until(next);
        }
        if (stored != kSmallFiles) {
            state.SkipWithError(fmt::format("{} of {} files stored", stored, kSmallFiles).c_str());
            break;
        }
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * kSmallFiles * kSmallFileSize));
}

// One curl run fetching the same files into fresh files (`curl -K` with a url and an output
// line a file), timed by the sum of its transfers' own `time_total`.
void BM_CurlSmallFiles(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) {
        const fs::path out = s.Fresh("curl-small");
        fs::create_directories(out);
        const fs::path config = out / "files.txt";
        {
            std::ofstream cfg(config);
            for (int i = 0; i < kSmallFiles; ++i)
                cfg << "url = \"" << s.Url(Setup::SmallName(i)) << "\"\noutput = \""
                    << (out / Setup::SmallName(i)).string() << "\"\n";
        }
        const std::string command =
            fmt::format("curl -s -f -w '%{{time_total}}\\n' -K '{}'", config.string());
        std::FILE* pipe = popen(command.c_str(), "r");
        double total = 0;
        int transfers = 0;
        char line[64];
        while (pipe && std::fgets(line, sizeof line, pipe)) {
            total += std::atof(line);
            ++transfers;
        }
        if (!pipe || pclose(pipe) != 0 || transfers != kSmallFiles) {
            state.SkipWithError("curl failed");
            break;
        }
        state.SetIterationTime(total);
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * kSmallFiles * kSmallFileSize));
}

BENCHMARK(BM_CurlSmallFiles)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallFilesToCache)->UseRealTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurlCommand)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebRequestToFile)->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameVideoToCache)->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps each repetition's bytes per second (the summary rows of
// --benchmark_repetitions are left out: they are not rates of one run).
class RateReporter : public benchmark::ConsoleReporter {
  public:
    RateReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            auto found = run.counters.find("bytes_per_second");
            if (!run.error_occurred && run.run_type == Run::RT_Iteration &&
                found != run.counters.end()) {
                rates[run.run_name.function_name].push_back(found->second.value);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> rates;
};

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    if (values.empty())
        return {};
    return {values.front(), values[values.size() / 2], values.back()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kServeFlag) == 0)
        return Serve(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bool met = true;
    // The small files: time over curl's time (rates inverted), at most kSmallTarget.
    auto curlSmall = reporter.rates.find("BM_CurlSmallFiles");
    auto oursSmall = reporter.rates.find("BM_SmallFilesToCache");
    if (curlSmall != reporter.rates.end() && oursSmall != reporter.rates.end()) {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < std::min(oursSmall->second.size(), curlSmall->second.size());
             ++i)
            ratios.push_back(curlSmall->second[i] / oursSmall->second[i]);
        const Spread ratio = SpreadOf(ratios);
        fmt::print(
            "BM_SmallFilesToCache takes {:.2f}-{:.2f}-{:.2f} times curl -K's time "
            "(min-median-max; target at most {:.1f}) {}\n",
            ratio.min, ratio.median, ratio.max, kSmallTarget,
            ratio.median <= kSmallTarget ? "met" : "MISSED");
        met = ratio.median <= kSmallTarget;
    }
    auto curl = reporter.rates.find("BM_CurlCommand");
    if (curl == reporter.rates.end() || curl->second.empty()) {
        std::fflush(stdout);
        return met ? 0 : 1;  // a filter left curl out: nothing more to compare
    }
    const Spread theirs = SpreadOf(curl->second);
    for (const char* name : {"BM_WebRequestToFile", "BM_GameVideoToCache"}) {
        auto ours = reporter.rates.find(name);
        if (ours == reporter.rates.end() || ours->second.empty()) {
            continue;  // left out by a filter
        }
        std::vector<double> ratios;
        for (std::size_t i = 0; i < std::min(ours->second.size(), curl->second.size()); ++i)
            ratios.push_back(ours->second[i] / curl->second[i]);
        const Spread mine = SpreadOf(ours->second), ratio = SpreadOf(ratios);
        fmt::print(
            "{} {:.0f}-{:.0f}-{:.0f} MB/s, curl {:.0f}-{:.0f}-{:.0f} MB/s (min-median-max); "
            "ratio {:.2f}-{:.2f}-{:.2f} of curl (target {:.2f}) {}\n",
            name, mine.min / 1e6, mine.median / 1e6, mine.max / 1e6, theirs.min / 1e6,
            theirs.median / 1e6, theirs.max / 1e6, ratio.min, ratio.median, ratio.max, kTarget,
            ratio.median >= kTarget ? "met" : "MISSED");
        met = met && ratio.median >= kTarget;
    }
    std::fflush(stdout);
    return met ? 0 : 1;
}
