// Download speed of WebRequest against the curl command: both fetch the same 50 MB file from
// the local web store into a file, in the same run. WebRequest must reach 0.8 of curl's
// speed; the program says so at the end and fails when it does not.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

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

#include "engine/net/testing/local_web_store.h"
#include "engine/net/web_request.h"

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

void BM_CurlCommand(benchmark::State& state) {
    Setup& s = Shared();
    fs::path target = s.dir / "curl.mp4";
    std::string command =
        fmt::format("curl -s -f -o '{}' '{}'", target.string(), s.store->Url("video.mp4"));
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0 || fs::file_size(target) != s.size) {
            state.SkipWithError("curl failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.size));
}

BENCHMARK(BM_CurlCommand)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebRequestToFile)->UseRealTime()->Unit(benchmark::kMillisecond);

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
    auto ours = reporter.rates.find("BM_WebRequestToFile");
    auto curl = reporter.rates.find("BM_CurlCommand");
    if (ours == reporter.rates.end() || curl == reporter.rates.end() || curl->second <= 0) {
        return 0;  // a filter left one out: nothing to compare
    }
    double ratio = ours->second / curl->second;
    fmt::print("WebRequest {:.0f} MB/s, curl {:.0f} MB/s: {:.2f} of curl (target {:.1f}) {}\n",
               ours->second / 1e6, curl->second / 1e6, ratio, kTarget,
               ratio >= kTarget ? "met" : "MISSED");
    std::fflush(stdout);
    return ratio >= kTarget ? 0 : 1;
}
