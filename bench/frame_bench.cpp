// The engine's frame overhead with many behaviours and waiting routines, and what destroying
// many objects costs (each with a behaviour that waits in a routine).
#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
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

// The frame's anchor: the same number of bare virtual Update calls, and of waits looked at
// (a due time compared), with no engine around them.
struct BareBehaviour {
    virtual ~BareBehaviour() = default;
    virtual void Update() = 0;
};
struct BareTicker : BareBehaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

void BM_BareFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<BareBehaviour>> behaviours;
    std::vector<std::int64_t> dueTimes;
    for (int i = 0; i < n; ++i) {
        behaviours.push_back(std::make_unique<BareTicker>());
        dueTimes.push_back(100'000 + i % 7);
    }
    std::int64_t now = 0;
    for (auto _ : state) {
        for (auto& b : behaviours)
            b->Update();
        int due = 0;
        for (std::int64_t t : dueTimes)
            due += t <= now;
        benchmark::DoNotOptimize(due);
        ++now;
    }
    state.SetLabel(std::to_string(n) + " virtual calls + " + std::to_string(n) + " waits");
}
BENCHMARK(BM_BareFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Teardown figures print their cost per object ("ns/object") so that 10k, 30k and 100k
// compare at a glance: linear teardown keeps the figure flat.
void PerObject(benchmark::State& state, double seconds, int n) {
    state.counters["ns/object"] =
        benchmark::Counter(seconds * 1e9 / n, benchmark::Counter::kAvgIterations);
    state.SetLabel(std::to_string(n) + " objects");
}

// A scene of n root objects unloaded by loading an empty one: only the unload is timed.
void BM_UnloadScene(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::testing::Harness h;
    engine::Scenes::Register("Full", [n](engine::Scene&) { AddObjects(n); });
    engine::Scenes::Register("Empty", [](engine::Scene&) {});
    double total = 0;
    for (auto _ : state) {
        engine::Scenes::Load("Full");
        h.RunFrames(2);
        engine::Scenes::Load("Empty");
        const auto start = std::chrono::steady_clock::now();
        h.engine().Step();
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        total += took;
    }
    PerObject(state, total, n);
}

// The same objects destroyed one by one in one frame (a big grid cleared). That frame also
// updates the objects and resumes their routines: the frame before, the same but for the
// destroys, is timed too ("frame ns/object"), and "destroy ns/object" is what the destroys
// add to it.
void BM_DestroyEach(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::testing::Harness h;
    double total = 0, frames = 0;
    auto seconds = [](auto since) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    };
    for (auto _ : state) {
        std::vector<engine::Object*> objects;
        for (int i = 0; i < n; ++i) {
            auto* o = engine::Object::Create("o" + std::to_string(i));
            o->AddComponent<Ticker>();
            o->AddComponent<Waiter>();
            objects.push_back(o);
        }
        h.RunFrames(2);
        const auto frameStart = std::chrono::steady_clock::now();
        h.engine().Step();
        frames += seconds(frameStart);
        const auto start = std::chrono::steady_clock::now();
        for (auto* o : objects)
            engine::Destroy(o);
        h.engine().Step();
        const double took = seconds(start);
        state.SetIterationTime(took);
        total += took;
    }
    PerObject(state, total, n);
    state.counters["frame ns/object"] =
        benchmark::Counter(frames * 1e9 / n, benchmark::Counter::kAvgIterations);
    state.counters["destroy ns/object"] =
        benchmark::Counter((total - frames) * 1e9 / n, benchmark::Counter::kAvgIterations);
}

// The anchor: the same memory freed with no engine around it. Each object as the engine holds
// one (a shared object with its name, two components with virtual destructors, a routine frame
// waiting), released in creation order.
struct BareComponent {
    virtual ~BareComponent() = default;
    int state = 0;
};
struct BareObject {
    std::string name;
    std::vector<std::unique_ptr<BareComponent>> components;
    std::unique_ptr<std::array<std::byte, 160>> routineFrame;
};

void BM_BareTeardown(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    double total = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<BareObject>> objects;
        objects.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            auto o = std::make_shared<BareObject>();
            o->name = "o" + std::to_string(i);
            o->components.push_back(std::make_unique<BareComponent>());
            o->components.push_back(std::make_unique<BareComponent>());
            o->routineFrame = std::make_unique<std::array<std::byte, 160>>();
            objects.push_back(std::move(o));
        }
        const auto start = std::chrono::steady_clock::now();
        objects.clear();
        benchmark::ClobberMemory();
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        total += took;
    }
    PerObject(state, total, n);
}

void TeardownSizes(benchmark::internal::Benchmark* b) {
    b->Arg(10000)->Arg(30000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_BareTeardown)->Apply(TeardownSizes);
BENCHMARK(BM_UnloadScene)->Apply(TeardownSizes);
BENCHMARK(BM_DestroyEach)->Apply(TeardownSizes);

}  // namespace

BENCHMARK_MAIN();
