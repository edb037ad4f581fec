/*
 * Runs one looping clock, phase_, through the slots: Play starts it at zero, Update advances it
 * and derives every slot's scale from it, and Stop rewinds it and restores scale 1.
 */
#include "menu/title_idle_animation.h"

#include "engine/core/time.h"

#include <cmath>
#include <numbers>

void TitleIdleAnimation::Play() {
    if (playing_)
        return;
    playing_ = true;
    phase_ = 0;
}

void TitleIdleAnimation::Stop() {
    playing_ = false;
    phase_ = 0;
    for (int i = 0; i < kSlots; ++i)
        SetSlotScale(i, 1);
}

void TitleIdleAnimation::SetSlotScale(int slot, float scale) {
    if (auto* rect = Slots[static_cast<std::size_t>(slot)].get())
        rect->object()->transform.localScale = {scale, scale, 1};
}

void TitleIdleAnimation::Update() {
    if (!playing_)
        return;
    const double cycle = kSlots * kSlotSeconds + kRestSeconds;
    phase_ = std::fmod(phase_ + engine::Time::deltaTime(), cycle);
    // During the rest no slot matches: at 1.2 s active is 2, at 3.0 s it is 6, past the last slot.
    const int active = static_cast<int>(phase_ / kSlotSeconds);
    for (int i = 0; i < kSlots; ++i) {
        float scale = 1;
        if (i == active) {
            const double within = (phase_ - i * kSlotSeconds) / kSlotSeconds;
            scale += kSwell * static_cast<float>(std::sin(std::numbers::pi * within));
        }
        SetSlotScale(i, scale);
    }
}
