/*
 * Keeps the playback state of one sound source by arithmetic on a private clock and tells the
 * output about each change. Voice() is that clock: it runs at the pitch and stands still while
 * paused. The main clip's position and the ends of the one-shots are both measured on it, so
 * pausing or changing the pitch needs no update of either. Tick drops what has played out, while
 * the queries work from the clock and are right between ticks too.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/source_registry.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

AudioSource::AudioSource() : channel_(audio::detail::NextChannel()) {
    audio::detail::AddSource(this);
}

AudioSource::~AudioSource() {
    audio::detail::RemoveSource(this);
    audio::Output().Close(channel_);
}

void AudioSource::OnAttached() {
    audio::Output().Open(channel_, object()->name());
    Behaviour::OnAttached();
}

void AudioSource::OnDisable() {
    // Stop also clears nextStart_, so an idle source is left alone and keeps the start time set
    // for its next Play.
    if (mainPlaying_ || paused_ || !oneShotEnds_.empty())
        Stop();
}

// Clock value at the last rebase plus the real time since, scaled by pitch: base 2, 1.5 s since
// the anchor and pitch 2 give 5.
double AudioSource::Voice() const {
    if (paused_)
        return voiceBase_;
    return voiceBase_ + static_cast<double>(Time::realMicros() - anchorMicros_) / 1e6 * pitch_;
}

void AudioSource::Rebase() {
    // The base must be taken before the anchor moves, or the time since the old anchor is lost.
    voiceBase_ = Voice();
    anchorMicros_ = Time::realMicros();
}

// Neither wrapped nor capped: a looping 3 s clip can stand at 7 here, and time() folds that to 1.
double AudioSource::MainPosition() const {
    return mainFrom_ + (Voice() - mainStartVoice_);
}

bool AudioSource::MainSounding() const {
    if (!mainPlaying_ || !clip_)
        return false;
    return loop_ ? clip_->length() > 0 : MainPosition() < clip_->length();
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled())
        return true;
    Log::Warning("audio source '{}': {} on a disabled or inactive source",
                 object() ? object()->name() : "", what);
    return false;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_)
        return;
    if (mainPlaying_)
        Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    if (volume == volume_)
        return;
    volume_ = volume;
    audio::Output().SetVolume(channel_, volume_);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_)
        return;
    if (MainSounding()) {
        // Keep the place in the clip: a wrapped loop position stays where it is heard.
        mainFrom_ = time();
        mainStartVoice_ = Voice();
    }
    loop_ = loop;
    audio::Output().SetLoop(channel_, loop_);
}

void AudioSource::SetPitch(float pitch) {
    pitch = std::clamp(std::isnan(pitch) ? 1.0f : pitch, 0.0f, 3.0f);
    if (pitch == pitch_)
        return;
    // Time already elapsed has to be counted at the old pitch; otherwise 2 s played at pitch 1
    // would turn into 4 on a change to pitch 2.
    Rebase();
    pitch_ = pitch;
    audio::Output().SetPitch(channel_, pitch_);
}

void AudioSource::Play() {
    if (!CanPlay("Play"))
        return;
    if (!clip_) {
        Log::Warning("audio source '{}': Play with no clip", object()->name());
        return;
    }
    // A paused source that is played again starts afresh, its held one-shots dropped.
    if (paused_)
        Stop();
    // Clamped again because the clip may have been changed for a shorter one since SetTime. The
    // start time serves one Play only.
    double from = std::clamp(nextStart_, 0.0, clip_->length());
    nextStart_ = 0;
    mainPlaying_ = true;
    mainFrom_ = from;
    mainStartVoice_ = Voice();
    audio::Output().Play(channel_, clip_, volume_, loop_, pitch_, from);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!CanPlay("PlayOneShot"))
        return;
    if (!clip) {
        Log::Warning("audio source '{}': PlayOneShot with no clip", object()->name());
        return;
    }
    float volume = std::clamp(volume_ * std::max(volumeScale, 0.0f), 0.0f, 1.0f);
    // The end is in Voice() seconds, so a 2 s clip at pitch 2 is over after 1 real second. At
    // pitch 0 the clock stands still, and the entry stays until Stop.
    oneShotEnds_.push_back(pitch_ > 0 ? Voice() + clip->length()
                                      : std::numeric_limits<double>::infinity());
    audio::Output().PlayOneShot(channel_, clip, volume);
}

void AudioSource::Stop() {
    Rebase();
    mainPlaying_ = false;
    paused_ = false;
    nextStart_ = 0;
    oneShotEnds_.clear();
    audio::Output().Stop(channel_);
}

void AudioSource::Pause() {
    if (paused_ || !isPlaying())
        return;
    Rebase();
    paused_ = true;
    audio::Output().Pause(channel_);
}

void AudioSource::UnPause() {
    if (!paused_)
        return;
    // Moving the anchor to now keeps the length of the pause out of the clock.
    anchorMicros_ = Time::realMicros();
    paused_ = false;
    audio::Output().Resume(channel_);
}

bool AudioSource::isPlaying() const {
    if (paused_)
        return false;
    if (MainSounding())
        return true;
    double v = Voice();
    return std::any_of(oneShotEnds_.begin(), oneShotEnds_.end(), [v](double e) { return v < e; });
}

double AudioSource::time() const {
    if (!mainPlaying_ || !clip_)
        return nextStart_;
    double length = clip_->length();
    double pos = MainPosition();
    if (loop_ && length > 0)
        return std::fmod(pos, length);
    return std::min(pos, length);
}

void AudioSource::SetTime(double seconds) {
    double length = clip_ ? clip_->length() : 0.0;
    seconds = std::clamp(std::isnan(seconds) ? 0.0 : seconds, 0.0, length);
    if (!mainPlaying_) {
        nextStart_ = seconds;
        return;
    }
    mainFrom_ = seconds;
    mainStartVoice_ = Voice();
    audio::Output().Seek(channel_, seconds);
}

void AudioSource::Tick() {
    if (paused_)
        return;
    double v = Voice();
    std::erase_if(oneShotEnds_, [v](double e) { return v >= e; });
    // Once this is cleared, time() reports nextStart_ and no longer the clip's end.
    if (mainPlaying_ && !MainSounding())
        mainPlaying_ = false;
}

}  // namespace engine
