/*
 * Runs coroutines as routines that wait across frames. An awaiter stores its wait in the suspended
 * coroutine's promise, and Tick reads it back and resumes the innermost routine once the wait is
 * over. Finished or stopped entries stay listed until Sweep or Release takes them out. Sweep must
 * not run inside Tick, which holds plain pointers to the entries.
 */
#include "engine/core/routine.h"

#include "engine/core/log.h"
#include "engine/core/small_pool.h"
#include "engine/core/time.h"

#include <cmath>
#include <exception>

namespace engine {

// Unlinks the child first, so that Leaf no longer walks into a finished routine. Returning the
// parent's handle resumes it at once without deepening the stack; with no parent, control goes
// back to whoever resumed the routine.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    p.done = true;
    if (Handle parent = p.parent) {
        parent.promise().child = nullptr;
        return parent;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Rethrows to learn the type. The exception stops here, so the routine ends as if it had
    // returned and an awaiting parent carries on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

// Links both ways: child lets Leaf find the innermost routine, parent lets FinalAwaiter return to
// the outer one. The child starts immediately, in the same tick.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    parent.promise().child = child;
    child.promise().parent = parent;
    child.promise().wait = RoutineWait{};
    return child;
}

void* Routine::promise_type::operator new(std::size_t size) {
    return SmallAllocate(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    SmallDeallocate(p, size);
}

// Frees the old frame before taking the new one and empties the source, so one Routine owns each
// frame. Assigning an empty Routine is how the scheduler destroys a frame.
Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_)
            h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_)
        h_.destroy();
}

bool RoutineHandle::done() const {
    return !entry_ || entry_->finished();
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
    return !entry || entry->finished();
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Routine;
    w.frame = Time::frameCount();
    w.awaited = entry;
    h.promise().wait = std::move(w);
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    // The frame is taken at suspension, whereas the time limit of Seconds was fixed when Seconds
    // was called.
    wait.frame = Time::frameCount();
    h.promise().wait = std::move(wait);
}

namespace {

std::int64_t Micros(double seconds) {
    // Written as a negation so that NaN also gives 0, like zero and negative values. 0.25 seconds
    // gives 250000.
    if (!(seconds > 0))
        return 0;
    return static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

// The clock as a tick sees it, read once per tick.
struct Now {
    std::int64_t frame, time, real;
};

// True when the innermost routine's wait is over.
bool WaitOver(const RoutineWait& w, const Now& now, bool endOfFrame) {
    using K = RoutineWait::Kind;
    // A wait begun in frame 10 ends in that frame's end-of-frame tick; the frame-checked kinds
    // below need a later frame, 11 at the earliest.
    if (w.kind == K::EndOfFrame)
        return endOfFrame && now.frame >= w.frame;
    if (endOfFrame)
        return false;
    switch (w.kind) {
        case K::Ready:
            return true;
        case K::NextFrame:
            return now.frame > w.frame;
        case K::GameTime:
            return now.frame > w.frame && now.time >= w.until;
        case K::RealTime:
            return now.frame > w.frame && now.real >= w.until;
        case K::Predicate:
            // The predicate is first called in the next frame, and an empty one counts as true.
            return now.frame > w.frame && (!w.predicate || w.predicate());
        case K::Routine:
            // With no frame check, a waiter listed after the awaited routine can resume in the
            // very tick that finished it.
            return !w.awaited || w.awaited->finished();
        case K::EndOfFrame:
            break;
    }
    return false;
}

RoutineWait Make(RoutineWait::Kind kind) {
    RoutineWait w;
    w.kind = kind;
    return w;
}

// If A awaits B and B awaits C, this gives C, the only one whose own wait matters.
Routine::Handle Leaf(Routine::Handle h) {
    while (h && h.promise().child)
        h = h.promise().child;
    return h;
}

}  // namespace

WaitAwaiter NextFrame() {
    return {Make(RoutineWait::Kind::NextFrame)};
}

WaitAwaiter Seconds(double seconds) {
    RoutineWait w = Make(RoutineWait::Kind::GameTime);
    w.until = Time::timeMicros() + Micros(seconds);
    return {std::move(w)};
}

WaitAwaiter RealSeconds(double seconds) {
    RoutineWait w = Make(RoutineWait::Kind::RealTime);
    w.until = Time::realMicros() + Micros(seconds);
    return {std::move(w)};
}

WaitAwaiter Until(std::function<bool()> predicate) {
    RoutineWait w = Make(RoutineWait::Kind::Predicate);
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

WaitAwaiter EndOfFrame() {
    return {Make(RoutineWait::Kind::EndOfFrame)};
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine,
                                      std::shared_ptr<void> keepAlive) {
    auto entry = std::allocate_shared<RoutineEntry>(SmallAllocator<RoutineEntry>{});
    entry->owner = owner;
    entry->routine = std::move(routine);
    if (!entry->routine.valid())
        return RoutineHandle(entry);
    entry->keepAlive = std::move(keepAlive);
    entry->slot = entries_.size();
    // Listed before the first resume, because the body may start further routines, which then take
    // later slots.
    entries_.push_back(entry);
    entry->routine.handle().resume();
    if (entry->routine.done())
        dirty_ = true;
    return RoutineHandle(entry);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto& e = handle.entry()) {
        // Only marks the entry. The frame lives until Sweep, so a routine may stop itself while
        // running.
        e->stopped = true;
        dirty_ = true;
    }
}

void RoutineScheduler::Release(std::span<const std::shared_ptr<RoutineEntry>> entries) {
    if (entries.empty())
        return;
    // Out of the list first, so that no tick sees them; the caller's list still holds them.
    for (auto& e : entries) {
        e->stopped = true;
        // A swept entry keeps its old slot number, which may now belong to another, so the entry
        // itself is compared. Emptying the slot leaves the other numbers valid.
        if (e->slot < entries_.size() && entries_[e->slot] == e) {
            entries_[e->slot].reset();
            ++released_;
        }
    }
    dirty_ = true;
    // Destroying a frame can run code that starts or stops routines: only the given list is
    // walked, and its owner keeps it apart.
    for (auto& e : entries) {
        e->routine = Routine{};
        // Dropped after the frame, whose locals may still use what it holds.
        e->keepAlive.reset();
    }
}

void RoutineScheduler::Tick(bool endOfFrame) {
    // Routines started during the tick have already run to their first wait.
    // Entries leave the list only in Sweep, never during a tick, so plain pointers do.
    const Now now{Time::frameCount(), Time::timeMicros(), Time::realMicros()};
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Resuming can grow the list and move its slots, but not the entries they point to.
        RoutineEntry* e = entries_[i].get();
        if (!e || e->finished())
            continue;
        auto leaf = Leaf(e->routine.handle());
        if (!WaitOver(leaf.promise().wait, now, endOfFrame))
            continue;
        // Cleared before resuming, since the routine may write its next wait while it runs.
        leaf.promise().wait = RoutineWait{};
        leaf.resume();
        // Asks the outermost routine, as the leaf's end may have run on through its parents.
        if (e->routine.done())
            dirty_ = true;
    }
}

void RoutineScheduler::Sweep() {
    if (!dirty_)
        return;
    // Cleared first, so a stop made while frames are destroyed below sets it again for the next
    // Sweep.
    dirty_ = false;
    // Take the finished entries out first: destroying a frame can run code that starts or
    // stops routines.
    std::vector<std::shared_ptr<RoutineEntry>> gone;
    // Closes the gaps in order: from A, empty, finished B, C, the list becomes A, C, and C's slot
    // changes from 3 to 1.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto& e = entries_[i];
        if (!e)
            continue;
        if (e->finished()) {
            gone.push_back(std::move(e));
            continue;
        }
        e->slot = kept;
        if (kept != i)
            entries_[kept] = std::move(e);
        ++kept;
    }
    entries_.resize(kept);
    released_ = 0;
    for (auto& e : gone) {
        e->routine = Routine{};
        e->keepAlive.reset();
    }
}

// Marks every entry stopped so that Sweep removes them all. Routines started while the frames are
// destroyed remain listed.
void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        if (e)
            e->stopped = true;
    dirty_ = true;
    Sweep();
}

}  // namespace engine
