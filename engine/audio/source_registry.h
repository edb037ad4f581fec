#pragma once
// The live audio sources, for the per-frame system and for re-opening channels on a new
// output. Internal to engine/audio.
// internal: engine/audio
#include <vector>

namespace engine {
class AudioSource;
}

namespace engine::audio::detail {

void AddSource(AudioSource* source);
void RemoveSource(AudioSource* source);
const std::vector<AudioSource*>& Sources();
int NextChannel();

}  // namespace engine::audio::detail
