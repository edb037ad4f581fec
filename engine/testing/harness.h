#pragma once
// A headless engine for tests: a temporary data folder, a virtual clock (frames of a
// fixed step, dates from a fixed start), scene registration and frame stepping. It starts
// with every class-wide field at its first value (engine::ClassState::ResetAll), and the
// engine's end resets them again, so a fixture needs no reset list of its own. Every
// scene test drives the game the same way:
//
//   engine::testing::Harness h;
//   h.Register("Menu", BuildMenu);
//   h.LoadScene("Menu");
//   ASSERT_TRUE(h.RunUntil([] { return MenuReady(); }, 5.0));
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace engine::testing {

struct HarnessOptions {
    std::int64_t stepMicros = HeadlessBackend::kDefaultStep;
    // Dates start here (2026-01-01T12:00:00Z) and move with the virtual clock.
    Clock::time_point clockStart = Clock::time_point(std::chrono::seconds(1767268800));
    std::string deviceProfile = "desktop";
    std::uint64_t randomSeed = 12345;
};

// The wait of Harness::RunUntilWorkDone on any engine (a window engine too): before each frame
// it waits in real time until no job handed to a worker runs, then runs the frame, until the
// predicate holds. False, with an error logged, when it does not within `realSeconds`.
bool RunUntilWorkDone(Engine& engine, const std::function<bool()>& predicate, double realSeconds);

class Harness {
  public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& engine() { return *engine_; }
    HeadlessBackend& backend() { return *backend_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    void Register(const std::string& scene, SceneBuilder builder);
    // Queues the load and runs the frame that applies it.
    std::shared_ptr<SceneOperation> LoadScene(const std::string& scene,
                                              LoadSceneMode mode = LoadSceneMode::Single);

    // Runs n frames; false when the program quit on the way.
    bool RunFrames(int n);
    // Runs frames until this many seconds of game time have passed.
    bool RunFor(double seconds);
    // Runs frames until the predicate holds (checked after each frame) or the game-time
    // timeout passes; true when the predicate held.
    bool RunUntil(const std::function<bool()>& predicate, double timeoutSeconds);

    // For tests of work done on worker threads (downloads, file reads and writes): runs
    // frames until the predicate holds, and before each frame waits in real time for every
    // job handed to a worker to end. So no game time passes while a worker is busy, and a
    // time-out the game measures on the virtual clock cannot beat work that takes real time.
    // False, with an error logged, when the predicate does not hold within `realSeconds` of
    // real time. A time-out itself is tested with RunUntil and a server that really hangs.
    static constexpr double kWorkBound = 60;
    bool RunUntilWorkDone(const std::function<bool()>& predicate, double realSeconds = kWorkBound);
    // Waits in real time until no worker job runs; no frame is run. False on the bound.
    bool WaitForWorkers(double realSeconds = kWorkBound);

    // The wake-up of behaviours that keep one instance (the first copy becomes the instance,
    // a later one removes its object): adds the behaviours Ts to the object, in that order,
    // and runs the frame in which they start. Refs, so that a copy that removed itself reads
    // null:
    //   auto [auth, db] = h.CreateAndWake<GoogleCloudAuthentication, GoogleCloudFunctions>("DB");
    template <class... Ts>
    std::tuple<Ref<Ts>...> AddAndWake(Object* object) {
        std::tuple<Ref<Ts>...> made{object->AddComponent<Ts>()...};
        RunFrames(1);
        return made;
    }
    // The same on a new root object named `name`.
    template <class... Ts>
    std::tuple<Ref<Ts>...> CreateAndWake(std::string name) {
        return AddAndWake<Ts...>(Object::Create(std::move(name)));
    }

    // A tap of the mouse at a screen point: down in one frame, up in the next.
    void Tap(Vec2 screenPoint);
    void Tap(float x, float y) { Tap(Vec2{x, y}); }
    // A finger press and release at a point.
    void Touch(int finger, Vec2 screenPoint);

  private:
    std::filesystem::path dataDir_;
    HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
