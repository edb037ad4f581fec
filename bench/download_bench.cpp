// Download speed against the curl command: each case fetches the same 50 MB file from the
// local web store into a file, in the same run as `curl -o`. Two of ours:
//   BM_WebRequestToFile  WebRequest::GetToFile streaming into the file (part file, rename).
//   BM_GameVideoToCache  the path a level video takes in the game: WebRequest::GetToFile into
//                        the cache folder polled once a frame (a temporary file renamed into
//                        place when whole), then VidDownLoadManager::AddVideo listing it.
// Each must reach 0.8 of curl's speed; the program says so at the end and fails when one does
// not.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "core/app/app.h"
#include "data/content/async_file_functions.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/async_file.h"
#include "engine/core/main_thread.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/net/web_request.h"
#include "engine/testing/harness.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kFileSize = 50 * 1000 * 1000;
constexpr double kTarget = 0.8;

// The served file and the store, made once for every benchmark of the run.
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
        store = std::make_unique<engine::testing::LocalWebStore>(dir / "served");
    }
    ~Setup() {
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    std::uintmax_t size = 0;
    std::unique_ptr<engine::testing::LocalWebStore> store;
};

Setup& Shared() {
    static Setup setup;
    return setup;
}

void BM_WebRequestToFile(benchmark::State& state) {
    Setup& s = Shared();
    fs::path target = s.dir / "ours.mp4";
    for (auto _ : state) {
        auto request = engine::WebRequest::GetToFile(s.store->Url("video.mp4"), target);
        request->Start();
        while (!request->IsDone()) {
            std::this_thread::yield();
        }
        if (!request->Succeeded() || fs::file_size(target) != s.size) {
            state.SkipWithError(("download failed: " + request->Error()).c_str());
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.size));
}

// A headless game with a fresh data folder and an empty download cache; at the end the save
// queue's remaining writes (the cache index) end inside that folder before it goes.
class GameFixture {
  public:
    GameFixture() {
        App::ResetClassState();
        VidDownLoadManager::ResetClassState();
        AsyncFileFunctions::AsyncFileSaveQueue::ResetClassState();
        VidDownLoadManager::CheckCacheDir();
        harness.RunFrames(1);
    }
    ~GameFixture() {
        RunFramesUntil([] {
            return !AsyncFileFunctions::AsyncFileSaveQueue::QueueProcessing &&
                   AsyncFileFunctions::AsyncFileSaveQueue::SaveFileQueue.empty();
        });
        engine::AsyncFile::Flush();
        engine::MainThread::Drain();
        VidDownLoadManager::ResetClassState();
        AsyncFileFunctions::AsyncFileSaveQueue::ResetClassState();
        App::ResetClassState();
    }

    // Runs frames until the condition holds, as the game's polling routines would see it;
    // false when it still does not after a generous bound (the bench then reports an error
    // rather than hanging).
    template <class Pred>
    bool RunFramesUntil(Pred done) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!done()) {
            if (!harness.RunFrames(1) || std::chrono::steady_clock::now() > give_up) {
                return done();
            }
        }
        return true;
    }

    engine::testing::Harness harness;
};

void BM_GameVideoToCache(benchmark::State& state) {
    Setup& s = Shared();
    GameFixture game;
    const std::string name = "SC-1-1-1.mp4";
    const fs::path target = VidDownLoadManager::GetFullName(name);
    using Clock = std::chrono::steady_clock;
    double getSeconds = 0, listSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // As the game does: the request streams into the cache folder, then the cache lists
        // the file (and writes its index).
        auto request = engine::WebRequest::GetToFile(s.store->Url("video.mp4"), target);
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

// `curl -o`, and when `sync` is set followed by `sync <file>` so that the file is on the disk
// as the cache's write leaves it.
void CurlCommand(benchmark::State& state, bool sync) {
    Setup& s = Shared();
    fs::path target = s.dir / "curl.mp4";
    std::string command =
        fmt::format("curl -s -f -o '{}' '{}'", target.string(), s.store->Url("video.mp4"));
    if (sync) {
        command += fmt::format(" && sync '{}'", target.string());
    }
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0 || fs::file_size(target) != s.size) {
            state.SkipWithError("curl failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.size));
}

void BM_CurlCommand(benchmark::State& state) {
    CurlCommand(state, false);
}

void BM_CurlCommandThenSync(benchmark::State& state) {
    CurlCommand(state, true);
}

BENCHMARK(BM_CurlCommand)->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurlCommandThenSync)->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebRequestToFile)->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameVideoToCache)->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps each benchmark's bytes per second for the comparison.
class RateReporter : public benchmark::ConsoleReporter {
  public:
    RateReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            auto found = run.counters.find("bytes_per_second");
            if (!run.error_occurred && found != run.counters.end()) {
                rates[run.run_name.function_name] = found->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto curl = reporter.rates.find("BM_CurlCommand");
    if (curl == reporter.rates.end() || curl->second <= 0) {
        return 0;  // a filter left curl out: nothing to compare
    }
    bool met = true;
    for (const char* name : {"BM_WebRequestToFile", "BM_GameVideoToCache"}) {
        auto ours = reporter.rates.find(name);
        if (ours == reporter.rates.end()) {
            continue;  // left out by a filter
        }
        double ratio = ours->second / curl->second;
        fmt::print("{} {:.0f} MB/s, curl {:.0f} MB/s: {:.2f} of curl (target {:.1f}) {}\n", name,
                   ours->second / 1e6, curl->second / 1e6, ratio, kTarget,
                   ratio >= kTarget ? "met" : "MISSED");
        met = met && ratio >= kTarget;
    }
    // For the reader only: the cache's path against curl held to the same durability.
    auto synced = reporter.rates.find("BM_CurlCommandThenSync");
    auto game = reporter.rates.find("BM_GameVideoToCache");
    if (synced != reporter.rates.end() && game != reporter.rates.end() && synced->second > 0) {
        fmt::print("BM_GameVideoToCache against curl then sync {:.0f} MB/s: {:.2f}\n",
                   synced->second / 1e6, game->second / synced->second);
    }
    std::fflush(stdout);
    return met ? 0 : 1;
}
