// The player's two waits on the program's road, on the real clock: from the program's start
// (engine, services, embedded cloud, scenes) on a fresh data folder to the main menu's first
// screen with its tiles, and from the tap on a tile to the level playing. The game's own
// timed waits (the iris, fades, logo circles, the "Get Ready!" pause) run on the headless
// backend's virtual clock, which moves a fixed step a frame without sleeping: so the real
// time measured is the program's work (every frame it runs, the loading, decoding and disk
// and cloud work it waits for) without those waits. The game time that passed is printed
// beside it: that is what the waits took. Each run is a process of its own (this program
// started again with --one) on a new data folder, and its whole life is timed too, from the
// start of the process (the dynamic loader and the libraries' start-up included) to its exit:
// the in-process figures leave those out. The first run is the cold one.
//
//   build/release/bench/road_bench [runs]
#include "app/scenes.h"
#include "app/testing/program_road.h"
#include "bench/run_self.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/testing/harness.h"
#include "engine/ui/systems.h"
#include "menu/my_grid_item_views_holder.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

struct Figures {
    double installed = 0, signIn = 0, menuScene = 0;  // real seconds from the start
    double startToMenu = 0, startGameTime = 0;
    double tapToPlay = 0, tapGameTime = 0;
    bool ok = false;
};

Figures OneRun() {
    Figures f;
    const auto start = Clock::now();
    engine::testing::Harness h;
    road::ResetProgram();
    engine::ui::InstallSystems(h.engine());
    road::InstallProgram();
    f.installed = Seconds(start, Clock::now());
    road::Road r(h.engine(), [&h](engine::Vec2 p) { h.Tap(p); });
    // Where the real time goes: the first frame each scene is loaded in.
    std::size_t seen = 0;
    const auto onNewScene = [&] {
        for (; seen < r.ScenesSeen().size(); ++seen) {
            const std::string& name = r.ScenesSeen()[seen];
            if (name == "Initial Login")
                f.signIn = Seconds(start, Clock::now());
            else if (name == "Zarvo Main Menu")
                f.menuScene = Seconds(start, Clock::now());
        }
    };
    engine::Scenes::Load(zarvo::FirstScene());
    if (!r.Until([&] {
            onNewScene();
            return r.MenuRunning();
        })) {
        fmt::print(stderr, "road_bench: the menu did not open\n");
        return f;
    }
    f.startToMenu = Seconds(start, Clock::now());
    f.startGameTime = engine::Time::time();

    MyGridItemViewsHolder* tile = r.Tile(road::kLevelTitle);
    if (!tile) {
        fmt::print(stderr, "road_bench: no tile '{}'\n", road::kLevelTitle);
        return f;
    }
    const double tapGameStart = engine::Time::time();
    const auto tap = Clock::now();
    r.Tap(road::Road::CentreOf(*tile));
    if (!r.Until([&r] { return r.Playing(); })) {
        fmt::print(stderr, "road_bench: the level did not play\n");
        return f;
    }
    f.tapToPlay = Seconds(tap, Clock::now());
    f.tapGameTime = engine::Time::time() - tapGameStart;
    r.Settle();
    road::ResetProgram();
    f.ok = true;
    return f;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

constexpr const char* kOneFlag = "--one";

// Runs this program again for one run; its whole time from the spawn to the exit, and its
// figures (read from its line).
bool RunProcess(Figures& f, double& whole) {
    const auto start = Clock::now();
    const auto out = bench::RunSelf({kOneFlag});
    if (!out)
        return false;
    const std::string& text = *out;
    whole = Seconds(start, Clock::now());
    const auto line = text.rfind("figures ");
    return line != std::string::npos &&
           std::sscanf(text.c_str() + line, "figures %lf %lf %lf %lf %lf %lf %lf", &f.startToMenu,
                       &f.startGameTime, &f.tapToPlay, &f.tapGameTime, &f.installed, &f.signIn,
                       &f.menuScene) == 7;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], kOneFlag) == 0) {
        const Figures f = OneRun();
        if (!f.ok)
            return 1;
        fmt::print("figures {} {} {} {} {} {} {}\n", f.startToMenu, f.startGameTime, f.tapToPlay,
                   f.tapGameTime, f.installed, f.signIn, f.menuScene);
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<double> menu, play, wholes;
    fmt::print("{:>4} {:>22} {:>12} {:>22} {:>12} {:>18}\n", "run", "start->menu real (s)",
               "game (s)", "tap->playing real (s)", "game (s)", "whole process (s)");
    for (int i = 0; i < runs; ++i) {
        Figures f;
        double whole = 0;
        if (!RunProcess(f, whole)) {
            fmt::print(stderr, "road_bench: run {} failed\n", i + 1);
            return 1;
        }
        fmt::print(
            "{:>4} {:>22.3f} {:>12.2f} {:>22.3f} {:>12.2f} {:>18.3f}   {:.3f}, {:.3f}, "
            "{:.3f}\n",
            i + 1, f.startToMenu, f.startGameTime, f.tapToPlay, f.tapGameTime, whole, f.installed,
            f.signIn, f.menuScene);
        menu.push_back(f.startToMenu);
        play.push_back(f.tapToPlay);
        wholes.push_back(whole);
    }
    fmt::print(
        "median: start->menu {:.3f} s, tap->playing {:.3f} s (target: each under 0.3 s); "
        "whole process {:.3f} s, of which the game's timed waits are not part\n",
        Median(menu), Median(play), Median(wholes));
    return Median(menu) < 0.3 && Median(play) < 0.3 ? 0 : 3;
}
