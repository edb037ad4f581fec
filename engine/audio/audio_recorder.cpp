/*
 * Turns the playback calls of a channel into entries of an in-memory list, stamped with the
 * current frame and game time. The overrides that log go through Record, which appends a default
 * entry and hands it back so that the caller fills in just the fields its action carries. Opening
 * and closing a channel logs nothing; they maintain the channel-to-name map from which Record
 * takes the source's name.
 */
#include "engine/audio/audio_recorder.h"

#include "engine/core/time.h"

namespace engine {

const char* ToString(AudioAction action) {
    switch (action) {
        case AudioAction::Play:
            return "play";
        case AudioAction::PlayOneShot:
            return "one-shot";
        case AudioAction::Stop:
            return "stop";
        case AudioAction::Pause:
            return "pause";
        case AudioAction::Resume:
            return "resume";
        case AudioAction::SetVolume:
            return "volume";
        case AudioAction::SetLoop:
            return "loop";
        case AudioAction::SetPitch:
            return "pitch";
        case AudioAction::Seek:
            return "seek";
    }
    return "?";
}

// Hands back copies, so the result stays valid while recording goes on. An empty source means no
// filter by source.
std::vector<AudioEvent> AudioRecorder::Events(AudioAction action, std::string_view source) const {
    std::vector<AudioEvent> out;
    for (const auto& e : events_)
        if (e.action == action && (source.empty() || e.source == source))
            out.push_back(e);
    return out;
}

// The reference points into events_ and holds only until the next Record or Clear, so callers fill
// it in at once.
AudioEvent& AudioRecorder::Record(int channel, AudioAction action) {
    // At 10000 entries the oldest 1000 go in one block, so the rest are shifted once per 1000
    // calls and not on each call.
    if (events_.size() >= kMaxEvents)
        events_.erase(events_.begin(), events_.begin() + kMaxEvents / 10);
    auto& e = events_.emplace_back();
    e.frame = Time::frameCount();
    e.time = Time::time();
    e.channel = channel;
    e.action = action;
    // The name is copied into the entry, so it outlives Close; a channel that is not open leaves
    // it empty.
    if (auto it = names_.find(channel); it != names_.end())
        e.source = it->second;
    return e;
}

void AudioRecorder::Open(int channel, std::string_view sourceName) {
    names_[channel] = std::string(sourceName);
}

void AudioRecorder::Close(int channel) {
    names_.erase(channel);
}

void AudioRecorder::Play(int channel, const AudioClipPtr& clip, float volume, bool loop,
                         float pitch, double from) {
    auto& e = Record(channel, AudioAction::Play);
    e.clip = clip ? clip->name() : "";
    e.volume = volume;
    e.loop = loop;
    e.pitch = pitch;
    e.seconds = from;
}

void AudioRecorder::PlayOneShot(int channel, const AudioClipPtr& clip, float volume) {
    auto& e = Record(channel, AudioAction::PlayOneShot);
    e.clip = clip ? clip->name() : "";
    e.volume = volume;
}

void AudioRecorder::Stop(int channel) {
    Record(channel, AudioAction::Stop);
}

void AudioRecorder::Pause(int channel) {
    Record(channel, AudioAction::Pause);
}

void AudioRecorder::Resume(int channel) {
    Record(channel, AudioAction::Resume);
}

void AudioRecorder::SetVolume(int channel, float volume) {
    Record(channel, AudioAction::SetVolume).volume = volume;
}

void AudioRecorder::SetLoop(int channel, bool loop) {
    Record(channel, AudioAction::SetLoop).loop = loop;
}

void AudioRecorder::SetPitch(int channel, float pitch) {
    Record(channel, AudioAction::SetPitch).pitch = pitch;
}

void AudioRecorder::Seek(int channel, double seconds) {
    Record(channel, AudioAction::Seek).seconds = seconds;
}

}  // namespace engine
