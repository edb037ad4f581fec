#pragma once
// One start of the program on the headless engine at a screen shape (a device profile), on a
// fresh data folder of the harness's own, with taps through the harness: for the tests that
// drive the program's screens as a player does.
#include "app/testing/program_road.h"
#include "engine/core/paths.h"
#include "engine/testing/harness.h"
#include "engine/ui/systems.h"
#include "engine/ui/testing.h"

#include <filesystem>
#include <functional>
#include <string>

namespace e2e {

struct Shape {
    const char* name;
    const char* profile;  // engine::Device profile
};

struct Start {
    // `prepare` writes what the program should find in its data folder before it starts.
    explicit Start(const Shape& shape,
                   const std::function<void(const std::filesystem::path&)>& prepare = {})
        : h(Options(shape)), road(h.engine(), [this](engine::Vec2 p) { h.Tap(p); }) {
        road::UseDataFolder(h.dataDir() / "run");
        if (prepare) {
            std::filesystem::create_directories(engine::Paths::DataDir());
            prepare(engine::Paths::DataDir());
        }
        road::ResetProgram();
        engine::ui::InstallSystems(h.engine());
        road::InstallProgram();
    }
    ~Start() {
        road.Settle();
        road::ResetProgram();
    }
    static engine::testing::HarnessOptions Options(const Shape& shape) {
        engine::testing::HarnessOptions o;
        o.deviceProfile = shape.profile;
        return o;
    }
    // Presses the element and lets the screen settle (panel animations run their time).
    bool Press(const std::string& path, double settle = 1.5) {
        const bool pressed = engine::ui::testing::Press(path);
        road.RunFor(settle);
        return pressed;
    }

    engine::testing::Harness h;
    road::Road road;
};

}  // namespace e2e
