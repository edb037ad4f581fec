/*
 * Keeps the object that carries it when another scene loads.
 */
#include "core/audio_source_mono.h"

void AudioSourceMono::Awake() {
    engine::DontDestroyOnLoad(object());
}
