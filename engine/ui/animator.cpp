/*
 * Switches an element's scale to a named state, at once or by a tween, and raises onStateEntered
 * on arrival.
 */
#include "engine/ui/animator.h"

#include "engine/ui/tween_targets.h"

namespace engine::ui {

void Animator::AddState(const std::string& name, AnimatorState look) {
    states_[name] = look;
}

bool Animator::CrossFade(const std::string& name, double seconds) {
    auto it = states_.find(name);
    if (it == states_.end() || !object())
        return false;
    current_ = name;
    fade_.Kill();
    // The name is captured by value, as the tween may finish after the caller's string has gone.
    auto entered = [this, name] { onStateEntered.Raise(name); };
    // Negative and NaN durations count as zero too.
    if (!(seconds > 0)) {
        object()->transform.localScale = it->second.scale;
        entered();
        return true;
    }
    fade_ = tween::Scale(object(), it->second.scale, seconds).OnComplete(entered);
    return true;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

}  // namespace engine::ui
