/*
 * Resolves a content name to a sound file and describes it, or wraps samples made in memory. Load
 * and LoadFrom find the file and LoadFile reads only its format, so a clip from a file holds a
 * path and no samples, while FromSamples gives the reverse. Failures are logged, copied to the
 * optional error text and returned as null.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"

#include <sndfile.h>

#include <array>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr std::array<std::string_view, 3> kExtensions{".wav", ".ogg", ".flac"};

bool HasSoundExtension(std::string_view name) {
    for (auto ext : kExtensions)
        if (name.size() > ext.size() && name.substr(name.size() - ext.size()) == ext)
            return true;
    return false;
}

AudioClipPtr Fail(std::string text, std::string* error) {
    Log::Warning("audio clip: {}", text);
    if (error)
        *error = std::move(text);
    return nullptr;
}

}  // namespace

double AudioClip::length() const {
    // 88200 frames at 44100 give 2 seconds; a frequency of 0 gives 0 instead of a division by
    // zero.
    return frequency_ > 0 ? static_cast<double>(frames_) / frequency_ : 0.0;
}

AudioClipPtr AudioClip::Load(std::string_view name, std::string* error) {
    return LoadFrom(Paths::ContentDir(), name, error);
}

AudioClipPtr AudioClip::LoadFrom(const fs::path& folder, std::string_view name,
                                 std::string* error) {
    auto base = Paths::SafeJoin(folder, name);
    if (!base)
        return Fail(fmt::format("'{}' is not a content name", name), error);
    if (HasSoundExtension(name))
        return LoadFile(*base, base->stem().string(), error);
    // The whole last part is kept, not the stem, so "boom.v2" is not cut to "boom".
    std::string clipName = base->filename().string();
    // The order decides between files of the same name: boom.wav wins over boom.ogg. If the first
    // one found cannot be read, the others are not tried.
    for (auto ext : kExtensions) {
        fs::path file = base->string() + std::string(ext);
        std::error_code ec;
        if (fs::is_regular_file(file, ec))
            return LoadFile(file, clipName, error);
    }
    return Fail(fmt::format("no sound '{}' in {}", name, folder.string()), error);
}

AudioClipPtr AudioClip::LoadFile(const fs::path& file, std::string name, std::string* error) {
    // Zeroed because libsndfile expects the format field to be 0 when opening a file for reading.
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf)
        return Fail(fmt::format("cannot read {}: {}", file.string(), sf_strerror(nullptr)), error);
    sf_close(sf);
    if (info.samplerate <= 0 || info.channels <= 0 || info.frames < 0)
        return Fail(fmt::format("{} has no usable sound format", file.string()), error);
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->path_ = file;
    clip->frequency_ = info.samplerate;
    clip->channels_ = info.channels;
    clip->frames_ = info.frames;
    return clip;
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> samples, int frequency,
                                    int channels) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->frequency_ = frequency > 0 ? frequency : 0;
    // At least 1, as it divides the sample count below. Five samples in 2 channels make 2 frames;
    // the odd one is not counted.
    clip->channels_ = channels > 0 ? channels : 1;
    clip->frames_ = static_cast<std::int64_t>(samples.size()) / clip->channels_;
    clip->samples_ = std::move(samples);
    return clip;
}

}  // namespace engine
