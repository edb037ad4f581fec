#pragma once
// The title banner's idle animation: while it plays, the letter slots swell a little one
// after another, then rest, over and over. Stopping it puts every slot back to its size.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

#include <array>

class TitleIdleAnimation : public engine::Behaviour {
  public:
    static constexpr int kSlots = 5;
    // Seconds one slot swells and shrinks, and the rest after the last.
    static constexpr double kSlotSeconds = 0.5;
    static constexpr double kRestSeconds = 2;
    static constexpr float kSwell = 0.08f;

    std::array<engine::Ref<engine::ui::RectTransform>, kSlots> Slots{};

    void Play();
    void Stop();
    bool playing() const { return playing_; }

    void Update() override;

  private:
    void SetSlotScale(int slot, float scale);
    bool playing_ = true;
    double phase_ = 0;
};
