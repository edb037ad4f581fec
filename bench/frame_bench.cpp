// The engine's frame overhead with many behaviours and waiting routines.
#include "engine/core/behaviour.h"
#include "engine/testing/harness.h"

#include <benchmark/benchmark.h>

namespace {

struct Ticker : engine::Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

struct Waiter : engine::Behaviour {
    int wakes = 0;
    engine::Routine Loop() {
        while (true) {
            co_await engine::Seconds(0.1);
            ++wakes;
        }
    }
    void Start() override { StartRoutine(Loop()); }
};

void BM_Frame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::testing::Harness h;
    for (int i = 0; i < n; ++i) {
        auto* o = engine::Object::Create("o" + std::to_string(i));
        o->AddComponent<Ticker>();
        o->AddComponent<Waiter>();
    }
    h.RunFrames(2);
    for (auto _ : state)
        h.engine().Step();
    state.SetLabel(std::to_string(n) + " behaviours + " + std::to_string(n) + " routines");
}
BENCHMARK(BM_Frame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
