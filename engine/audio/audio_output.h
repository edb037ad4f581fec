#pragma once
// Where sound goes: the backend side of the audio sources. Each AudioSource owns one channel
// for the life of the source (ids are never reused in a run); the source keeps all playback
// state (what plays, where, whether it has ended) on the engine clock, so an output only has
// to make noise. Volumes are 0..1 and already include the one-shot's scale. Every call
// comes from the main thread. The headless output is AudioRecorder; a window's output
// (SDL2_mixer) implements the same calls.
#include "engine/audio/audio_clip.h"

#include <string_view>

namespace engine {

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    // A source's channel came into being (named after the source's object) or went away.
    virtual void Open(int /*channel*/, std::string_view /*sourceName*/) {}
    virtual void Close(int /*channel*/) {}

    // Starts the clip from `from` seconds on the channel, replacing what it played.
    virtual void Play(int channel, const AudioClipPtr& clip, float volume, bool loop, float pitch,
                      double from) = 0;
    // Plays the clip once on top of whatever the channel plays; ended by Stop(channel).
    virtual void PlayOneShot(int channel, const AudioClipPtr& clip, float volume) = 0;
    // Silences the channel and its one-shots.
    virtual void Stop(int channel) = 0;
    // Holds and continues the channel and its one-shots where they are.
    virtual void Pause(int /*channel*/) {}
    virtual void Resume(int /*channel*/) {}

    // Changes to what the channel plays now; a later Play passes them again.
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void SetLoop(int /*channel*/, bool /*loop*/) {}
    virtual void SetPitch(int /*channel*/, float /*pitch*/) {}
    virtual void Seek(int /*channel*/, double /*seconds*/) {}
};

}  // namespace engine
