/*
 * Keeps an on/off state and switches off the other toggles of its group when one goes on. Clicks
 * and setters meet in Set, which stores the state, matches the graphic, turns off the other
 * members and raises the event last. Only clicks and submits pass the checks in Flip.
 */
#include "engine/ui/toggle.h"

#include "engine/core/log.h"

#include <exception>

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (auto* old = group_.get())
        std::erase_if(old->members_,
                      [this](const Ref<Toggle>& t) { return !t || t.get() == this; });
    group_ = group;
    if (group) {
        group->members_.emplace_back(this);
        if (isOn_)
            Set(true, false);  // switches the others off
    }
}

void Toggle::Flip() {
    if (!IsInteractable())
        return;
    if (isOn_ && group_ && !group_->allowSwitchOff)
        return;
    Set(!isOn_, true);
}

void Toggle::Set(bool on, bool notify) {
    const bool changed = on != isOn_;
    isOn_ = on;
    if (auto* g = graphic.get())
        g->SetEnabled(on);
    if (on && group_) {
        // Loops over a copy: a listener run by the inner Set may call SetGroup, which would change
        // members_ during the loop.
        auto members = group_->members_;
        for (auto& m : members)
            if (m && m.get() != this && m->isOn_)
                m->Set(false, notify);
    }
    if (changed && notify) {
        try {
            onValueChanged.Raise(on);
        } catch (const std::exception& e) {
            Log::Error("toggle '{}' listener failed: {}", object()->name(), e.what());
        }
    }
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& m : members_)
        if (m && m->isOn() && m->isActiveAndEnabled())
            out.push_back(m.get());
    return out;
}

// allowSwitchOff is not asked here, so the group can end with none on.
void ToggleGroup::SetAllTogglesOff() {
    auto members = members_;
    for (auto& m : members)
        if (m)
            m->SetIsOnWithoutNotify(false);
}

}  // namespace engine::ui
