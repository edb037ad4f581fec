/*
 * Drives an engine without a window, one Step at a time, for tests. Two clocks bound the waits:
 * game time for RunFor and RunUntil, real time for those on worker jobs. The constructor redirects
 * process-wide state such as folders, settings, clock and random seed, and the destructor puts
 * folders and clock back, so two harnesses must not be alive at once.
 */
#include "engine/testing/harness.h"

#include "engine/core/class_state.h"
#include "engine/core/device.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/worker_jobs.h"
#include "engine/prefs/prefs.h"
#include "engine/systems/default_systems.h"

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <system_error>

namespace engine::testing {
namespace fs = std::filesystem;

namespace {

fs::path MakeTempDir() {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running in parallel apart, the counter the harnesses
    // within one.
    auto base = fs::temp_directory_path() /
                ("zarvo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so a folder left by an earlier run may have this name.
    fs::remove_all(base);
    fs::create_directories(base);
    return base;
}

}  // namespace

Harness::Harness(HarnessOptions options) : dataDir_(MakeTempDir()) {
    Paths::SetDataDir(dataDir_ / "data");
    Paths::SetCacheDir(dataDir_ / "cache");
    // The next use of the stored settings opens a fresh file in the temporary folder.
    Prefs::Close();
    // Whatever an earlier test left in class-wide fields goes (the engine's end resets too).
    ClassState::ResetAll();
    if (!Device::ApplyProfile(options.deviceProfile))
        Log::Warning("unknown device profile '{}'", options.deviceProfile);
    Random::Seed(options.randomSeed);
    auto backend = std::make_unique<HeadlessBackend>(options.stepMicros);
    // Taken before the move: the engine owns the backend, so this pointer is good only as long as
    // engine_ lives.
    backend_ = backend.get();
    engine_ = std::make_unique<Engine>(std::move(backend));
    InstallDefaultSystems(*engine_);
    Clock::SetVirtual(options.clockStart);
}

Harness::~Harness() {
    // The engine goes first, while the folders and the virtual clock are still in place for
    // whatever its end runs. The settings file is closed before its folder is deleted.
    engine_.reset();
    Prefs::Close();
    Clock::UseSystem();
    Paths::SetDataDir({});
    Paths::SetCacheDir({});
    std::error_code ec;
    // The error code overload keeps a failed delete from throwing out of the destructor.
    fs::remove_all(dataDir_, ec);
}

void Harness::Register(const std::string& scene, SceneBuilder builder) {
    Scenes::Register(scene, std::move(builder));
}

std::shared_ptr<SceneOperation> Harness::LoadScene(const std::string& scene, LoadSceneMode mode) {
    auto op = Scenes::LoadAsync(scene, mode);
    engine_->Step();
    return op;
}

bool Harness::RunFrames(int n) {
    for (int i = 0; i < n; ++i)
        if (!engine_->Step())
            return false;
    return true;
}

namespace {

// A run of game time also ends after this many frames, so a test that stops the game clock
// (time scale 0) fails instead of hanging.
std::int64_t FrameBudget(double seconds, std::int64_t step) {
    // One second at a step of 20000 µs is 50 frames, giving a budget of 50 * 4 + 100 = 300, enough
    // for a time scale of a quarter. A step of 0 counts as 1 to avoid dividing by zero.
    const double frames = seconds * 1e6 / static_cast<double>(step > 0 ? step : 1);
    return static_cast<std::int64_t>(frames) * 4 + 100;
}

std::chrono::steady_clock::duration RealTime(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds > 0 ? seconds : 0));
}

}  // namespace

bool Harness::RunFor(double seconds) {
    const auto end = Time::timeMicros() + static_cast<std::int64_t>(seconds * 1e6);
    // Whole frames only, so the run may overshoot: 0.05 s at a 20000 µs step and time scale 1
    // takes three frames. Zero seconds runs none.
    for (auto budget = FrameBudget(seconds, backend_->step()); Time::timeMicros() < end; --budget) {
        if (budget <= 0) {
            Log::Error("RunFor: the game clock does not advance (time scale {})",
                       Time::timeScale());
            return false;
        }
        if (!engine_->Step())
            return false;
    }
    return true;
}

bool Harness::RunUntil(const std::function<bool()>& predicate, double timeoutSeconds) {
    const auto end = Time::timeMicros() + static_cast<std::int64_t>(timeoutSeconds * 1e6);
    // Checked before the first frame too, so a condition that already holds costs no game time.
    if (predicate())
        return true;
    auto budget = FrameBudget(timeoutSeconds, backend_->step());
    while (Time::timeMicros() < end && budget-- > 0) {
        if (!engine_->Step())
            return predicate();
        if (predicate())
            return true;
    }
    return false;
}

bool RunUntilWorkDone(Engine& engine, const std::function<bool()>& predicate, double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + RealTime(realSeconds);
    while (!predicate()) {
        const auto now = std::chrono::steady_clock::now();
        // The wait gets only the real time left, so all rounds together share one bound.
        if (now >= end || !WorkerJobs::WaitIdle(end - now)) {
            Log::Error(
                "RunUntilWorkDone: not done after {} s of real time ({} worker jobs "
                "still running)",
                realSeconds, WorkerJobs::Running());
            return false;
        }
        if (!engine.Step())
            return predicate();
    }
    return true;
}

bool Harness::RunUntilWorkDone(const std::function<bool()>& predicate, double realSeconds) {
    // The qualified name reaches the free function; unqualified, it would find this member.
    return testing::RunUntilWorkDone(*engine_, predicate, realSeconds);
}

bool Harness::WaitForWorkers(double realSeconds) {
    if (WorkerJobs::WaitIdle(RealTime(realSeconds)))
        return true;
    Log::Error("WaitForWorkers: {} worker jobs still running after {} s of real time",
               WorkerJobs::Running(), realSeconds);
    return false;
}

void Harness::Tap(Vec2 p) {
    Input::PointerDown(Input::kMouse, p);
    // Press and release each get a frame of their own, so the game sees them one after the other.
    engine_->Step();
    Input::PointerUp(Input::kMouse, p);
    engine_->Step();
}

void Harness::Touch(int finger, Vec2 p) {
    Input::PointerDown(finger, p);
    engine_->Step();
    Input::PointerUp(finger, p);
    engine_->Step();
}

}  // namespace engine::testing
