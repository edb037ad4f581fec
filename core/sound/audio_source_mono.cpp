/*
 * On waking, exempts its whole object from removal at scene changes.
 */
#include "core/sound/audio_source_mono.h"

void AudioSourceMono::Awake() {
    engine::DontDestroyOnLoad(object());
}
