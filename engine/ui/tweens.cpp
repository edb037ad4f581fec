/*
 * Keeps the list of tweens that play on their own and builds the cores that go into it. Make
 * registers a core as it creates it, so a new tween plays without a further call; the makers then
 * add its capture and apply, or its completion callback. Tick advances the list by the frame's
 * time and afterwards sweeps out what was killed or moved into a sequence. No lock guards the
 * list, so all of this belongs on one thread.
 */
#include "engine/ui/tweens.h"

#include "engine/core/class_state.h"
#include "engine/core/time.h"
#include "engine/ui/tween_core.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {
namespace detail {
namespace {

struct TweenList {
    // Shared ownership keeps a tween playing after the caller has dropped its handle.
    std::vector<std::shared_ptr<TweenCore>> active;
    bool autoKill = true;
};

// Built on first use, so it can be reached during static initialisation as well.
TweenList& L() {
    static TweenList list;
    return list;
}

}  // namespace

void Register(const std::shared_ptr<TweenCore>& core) {
    L().active.push_back(core);
}

void Unregister(const std::shared_ptr<TweenCore>& core) {
    std::erase(L().active, core);
}

}  // namespace detail

namespace tween {
namespace {

std::shared_ptr<detail::TweenCore> Make(double duration) {
    auto core = std::make_shared<detail::TweenCore>();
    core->duration = detail::ToMicros(duration);
    // Copied at creation: a later SetDefaultAutoKill changes new tweens only.
    core->autoKill = detail::L().autoKill;
    // Tick skips a tween in the frame that made it, so time from before it existed is not counted.
    core->createdFrame = Time::frameCount();
    detail::Register(core);
    return core;
}

float Lerp(float a, float b, float t) {
    // t is not clamped, so a curve that overshoots carries the value past b: from 0 to 10, t = 1.1
    // gives 11.
    return a + (b - a) * t;
}

// capture stores the start value in `from` and apply blends from it, so capture must run first.
// Without a getter the start stays a default T; without a setter apply does nothing.
template <typename T, typename Mix>
Tween Between(std::function<T()> get, std::function<void(T)> set, T to, double duration, Mix mix) {
    auto core = Make(duration);
    auto from = std::make_shared<T>();
    core->capture = [get, from] {
        if (get)
            *from = get();
    };
    core->apply = [set, from, to, mix](float t) {
        if (set)
            set(mix(*from, to, t));
    };
    return Tween(std::move(core));
}

}  // namespace

Tween Float(std::function<float()> get, std::function<void(float)> set, float to, double duration) {
    return Between<float>(std::move(get), std::move(set), to, duration, Lerp);
}

Tween Vector2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, double duration) {
    return Between<Vec2>(std::move(get), std::move(set), to, duration, [](Vec2 a, Vec2 b, float t) {
        return Vec2{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
    });
}

Tween Vector3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, double duration) {
    return Between<Vec3>(std::move(get), std::move(set), to, duration, [](Vec3 a, Vec3 b, float t) {
        return Vec3{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
    });
}

Tween ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color to,
              double duration) {
    return Between<
        Color>(std::move(get), std::move(set), to, duration, [](Color a, Color b, float t) {
        return Color{Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
    });
}

// A tween of no length whose whole wait is the delay: 1.5 seconds becomes a delay of 1500000
// microseconds and a duration of 0, with fn as the completion callback.
Tween DelayedCall(double seconds, std::function<void()> fn) {
    auto core = Make(0);
    core->delay = detail::ToMicros(seconds);
    core->ease = Ease::Linear;
    core->onComplete = std::move(fn);
    return Tween(std::move(core));
}

Sequence NewSequence() {
    auto core = Make(0);
    core->isSequence = true;
    return Sequence(std::move(core));
}

void Init() {
    SetDefaultEase(Ease::OutQuad);
    detail::L().autoKill = true;
}

void SetDefaultAutoKill(bool autoKill) {
    detail::L().autoKill = autoKill;
}

void KillAll() {
    // The list is emptied before the first Kill, so changes made to it on the way cannot upset
    // this loop.
    auto all = std::move(detail::L().active);
    detail::L().active.clear();
    for (auto& c : all)
        c->Kill(false);
}

namespace {
// No tween outlives a run, and the defaults come back.
const bool registered = ClassState::Register(
    [] {
        // Kills first and resets afterwards, so the next run starts with an empty list and the
        // usual curve and auto-kill.
        KillAll();
        Init();
    },
    ClassState::Scope::Engine);
}  // namespace

int KillLinked(Object* object) {
    if (!object)
        return 0;
    int n = 0;
    // Works on a copy because Kill may run an onKill callback that makes or kills tweens. The
    // killed test below keeps a tween that such a callback already ended out of the count.
    auto all = detail::L().active;
    for (auto& c : all) {
        if (c->killed || !c->linked)
            continue;
        // An expired link locks to null, which cannot match since object is not null here.
        auto o = c->link.lock();
        if (o.get() == object) {
            c->Kill();
            ++n;
        }
    }
    return n;
}

int ActiveCount() {
    int n = 0;
    // Killed tweens can stay listed until the sweep at the end of Tick, so the length of the list
    // would be too high.
    for (auto& c : detail::L().active)
        if (!c->killed && !c->inSequence)
            ++n;
    return n;
}

void Tick() {
    const auto frame = Time::frameCount();
    const auto gameStep = detail::ToMicros(Time::deltaTime());
    const auto realStep = detail::ToMicros(Time::unscaledDeltaTime());
    // A snapshot: callbacks may make and kill tweens while this runs.
    auto all = detail::L().active;
    for (auto& c : all) {
        if (c->killed || c->inSequence || c->createdFrame == frame)
            continue;
        // Asked before Advance, because the setters of element tweens write through raw pointers.
        if (!c->TargetAlive()) {
            c->Kill(false);
            continue;
        }
        c->Advance(c->realTime ? realStep : gameStep);
    }
    // Sweeps the live list, not the snapshot, so tweens added by callbacks during the loop stay
    // for the next frame.
    std::erase_if(detail::L().active, [](const std::shared_ptr<detail::TweenCore>& c) {
        return c->killed || c->inSequence;
    });
}

}  // namespace tween
}  // namespace engine::ui
