#pragma once
// Class-wide state has one reset path. Each facility and each class with class-wide fields
// registers its reset once, next to the fields, with the fields' initial values; the engine
// runs every reset when it ends (the next engine starts as a new program does) and the test
// harness when it starts and ends. A field gets its initial value and its reset in one:
//
//   static inline bool TestMode = engine::ClassWide(TestMode, false);
//   static inline std::string UserName = engine::ClassWide(UserName);  // T{}
//   // A value that must be new after each reset is given as a function:
//   static inline std::shared_ptr<CurrentSettings> CSI =
//       engine::ClassWide(CSI, [] { return std::make_shared<CurrentSettings>(); });
//
// State kept in a .cpp registers a function instead:
//
//   const bool registered = engine::ClassState::Register([] { S() = State{}; });
//
// The engine's own facilities (time, input, the device, the interface's event state)
// register as ClassState::Scope::Engine: those reset only with no engine running, while the
// game's fields may also be reset between two tests on a running harness (ResetGame).
//
// Program configuration set before the engine starts (folders, the log file, the service
// slots that app/ fills) is not class state and is not registered.
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

class ClassState {
  public:
    enum class Scope { Game, Engine };
    // Adds a reset; resets run in the order they were registered. Returns true so that a
    // registration can initialise a static.
    static bool Register(std::function<void()> reset, Scope scope = Scope::Game);
    // Every registered class-wide field back to its initial value: the engine runs this
    // when it ends, the test harness when it starts. Main thread only, with no engine
    // running and no worker using the state.
    static void ResetAll();
    // Only the game's fields (Scope::Game), leaving the running engine's facilities alone.
    static void ResetGame();
};

// The field's initial value T{}, registered as its reset.
template <typename T>
T ClassWide(T& field) {
    ClassState::Register([&field] { field = T{}; });
    return T{};
}

// The field's initial value (a value, or a function making it), registered as its reset.
template <typename T, typename V>
T ClassWide(T& field, V initial) {
    if constexpr (std::is_invocable_v<V&>) {
        ClassState::Register([&field, initial]() mutable { field = initial(); });
        return initial();
    } else {
        ClassState::Register([&field, value = T(initial)] { field = value; });
        return T(std::move(initial));
    }
}

}  // namespace engine
