#pragma once
// The headless audio output: makes no sound and writes down every call with the frame and
// game time it came in, so tests can check what was heard ("the find sound played at 0.5
// on frame 30"). A long headless run keeps only the latest kMaxEvents calls.
#include "engine/audio/audio_output.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

enum class AudioAction {
    Play,
    PlayOneShot,
    Stop,
    Pause,
    Resume,
    SetVolume,
    SetLoop,
    SetPitch,
    Seek
};

const char* ToString(AudioAction action);

struct AudioEvent {
    std::int64_t frame = 0;
    double time = 0;     // game time, seconds
    std::string source;  // the source's object name
    int channel = 0;
    AudioAction action = AudioAction::Play;
    std::string clip;    // Play, PlayOneShot
    float volume = 0;    // Play, PlayOneShot, SetVolume
    bool loop = false;   // Play, SetLoop
    float pitch = 1;     // Play, SetPitch
    double seconds = 0;  // Play (start position), Seek
};

class AudioRecorder : public AudioOutput {
  public:
    static constexpr std::size_t kMaxEvents = 10000;

    const std::vector<AudioEvent>& Events() const { return events_; }
    // The calls of one action, optionally only those of one source.
    std::vector<AudioEvent> Events(AudioAction action, std::string_view source = {}) const;
    void Clear() { events_.clear(); }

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

  private:
    AudioEvent& Record(int channel, AudioAction action);

    std::vector<AudioEvent> events_;
    std::map<int, std::string> names_;
};

}  // namespace engine
