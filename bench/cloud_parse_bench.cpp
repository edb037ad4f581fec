// The cloud server's reading of a request body with its bounds (a counting pass, then the
// plain parse) on flat lists of empty maps, the shape that once took the square of its
// length, beside a bare parse of the same text. 65,536 maps must take well under 50 ms.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/cloud/wire.h"

namespace {

std::string FlatObjects(std::int64_t count) {
    std::string body = R"({"data":{"x":[)";
    for (std::int64_t i = 0; i < count; ++i) {
        body += i ? ",{}" : "{}";
    }
    return body + "]}}";
}

void BM_RequestParse(benchmark::State& state) {
    const std::string text = FlatObjects(state.range(0));
    for (auto _ : state) {
        auto value = engine::cloud::ParseJson(text, engine::cloud::kMaxJsonDepth,
                                              engine::cloud::kMaxRequestJsonValues, nullptr);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_RequestParse)->Arg(65536)->Arg(131072)->Unit(benchmark::kMillisecond);

// The anchor: the library's parse alone.
void BM_BareParse(benchmark::State& state) {
    const std::string text = FlatObjects(state.range(0));
    for (auto _ : state) {
        auto value = nlohmann::json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_BareParse)->Arg(65536)->Arg(131072)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
