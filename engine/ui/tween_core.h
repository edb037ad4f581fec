#pragma once
// The state behind a Tween handle. Internal to engine/ui.
// internal: engine/ui
#include "engine/ui/tween.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::ui::detail {

struct SequenceItem {
    std::int64_t at = 0;  // start within the sequence, microseconds
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    std::int64_t End() const;
};

struct TweenCore {
    // Settings.
    std::int64_t duration = 0, delay = 0;  // microseconds
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Default;
    bool autoKill = true, realTime = false;
    bool linked = false;
    std::weak_ptr<Object> link;
    // False once the target (a component, an object) is gone.
    std::function<bool()> targetAlive;

    // The value: capture reads the start values, apply sets the value at an eased progress.
    std::function<void()> capture;
    std::function<void(float)> apply;

    bool isSequence = false;
    std::vector<SequenceItem> items;
    std::int64_t seqTime = -1;  // last position applied to the items; -1 before the first

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    std::int64_t createdFrame = 0;
    std::int64_t delayDone = 0;
    std::int64_t position = 0;  // played time over all loops, delay excluded
    bool started = false, playing = true, complete = false, killed = false;
    bool inSequence = false;

    bool Infinite() const { return loops < 0; }
    std::int64_t Total() const;
    bool TargetAlive() const;

    // Moves on by dt microseconds of its clock: the delay first, then the value.
    void Advance(std::int64_t dt);
    // Sets the played time (clamped to the total) and applies the value.
    void SetPosition(std::int64_t pos);
    void Startup();
    void Restart();
    void Kill(bool runOnKill = true);

  private:
    void ApplyLoop(std::int64_t local, int loop);
    void DriveItems(std::int64_t t);
};

// Runs a callback, logging what it throws instead of letting it out of the frame.
void Call(const std::function<void()>& fn, std::string_view what);

// The list of tweens that play on their own.
void Register(const std::shared_ptr<TweenCore>& core);
void Unregister(const std::shared_ptr<TweenCore>& core);
std::int64_t ToMicros(double seconds);

}  // namespace engine::ui::detail
