#pragma once
// The label of a playback-speed slider (the developer panel's, holding the speed x 100):
// "Vid Playback " with the slider's value and "%", refreshed every frame.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

class VidPlaybackSpeedtext : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Slider> VidSpeedSLD;
    engine::Ref<engine::ui::Label> VidPlaybackSpeedTXT;

    void Update() override;
};
