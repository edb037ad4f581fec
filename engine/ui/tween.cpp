/*
 * Moves values along easing curves and runs their callbacks, counting time in whole microseconds.
 * Advance uses up the delay, has Startup capture the start value once, then hands the new position
 * to SetPosition, which picks the loop, applies the value and runs the update, step and completion
 * callbacks in that order. A sequence takes the same path, but its ApplyLoop calls DriveItems,
 * which positions the children directly. The handle methods below work on the shared core.
 */
#include "engine/ui/tween.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/tween_core.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace engine::ui {
namespace detail {

// The test is negated so that NaN, which fails every comparison, gives 0 as a negative time does;
// 0.2 seconds gives 200000.
std::int64_t ToMicros(double seconds) {
    if (!(seconds > 0))
        return 0;
    return static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

void Call(const std::function<void()>& fn, std::string_view what) {
    if (!fn)
        return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("tween {} callback failed: {}", what, e.what());
    } catch (...) {
        Log::Error("tween {} callback failed", what);
    }
}

// An endless child counts as one loop, because adding to its Total() would overflow. At 1 s, with
// a delay of 0.5 s and two loops of 2 s, the end is 5.5 s.
std::int64_t SequenceItem::End() const {
    if (!tween)
        return at;
    return at + tween->delay + (tween->Infinite() ? tween->duration : tween->Total());
}

std::int64_t TweenCore::Total() const {
    if (Infinite())
        return std::numeric_limits<std::int64_t>::max();
    return duration * loops;
}

bool TweenCore::TargetAlive() const {
    // An expired link and one never set look the same in a weak_ptr, so the linked flag tells them
    // apart.
    if (linked) {
        auto o = link.lock();
        if (!o || o->destroyed())
            return false;
    }
    return !targetAlive || targetAlive();
}

void TweenCore::Startup() {
    if (started)
        return;
    // Set before the callbacks, so one that comes back here, through Complete() for instance, does
    // not start the tween twice.
    started = true;
    Call(capture, "start value");
    Call(onStart, "start");
}

void TweenCore::Advance(std::int64_t dt) {
    if (killed || complete || !playing)
        return;
    if (delayDone < delay) {
        delayDone += dt;
        if (delayDone < delay)
            return;
        // Only the time left after the delay moves the tween: with a 0.3 s delay, 0.25 s of it
        // done and a step of 0.1 s, it moves 0.05 s.
        dt = delayDone - delay;
        delayDone = delay;
    }
    Startup();
    if (killed)
        return;
    SetPosition(position + dt);
}

void TweenCore::SetPosition(std::int64_t pos) {
    if (killed)
        return;
    const std::int64_t total = Total();
    pos = std::clamp<std::int64_t>(pos, 0, total);
    const std::int64_t before = position;
    position = pos;
    const bool atEnd = !Infinite() && pos >= total;
    if (duration <= 0) {
        ApplyLoop(0, std::max(loops, 1) - 1);
    } else if (atEnd) {
        // At the end pos % duration would be 0 and show the start of a loop, so the last loop is
        // applied at its full length.
        ApplyLoop(duration, loops - 1);
    } else {
        ApplyLoop(pos % duration, static_cast<int>(pos / duration));
    }
    Call(onUpdate, "update");
    if (duration > 0 && onStepComplete) {
        // One long frame can end several loops: with 1 s loops, going from 0.5 s to 2.5 s runs the
        // step callback twice.
        const auto stepsBefore = before / duration, stepsNow = pos / duration;
        for (auto i = stepsBefore; i < stepsNow && !killed; ++i)
            Call(onStepComplete, "step");
    } else if (duration <= 0 && atEnd && onStepComplete) {
        Call(onStepComplete, "step");
    }
    if (atEnd && !complete && !killed) {
        complete = true;
        Call(onComplete, "completion");
        // A child is not killed here, as a later loop of its sequence has to rewind and play it
        // again.
        if (autoKill && !inSequence && !killed)
            Kill();
    }
}

void TweenCore::ApplyLoop(std::int64_t local, int loop) {
    float p = duration > 0 ? static_cast<float>(static_cast<double>(local) / duration) : 1.0f;
    // Odd loops run backwards, mirrored before the easing: a quarter into the second loop p is
    // 0.75.
    if (loopType == LoopType::Yoyo && (loop % 2) == 1)
        p = 1 - p;
    if (isSequence) {
        const float eased = Evaluate(ease == Ease::Default ? Ease::Linear : ease, p);
        // Items are rewound last to first, so where two drive the same value, the earlier one's
        // start value is written last and stays.
        if (loopType == LoopType::Restart && loop > 0 && seqTime > 0 && local < seqTime) {
            // A new loop: rewind the items so each starts again from its start value.
            for (auto it = items.rbegin(); it != items.rend(); ++it)
                if (it->tween && it->tween->started) {
                    it->tween->complete = false;
                    it->tween->SetPosition(0);
                }
            seqTime = -1;
        }
        // The curve bends the time line itself: an eased value of 0.25 in a 4 s sequence puts the
        // items at 1 s.
        DriveItems(static_cast<std::int64_t>(std::llround(eased * static_cast<double>(duration))));
        return;
    }
    if (apply) {
        const float eased = Evaluate(ease, p);
        try {
            apply(eased);
        } catch (const std::exception& e) {
            Log::Error("tween value failed: {}", e.what());
        }
    }
}

void TweenCore::DriveItems(std::int64_t t) {
    const std::int64_t before = seqTime;
    seqTime = t;
    for (auto& item : items) {
        if (killed)
            return;
        if (!item.tween) {
            // Time must move forward over the mark, so a yoyo loop running back does not fire it.
            const bool crossed = before < item.at && item.at <= t;
            const bool atStart = item.at == 0 && before < 0;
            if (crossed || atStart)
                Call(item.callback, "sequence");
            continue;
        }
        auto& child = *item.tween;
        if (child.killed)
            continue;
        if (!child.TargetAlive()) {
            child.Kill(false);
            continue;
        }
        const std::int64_t begin = item.at + child.delay;
        if (t < begin) {
            if (child.started && child.position > 0) {
                child.complete = false;
                child.SetPosition(0);
            }
            continue;
        }
        child.Startup();
        const std::int64_t local = std::min(t - begin, item.End() - begin);
        // A complete child already at its end is skipped, or its value and OnUpdate would run
        // again in each later frame.
        if (local != child.position || !child.complete)
            child.SetPosition(local);
    }
}

void TweenCore::Restart() {
    if (killed)
        return;
    complete = false;
    playing = true;
    delayDone = 0;
    // started stays true, so the start value captured the first time is used again and OnStart
    // does not run a second time.
    if (started) {
        if (isSequence) {
            for (auto it = items.rbegin(); it != items.rend(); ++it)
                if (it->tween && it->tween->started) {
                    it->tween->complete = false;
                    it->tween->SetPosition(0);
                }
            seqTime = -1;
        }
        position = 0;
        ApplyLoop(0, 0);
    }
    position = 0;
}

void TweenCore::Kill(bool runOnKill) {
    if (killed)
        return;
    killed = true;
    playing = false;
    for (auto& item : items)
        if (item.tween)
            item.tween->Kill(runOnKill);
    if (runOnKill)
        Call(onKill, "kill");
}

}  // namespace detail

using detail::ToMicros;

Tween& Tween::SetEase(Ease ease) {
    if (core_)
        core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    if (core_)
        core_->delay = ToMicros(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        core_->loops = loops < 0 ? -1 : std::max(loops, 1);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (core_)
        core_->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (core_)
        core_->realTime = realTime;
    return *this;
}

Tween& Tween::SetLink(Object* object) {
    if (core_) {
        core_->linked = object != nullptr;
        core_->link = object ? object->weak_from_this() : std::weak_ptr<Object>{};
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_)
        core_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_)
        core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core_)
        core_->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_)
        core_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_)
        core_->onKill = std::move(fn);
    return *this;
}

void Tween::Play() {
    if (core_ && !core_->killed)
        core_->playing = true;
}

void Tween::Pause() {
    if (core_)
        core_->playing = false;
}

void Tween::Restart() {
    if (!core_ || core_->killed)
        return;
    if (!core_->TargetAlive()) {
        core_->Kill(false);
        return;
    }
    core_->Restart();
}

void Tween::Complete() {
    if (!core_ || core_->killed || core_->complete || core_->Infinite() || core_->inSequence)
        return;
    // Callbacks may reassign this handle, so a second reference keeps the core alive until the
    // method ends.
    auto keep = core_;
    if (!keep->TargetAlive()) {
        keep->Kill(false);
        return;
    }
    keep->delayDone = keep->delay;
    keep->Startup();
    keep->SetPosition(keep->Total());
}

void Tween::Kill(bool complete) {
    if (!core_ || core_->killed)
        return;
    auto keep = core_;
    if (complete)
        Complete();
    // If completing has already auto-killed the tween, this returns at once and OnKill does not
    // run twice.
    keep->Kill();
}

bool Tween::IsActive() const {
    return core_ && !core_->killed;
}

bool Tween::IsPlaying() const {
    return IsActive() && core_->playing && !core_->complete;
}

bool Tween::IsComplete() const {
    return core_ && core_->complete;
}

double Tween::Duration() const {
    return core_ ? core_->duration / 1e6 : 0.0;
}

double Tween::Elapsed() const {
    return core_ ? core_->position / 1e6 : 0.0;
}

bool Tween::Finished() const {
    return !core_ || core_->killed || core_->complete;
}

// Captures the core, not the handle, so the wait holds when the handle is reassigned or gone.
WaitAwaiter Tween::WaitForCompletion() const {
    return Until([core = core_] { return !core || core->killed || core->complete; });
}

namespace {

void Place(detail::TweenCore& seq, std::int64_t at, Tween tween) {
    auto child = tween.core();
    if (!child || child->killed || child->inSequence || child.get() == &seq)
        return;
    if (child->Infinite()) {
        Log::Warning("a tween that loops for ever was put into a sequence: it plays once");
        child->loops = 1;
    }
    child->inSequence = true;
    detail::Unregister(child);
    seq.items.push_back({at, std::move(child), {}});
    // The end is worked out once, here: a delay or loop count given to the child later does not
    // lengthen the sequence, so set them before adding it.
    seq.duration = std::max(seq.duration, seq.items.back().End());
}

std::int64_t LastEnd(const detail::TweenCore& seq) {
    return seq.duration;
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
    if (core_)
        Place(*core_, LastEnd(*core_), std::move(tween));
    return *this;
}

// An interval is not an item: after Append and AppendInterval, Join starts together with the
// appended tween, not after the wait.
Sequence& Sequence::Join(Tween tween) {
    if (core_)
        Place(*core_, core_->items.empty() ? 0 : core_->items.back().at, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(double at, Tween tween) {
    if (core_)
        Place(*core_, ToMicros(at), std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (core_)
        core_->duration += ToMicros(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (core_)
        core_->items.push_back({core_->duration, nullptr, std::move(fn)});
    return *this;
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> fn) {
    if (core_) {
        core_->items.push_back({ToMicros(at), nullptr, std::move(fn)});
        // Lengthens the sequence when needed, as its time stops at the duration and a later
        // callback would not be reached.
        core_->duration = std::max(core_->duration, ToMicros(at));
    }
    return *this;
}

}  // namespace engine::ui
