#pragma once
// Sound in the window: the audio sources' output on SDL2_mixer. Each source gets a mixer
// channel of its own for its clip; its one-shots play on spare channels that are handed
// back once they fall silent. Clips are decoded once (files by path, clips made in memory
// converted to the device's format) and kept for the run. A start or seek part-way into a
// clip plays the rest of the decoded samples; a loop started part-way goes on from the start.
// SDL2_mixer has no pitch control, so pitch is ignored (a warning once), and a loop switched
// off while playing stops at the next Play.
#include "engine/audio/audio_output.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::sdl {

class MixerOutput : public AudioOutput {
  public:
    // Opens the audio device (SDL's audio subsystem must be up); null with the reason when
    // there is none.
    static std::shared_ptr<MixerOutput> Create(std::string* error);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    void Open(int channel, std::string_view sourceName) override;
    void Close(int channel) override;
    void Play(int channel, const AudioClipPtr& clip, float volume, bool loop, float pitch,
              double from) override;
    void PlayOneShot(int channel, const AudioClipPtr& clip, float volume) override;
    void Stop(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void SetVolume(int channel, float volume) override;
    void SetLoop(int channel, bool loop) override;
    void SetPitch(int channel, float pitch) override;
    void Seek(int channel, double seconds) override;

    // Once a frame: hands back silent one-shot channels, goes on with loops that started
    // part-way.
    void Update();

    // For tests: the mixer channel of a source's clip (-1 when none), the number of its
    // one-shots still sounding, and the volume it plays at (0..128).
    int MixerChannel(int channel) const;
    int OneShotsPlaying(int channel) const;
    static int MixerVolume(int mixerChannel) { return Mix_Volume(mixerChannel, -1); }

  private:
    MixerOutput(int frequency, Uint16 format, int channels);

    struct Channel {
        std::string name;
        int mixer = -1;
        std::vector<int> shots;
        AudioClipPtr clip;
        Mix_Chunk* part = nullptr;  // the rest of the clip after a start part-way (borrowed bytes)
        bool loop = false;
        bool restartLooping = false;  // once the part ends, loop the whole clip
        bool paused = false;
        float volume = 1;
    };
    struct Decoded {
        AudioClipPtr clip;  // keeps a clip made in memory alive while its chunk is cached
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    Channel& Ch(int channel);
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    int TakeMixerChannel();
    void GiveBack(int mixer);
    void EndPart(Channel& c);

    int frequency_;
    Uint16 format_;
    int deviceChannels_;
    std::map<int, Channel> channels_;
    std::map<std::string, Decoded> decoded_;
    std::vector<int> spare_;
    int allocated_ = 0;
    bool warnedPitch_ = false;
};

}  // namespace engine::sdl
