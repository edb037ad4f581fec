#pragma once
// Waiting routines: C++20 coroutines owned by a behaviour. A routine runs at once up to its
// first wait when started, and is then resumed by the engine after the frame's updates:
//
//   engine::Routine Poll() {
//       double start = engine::Time::time();
//       while (!done && engine::Time::time() - start < 5.0) co_await engine::Seconds(0.1);
//   }
//   StartRoutine(Poll());
//
// A routine stops when its behaviour is destroyed (also by its scene being unloaded).
// Awaiting another Routine runs it as a child and goes on when it has finished; awaiting
// the handle of a started routine waits for it to finish.
//
// Lifetimes. A member routine of an object that is not the owning behaviour (a loader, a
// download) is started with that object as its keep-alive; the engine holds it until the
// routine's frame is gone, so the object may be dropped by everyone else meanwhile:
//
//   owner.StartRoutine(load->Load(url), load);
//
// Across a wait a routine never holds a reference or raw pointer to class-wide state
// (`*App::CSI`, `App::CG`): it may be replaced meanwhile. Copy what it needs, hold a
// shared_ptr, or read it again after the wait.
//
// Failures. Parsing and loading return values ([[nodiscard]], see engine/json/result.h);
// long work (a web request, a video, a scene load, a cloud call) has a polled state with one
// error text, which the routine reads after its waits. Exceptions are used only inside the
// cloud server's dispatch, which turns them into error replies; one that escapes a routine
// ends it and is logged.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Behaviour;
struct RoutineEntry;

// What the innermost routine of a chain waits for.
struct RoutineWait {
    enum class Kind { Ready, NextFrame, GameTime, RealTime, Predicate, EndOfFrame, Routine };
    Kind kind = Kind::Ready;
    std::int64_t frame = 0;  // the frame on which the wait began
    std::int64_t until = 0;  // microseconds of game or real time
    std::function<bool()> predicate;
    std::shared_ptr<RoutineEntry> awaited;
};

class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineWait wait;
        Handle child;   // the routine this one is awaiting
        Handle parent;  // the routine awaiting this one
        bool done = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from the engine's small pool: a scene's routines are many and short.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.promise().done; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.promise().done; }
    Handle handle() const { return h_; }

    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{h_}; }

  private:
    Handle h_;
};

// A started routine. Copies refer to the same routine.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineEntry> e) : entry_(std::move(e)) {}
    // Finished, stopped, or never started.
    bool done() const;
    const std::shared_ptr<RoutineEntry>& entry() const { return entry_; }

    struct Awaiter {
        std::shared_ptr<RoutineEntry> entry;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{entry_}; }

  private:
    std::shared_ptr<RoutineEntry> entry_;
};

// Waits -------------------------------------------------------------------------------

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Goes on in the next frame.
WaitAwaiter NextFrame();
// Goes on in the first frame at least this many seconds of game time later (at least the
// next frame).
WaitAwaiter Seconds(double seconds);
// The same in real time, not affected by the time scale.
WaitAwaiter RealSeconds(double seconds);
// Goes on in the first later frame in which the predicate holds.
WaitAwaiter Until(std::function<bool()> predicate);
// Goes on at the end of this frame, after drawing.
WaitAwaiter EndOfFrame();

// The engine's list of running routines.
struct RoutineEntry {
    Behaviour* owner = nullptr;
    // Declared before the routine, so that it goes after the routine's frame.
    std::shared_ptr<void> keepAlive;
    Routine routine;
    bool stopped = false;
    // Its place in the scheduler's list, so that a released routine leaves it at once.
    std::size_t slot = 0;
    bool finished() const { return stopped || routine.done(); }
};

class RoutineScheduler {
  public:
    // Runs the routine up to its first wait and keeps it if it has not finished; holds
    // `keepAlive` until the routine's frame is destroyed.
    RoutineHandle Start(Behaviour* owner, Routine routine, std::shared_ptr<void> keepAlive = {});
    void Stop(const RoutineHandle& handle);
    // Stops these routines and destroys their frames now (their owner is being destroyed);
    // they leave the list at once, through their slots, and the gaps close at the next sweep.
    // The caller holds the list, out of reach of the code a frame's end runs.
    void Release(std::span<const std::shared_ptr<RoutineEntry>> entries);
    // Resumes every routine whose wait is over; end-of-frame waits only when endOfFrame.
    void Tick(bool endOfFrame);
    // Destroys the frames of stopped and finished routines and closes the gaps.
    void Sweep();
    void Clear();
    // Routines started and not yet swept away (released ones not counted).
    std::size_t Count() const { return entries_.size() - released_; }

  private:
    // Null where a released routine was, until the next sweep.
    std::vector<std::shared_ptr<RoutineEntry>> entries_;
    std::size_t released_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
