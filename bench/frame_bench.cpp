// The engine's frame overhead with many behaviours and waiting routines, and what destroying
// many objects costs (each with a behaviour that waits in a routine).
#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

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

void AddObjects(int n) {
    for (int i = 0; i < n; ++i) {
        auto* o = engine::Object::Create("o" + std::to_string(i));
        o->AddComponent<Ticker>();
        o->AddComponent<Waiter>();
    }
}

void BM_Frame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::testing::Harness h;
    AddObjects(n);
    h.RunFrames(2);
    for (auto _ : state)
        h.engine().Step();
    state.SetLabel(std::to_string(n) + " behaviours + " + std::to_string(n) + " routines");
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A scene of n root objects unloaded by loading an empty one: only the unload is timed.
void BM_UnloadScene(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::testing::Harness h;
    engine::Scenes::Register("Full", [n](engine::Scene&) { AddObjects(n); });
    engine::Scenes::Register("Empty", [](engine::Scene&) {});
    for (auto _ : state) {
        engine::Scenes::Load("Full");
        h.RunFrames(2);
        engine::Scenes::Load("Empty");
        const auto start = std::chrono::steady_clock::now();
        h.engine().Step();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetLabel(std::to_string(n) + " objects");
}
BENCHMARK(BM_UnloadScene)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same objects destroyed one by one in one frame (a big grid cleared).
void BM_DestroyEach(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::testing::Harness h;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<engine::Object*> objects;
        for (int i = 0; i < n; ++i) {
            auto* o = engine::Object::Create("o" + std::to_string(i));
            o->AddComponent<Ticker>();
            o->AddComponent<Waiter>();
            objects.push_back(o);
        }
        h.RunFrames(2);
        state.ResumeTiming();
        for (auto* o : objects)
            engine::Destroy(o);
        h.engine().Step();
    }
    state.SetLabel(std::to_string(n) + " objects");
}
BENCHMARK(BM_DestroyEach)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
