#pragma once
// Tweens: a value moves from where it is to a target over a duration with an easing curve,
// on the engine's clock (game time unless SetRealTime). A Tween is a handle: copies refer to
// the same tween and an empty handle does nothing, so screens can keep one and kill it later.
//
//   tw = ui::tween::Fill(bar, 0.2f, 3.0).SetEase(ui::Ease::InOutCirc).OnComplete(Done);
//   co_await tw.WaitForCompletion();
//
// Tweens advance in the frame systems (ui::InstallSystems), from the frame after the one
// that made them; they read their start value when they start (after any delay); they are
// killed when complete unless SetAutoKill(false). Callbacks run on the main thread.
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ease.h"

#include <functional>
#include <memory>

namespace engine::ui {

namespace detail {
struct TweenCore;
}

enum class LoopType { Restart, Yoyo };

class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // Settings, for chaining. Changing them after the tween started is allowed but odd.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(double seconds);
    // Plays n times in all; -1 plays for ever (never completes).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Off: the tween stays after completing, so it can be restarted; kill it when done.
    Tween& SetAutoKill(bool autoKill);
    // On: moves with real time, unaffected by the time scale (menus during a pause).
    Tween& SetRealTime(bool realTime);
    // Kills the tween, without callbacks, once the object is destroyed.
    Tween& SetLink(Object* object);

    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);  // at the end of every loop
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    void Play();
    void Pause();
    // Back to the start values and playing again (the delay too).
    void Restart();
    // Jumps to the end: the value at its target and the completion callbacks run.
    // Does nothing to a tween that loops for ever.
    void Complete();
    // Stops where it is; OnKill runs, OnComplete does not unless complete is true.
    void Kill(bool complete = false);

    bool valid() const { return core_ != nullptr; }
    // Not killed. A complete tween without auto-kill stays active.
    bool IsActive() const;
    // Active, not paused and not complete (also while waiting out its delay).
    bool IsPlaying() const;
    bool IsComplete() const;
    // One loop's duration and the time played so far (delay excluded), in seconds.
    double Duration() const;
    double Elapsed() const;

    // True once the tween is complete or killed (or the handle is empty).
    bool Finished() const;
    // For routines: goes on in the first frame after Finished() became true.
    WaitAwaiter WaitForCompletion() const;

    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

  protected:
    std::shared_ptr<detail::TweenCore> core_;
};

// Tweens, waits and calls on one time line. A tween put into a sequence is driven by it
// and no longer plays on its own. Sequences use the Linear curve unless given another.
class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    // After everything added so far.
    Sequence& Append(Tween tween);
    // At the same time as the item added last.
    Sequence& Join(Tween tween);
    // At a time from the start of the sequence, in seconds.
    Sequence& Insert(double at, Tween tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(double at, std::function<void()> fn);
};

}  // namespace engine::ui
