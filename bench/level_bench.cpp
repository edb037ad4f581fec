// Level load against a bare JSON parse of the same text, and one frame's tracker work.
//
// The generated level is what a long level file holds: the scene tracker and 40
// differences, 3,000 frames with the clip reversed (so key frames cover the forward 1,500),
// a key frame every 10 frames. Targets: the whole load (read, check, expand) at most twice
// the bare parse; one frame's work (every tracker's position, the found markers of both
// halves, one tap) under 20 microseconds.
#include "engine/testing/harness.h"
#include "play/found_marker_placer.h"
#include "play/level_reader.h"
#include "play/tracker_find_handler.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

constexpr int kTrackers = 40;
constexpr int kFrames = 3000;
constexpr int kKeyStep = 10;

std::string GeneratedLevel() {
    std::string trackers;
    for (int id = 0; id <= kTrackers; ++id) {
        std::string keys;
        for (int f = 0; f <= kFrames / 2; f += kKeyStep) {
            const int x = id == 0 ? 0 : 40 + (id * 37 + f) % 880;
            const int y = id == 0 ? 0 : 40 + (id * 53 + f / 2) % 1000;
            keys += fmt::format(R"({}{{"FrN": {}, "X": {}, "Y": {}}})", f ? ", " : "", f, x, y);
        }
        trackers += fmt::format(
            R"({}{{"name": "{} Difference", "filename": "", "trackertype": "", "trackid": {},
            "CurrFrame": 0, "Height": 60, "Width": 60, "HeightOff": 0, "WidthOff": 0,
            "Success": 0, "Paired": 0, "use": true, "bonus": {}, "loadedtrackerframes": false,
            "trackerframesFR": [], "trackerframesX": [], "trackerframesY": [],
            "TrackPositions": [{}]}})",
            id ? ",\n" : "", id, id, id % 8 == 0 ? "true" : "false", keys);
    }
    return fmt::format(
        R"({{"name": "Bench", "levelcode": "BENCH-1", "scenecode": "BENCH", "framerateval": 25,
        "moviescale": 1, "trackertimescale": 1, "trackscrheight": 1080, "trackscrwidth": 960,
        "levelname": "Bench level", "numframes": {}, "includesreverse": true,
        "includesmirror": true, "leveltype": "H", "compcode": "A", "tag": "LIVE",
        "TrackObjs": [{}]}})",
        kFrames, trackers);
}

const std::string& LevelText() {
    static const std::string text = GeneratedLevel();
    return text;
}

void BM_BareParse(benchmark::State& state) {
    const std::string& text = LevelText();
    for (auto _ : state) {
        nlohmann::json value = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetLabel(fmt::format("{} KB", text.size() / 1024));
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMicrosecond);

void BM_LevelLoad(benchmark::State& state) {
    const std::string& text = LevelText();
    for (auto _ : state) {
        levelobj level;
        if (ReadLevelJSON(text, level)) {
            state.SkipWithError("the generated level did not read");
            break;
        }
        level.ProcessJSONLevel();
        benchmark::DoNotOptimize(level.trackerList);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMicrosecond);

// The marker table and game log of the play scene, reduced to counting.
struct CountingPlacer : IFoundMarkerPlacer {
    int placed = 0, switched = 0;
    void SetHDRect(int, int, const HDRect&, bool) override { ++placed; }
    void SetMarkerActive(int, int, bool) override { ++switched; }
};

struct CountingFinds : ITrackerFindHandler {
    int finds = 0;
    void OnTrackerFound(levelobj& level, trackerobj& tracker, const TrackerTap&) override {
        ++finds;
        level.MarkTrackerFound(tracker.trackid);
    }
    int FindCount() const override { return finds; }
};

void BM_FrameWork(benchmark::State& state) {
    levelobj level;
    if (ReadLevelJSON(LevelText(), level)) {
        state.SkipWithError("the generated level did not read");
        return;
    }
    level.ProcessJSONLevel();
    // The play scene's behaviours, found in the scene as the game finds them.
    engine::testing::Harness h;
    h.Register("Play", [](engine::Scene&) {});
    h.LoadScene("Play");
    auto* hooks = engine::Object::Create("Hooks");
    auto& placer = *hooks->AddComponent<CountingPlacer>();
    auto& finds = *hooks->AddComponent<CountingFinds>();
    for (int id = 1; id <= kTrackers; id += 3)  // a game well under way
        finds.OnTrackerFound(level, (*level.trackers)[static_cast<std::size_t>(id)], {});

    int frame = 0;
    for (auto _ : state) {
        float sum = 0;
        for (int t = 0; t <= level.numtracks; ++t)
            sum += level.GetTrackerX(t, frame, false) + level.GetTrackerY(t, frame);
        benchmark::DoNotOptimize(sum);
        level.drawALLtrackers(frame, false, "o");
        benchmark::DoNotOptimize(level.checktrackers(frame, 0, 0, 2, 2, false, 0, false, nullptr));
        frame = (frame + 1) % kFrames;
    }
    state.counters["placed/frame"] =
        benchmark::Counter(placer.placed, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWork)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
