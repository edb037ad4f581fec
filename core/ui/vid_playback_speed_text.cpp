/*
 * Copies the slider's value into the label each frame once both are set; 150 gives "Vid Playback
 * 150%".
 */
#include "core/ui/vid_playback_speed_text.h"

#include <fmt/format.h>

void VidPlaybackSpeedtext::Update() {
    engine::ui::Slider* slider = VidSpeedSLD.get();
    engine::ui::Label* text = VidPlaybackSpeedTXT.get();
    if (slider && text)
        text->text = fmt::format("Vid Playback {}%", slider->value());
}
