#pragma once
// A sound on an object: one clip that plays, loops, pauses and stops, plus one-shots on top
// of it. The source keeps its own playback clock from the engine's real (unscaled) frame
// time, as speakers do not slow down with the game's time scale; in headless that is the
// virtual clock, so a clip ends on the same frame in every run. The output (see
// audio_system.h) only makes the noise.
//
// The usual engine rules: Play() restarts from the start (or from a time set while stopped);
// setting another clip stops the source; Play and PlayOneShot on a disabled or inactive
// source do nothing but warn; disabling the source stops it; isPlaying is false while paused
// and true while a one-shot still sounds.
#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

#include <cstdint>
#include <vector>

namespace engine {

class AudioSource : public Behaviour {
  public:
    AudioSource();
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    // Playback speed, clamped to 0..3; the clip's length in seconds is divided by it.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays the clip once at volume * volumeScale without touching the source's own clip.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Position in the source's clip, seconds; while looping it wraps at the clip's length.
    double time() const;
    // Moves the playing clip, or sets where the next Play starts.
    void SetTime(double seconds);

    // The source's channel on the output, for outputs and tests.
    int channel() const { return channel_; }

    // Once per frame from the audio system: forgets clips that have played out.
    void Tick();

    void OnAttached() override;
    void OnDisable() override;

  private:
    // Seconds the source has sounded: stands still while paused, runs at the pitch.
    double Voice() const;
    void Rebase();
    double MainPosition() const;
    bool MainSounding() const;
    bool CanPlay(const char* what) const;

    int channel_;
    AudioClipPtr clip_;
    float volume_ = 1, pitch_ = 1;
    bool loop_ = false;

    bool paused_ = false;
    double voiceBase_ = 0;
    std::int64_t anchorMicros_ = 0;

    bool mainPlaying_ = false;
    double mainFrom_ = 0, mainStartVoice_ = 0, nextStart_ = 0;
    std::vector<double> oneShotEnds_;  // in Voice() seconds
};

}  // namespace engine
