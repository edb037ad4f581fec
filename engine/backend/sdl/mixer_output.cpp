/*
 * Plays the engine's audio channels on SDL2_mixer channels. Ch ties an engine channel to a mixer
 * channel on first use, ChunkFor decodes a clip or finds it in the cache, and Play and PlayOneShot
 * start the result. Mixer channels come from TakeMixerChannel and return to the spare list through
 * GiveBack or Update. Update has to run regularly: it collects finished one-shots and starts the
 * full loop after a part-way start. Chunks are freed only after the channels that play them are
 * halted.
 */
#include "engine/backend/sdl/mixer_output.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::sdl {
namespace {

// Maps 0..1 to the mixer's 0..128, so 0.5 becomes 64. The clamp also matters because Mix_Volume
// takes a negative value as a question and changes nothing.
int Volume128(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::shared_ptr<MixerOutput> MixerOutput::Create(std::string* error) {
    Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error)
            *error = std::string("no audio device: ") + Mix_GetError();
        Mix_Quit();
        return nullptr;
    }
    // The device may open with other settings than those asked for, so conversions and offsets use
    // what it reports.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Drops the mixer's default channels so that its count agrees with allocated_, which starts at
    // 0.
    Mix_AllocateChannels(0);
    return std::shared_ptr<MixerOutput>(new MixerOutput(frequency, format, channels));
}

MixerOutput::MixerOutput(int frequency, Uint16 format, int channels)
    : frequency_(frequency), format_(format), deviceChannels_(channels) {}

MixerOutput::~MixerOutput() {
    // Everything falls silent first, as the mixer reads the chunks while it plays. Parts borrow
    // the bytes of decoded chunks, so they go before those.
    Mix_HaltChannel(-1);
    for (auto& [id, c] : channels_)
        if (c.part)
            Mix_FreeChunk(c.part);
    for (auto& [key, d] : decoded_)
        if (d.chunk)
            Mix_FreeChunk(d.chunk);
    Mix_CloseAudio();
    Mix_Quit();
}

// Creates the entry when it is missing, so an entry in channels_ has a mixer channel. The
// reference stays valid while other channels are added, as map nodes do not move.
MixerOutput::Channel& MixerOutput::Ch(int channel) {
    auto& c = channels_[channel];
    if (c.mixer < 0)
        c.mixer = TakeMixerChannel();
    return c;
}

int MixerOutput::TakeMixerChannel() {
    if (!spare_.empty()) {
        const int m = spare_.back();
        spare_.pop_back();
        return m;
    }
    // Grows the mixer by one and returns the new last index: from 2 channels to 3, the result is
    // 2.
    Mix_AllocateChannels(++allocated_);
    return allocated_ - 1;
}

void MixerOutput::GiveBack(int mixer) {
    // To Mix_HaltChannel, -1 means every channel, so it must not get through.
    if (mixer < 0)
        return;
    Mix_HaltChannel(mixer);
    Mix_Resume(mixer);
    spare_.push_back(mixer);
}

// Frees the chunk of a part-way start after halting its channel; the samples belong to the decoded
// clip and stay. It also cancels a waiting restart.
void MixerOutput::EndPart(Channel& c) {
    if (c.part) {
        Mix_HaltChannel(c.mixer);
        Mix_FreeChunk(c.part);
        c.part = nullptr;
    }
    c.restartLooping = false;
}

Mix_Chunk* MixerOutput::ChunkFor(const AudioClipPtr& clip) {
    if (!clip)
        return nullptr;
    const bool inMemory = clip->path().empty();
    // A clip without a path is known by its address. The cache entry holds on to the clip, so the
    // address cannot pass to another clip meanwhile.
    const std::string key =
        inMemory ? "memory:" + std::to_string(reinterpret_cast<std::uintptr_t>(clip.get()))
                 : clip->path().string();
    if (auto it = decoded_.find(key); it != decoded_.end())
        return it->second.chunk;
    Decoded d;
    if (!inMemory) {
        d.chunk = Mix_LoadWAV(key.c_str());
        if (!d.chunk)
            Log::Warning("cannot play {}: {}", key, Mix_GetError());
    } else if (!clip->samples().empty() && clip->frequency() > 0 && clip->channels() > 0) {
        d.clip = clip;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels()),
                              clip->frequency(), format_, static_cast<Uint8>(deviceChannels_),
                              frequency_) < 0) {
            Log::Warning("cannot convert the sound {}: {}", clip->name(), SDL_GetError());
        } else {
            const auto len = static_cast<int>(clip->samples().size() * sizeof(float));
            // SDL converts in place and may need more room than the input, len_mult times as much;
            // the buffer is cut to the real length afterwards.
            d.bytes.resize(static_cast<std::size_t>(len) * static_cast<std::size_t>(cvt.len_mult));
            std::memcpy(d.bytes.data(), clip->samples().data(), static_cast<std::size_t>(len));
            cvt.buf = d.bytes.data();
            cvt.len = len;
            if (SDL_ConvertAudio(&cvt) == 0) {
                d.bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
                // The chunk only points into d.bytes, so the two have to stay together in the
                // cache.
                d.chunk = Mix_QuickLoad_RAW(d.bytes.data(), static_cast<Uint32>(d.bytes.size()));
            }
        }
    }
    // Moving the vector keeps its buffer, so a QuickLoad chunk's bytes stay where they are.
    return (decoded_[key] = std::move(d)).chunk;
}

void MixerOutput::Open(int channel, std::string_view sourceName) {
    Ch(channel).name = std::string(sourceName);
}

void MixerOutput::Close(int channel) {
    auto it = channels_.find(channel);
    if (it == channels_.end())
        return;
    // Stop frees the part and hands back the one-shots while the entry still exists; then its own
    // mixer channel is returned.
    Stop(channel);
    GiveBack(it->second.mixer);
    channels_.erase(it);
}

void MixerOutput::Play(int channel, const AudioClipPtr& clip, float volume, bool loop, float pitch,
                       double from) {
    // Restarts the channel's own clip and leaves its one-shots playing. The settings are stored
    // before the chunk is looked up, so they hold even when the clip cannot be played.
    auto& c = Ch(channel);
    Mix_HaltChannel(c.mixer);
    Mix_Resume(c.mixer);
    EndPart(c);
    c.clip = clip;
    c.loop = loop;
    c.volume = volume;
    c.paused = false;
    SetPitch(channel, pitch);
    Mix_Chunk* whole = ChunkFor(clip);
    if (!whole)
        return;
    Mix_Chunk* chunk = whole;
    if (from > 0) {
        // Rounding to whole frames before multiplying keeps the offset on a frame boundary. At
        // 44100 Hz, 16 bits and stereo a frame is 4 bytes, so 0.5 s is 22050 frames, or 88200
        // bytes.
        const int frameBytes = SDL_AUDIO_BITSIZE(format_) / 8 * deviceChannels_;
        const auto offset =
            static_cast<Uint32>(std::llround(from * frequency_)) * static_cast<Uint32>(frameBytes);
        // A start past the end plays nothing, or the whole clip from its beginning when looping.
        if (offset >= whole->alen) {
            if (!loop)
                return;
        } else {
            c.part = Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
            chunk = c.part ? c.part : whole;
            c.restartLooping = loop && c.part;
        }
    }
    Mix_Volume(c.mixer, Volume128(volume));
    // A part plays once even when looping, as repeating it would skip the clip's beginning; Update
    // then starts the whole clip.
    if (Mix_PlayChannel(c.mixer, chunk, loop && !c.part ? -1 : 0) < 0)
        Log::Warning("cannot play {} on {}: {}", clip->name(), c.name, Mix_GetError());
}

void MixerOutput::PlayOneShot(int channel, const AudioClipPtr& clip, float volume) {
    auto& c = Ch(channel);
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk)
        return;
    // A mixer channel for each shot lets shots overlap one another and the source's clip.
    const int m = TakeMixerChannel();
    Mix_Volume(m, Volume128(volume));
    if (Mix_PlayChannel(m, chunk, 0) < 0) {
        Log::Warning("cannot play {} on {}: {}", clip->name(), c.name, Mix_GetError());
        GiveBack(m);
        return;
    }
    c.shots.push_back(m);
}

void MixerOutput::Stop(int channel) {
    auto it = channels_.find(channel);
    if (it == channels_.end())
        return;
    auto& c = it->second;
    EndPart(c);
    Mix_HaltChannel(c.mixer);
    Mix_Resume(c.mixer);
    for (int m : c.shots)
        GiveBack(m);
    c.shots.clear();
    c.paused = false;
}

void MixerOutput::Pause(int channel) {
    auto& c = Ch(channel);
    // The flag keeps Update from starting a waiting loop during the pause.
    c.paused = true;
    Mix_Pause(c.mixer);
    for (int m : c.shots)
        Mix_Pause(m);
}

void MixerOutput::Resume(int channel) {
    auto& c = Ch(channel);
    c.paused = false;
    Mix_Resume(c.mixer);
    for (int m : c.shots)
        Mix_Resume(m);
}

void MixerOutput::SetVolume(int channel, float volume) {
    auto& c = Ch(channel);
    c.volume = volume;
    Mix_Volume(c.mixer, Volume128(volume));
}

void MixerOutput::SetLoop(int channel, bool loop) {
    auto& c = Ch(channel);
    // Playing once and asked to loop: go on from the start when this pass ends.
    if (loop && !c.loop && Mix_Playing(c.mixer))
        c.restartLooping = true;
    if (!loop)
        c.restartLooping = false;
    // Stored last, as the test above needs the old value.
    c.loop = loop;
}

void MixerOutput::SetPitch(int /*channel*/, float pitch) {
    if (std::abs(pitch - 1.0f) > 1e-3f && !warnedPitch_) {
        warnedPitch_ = true;
        Log::Warning("sound pitch is not supported in the window; playing at normal pitch");
    }
}

void MixerOutput::Seek(int channel, double seconds) {
    auto& c = Ch(channel);
    if (!c.clip || !Mix_Playing(c.mixer))
        return;
    // Play clears the paused flag, so it is read first and the pause is put back afterwards. A
    // channel that is not playing is left alone.
    const bool paused = c.paused;
    auto clip = c.clip;
    Play(channel, clip, c.volume, c.loop, 1, seconds);
    if (paused)
        Pause(channel);
}

void MixerOutput::Update() {
    for (auto& [id, c] : channels_) {
        // A paused channel still counts as playing, so paused shots are kept. Finished ones are
        // already silent and go straight to the spare list.
        std::erase_if(c.shots, [&](int m) {
            if (Mix_Playing(m))
                return false;
            spare_.push_back(m);
            return true;
        });
        if (c.restartLooping && !c.paused && !Mix_Playing(c.mixer)) {
            // The ended part is freed before the whole clip starts with endless repeats; this also
            // clears restartLooping, so the start happens once.
            EndPart(c);
            if (Mix_Chunk* whole = ChunkFor(c.clip))
                Mix_PlayChannel(c.mixer, whole, -1);
        }
    }
}

int MixerOutput::MixerChannel(int channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? -1 : it->second.mixer;
}

int MixerOutput::OneShotsPlaying(int channel) const {
    auto it = channels_.find(channel);
    if (it == channels_.end())
        return 0;
    // Asks the mixer, as finished shots stay in the list until the next Update.
    return static_cast<int>(std::count_if(it->second.shots.begin(), it->second.shots.end(),
                                          [](int m) { return Mix_Playing(m) != 0; }));
}

}  // namespace engine::sdl
