#pragma once
// A sound: its name, length and format, and where its samples are. Loading reads only the
// file's header (libsndfile), so headless runs know every clip's length without decoding or
// an audio device; the window's output decodes the file itself when it first plays it.
// Clips never change once made, so sources and outputs share them freely.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
  public:
    // A clip by content name ("sounds/ButtonClick"): "<name>.wav", then "<name>.ogg", under
    // the content folder; a name that already ends in .wav/.ogg/.flac is used as it is.
    // Null when the name is unsafe, no such file exists or it is not a readable sound; the
    // reason is logged and, when error is given, written there.
    static AudioClipPtr Load(std::string_view name, std::string* error = nullptr);
    // The same under another folder.
    static AudioClipPtr LoadFrom(const std::filesystem::path& folder, std::string_view name,
                                 std::string* error = nullptr);
    // A clip of one file, named by the caller.
    static AudioClipPtr LoadFile(const std::filesystem::path& file, std::string name,
                                 std::string* error = nullptr);
    // A clip made in memory: interleaved samples in -1..1.
    static AudioClipPtr FromSamples(std::string name, std::vector<float> samples, int frequency,
                                    int channels = 1);

    // The last part of the content name ("ButtonClick"), as the game compares it.
    const std::string& name() const { return name_; }
    double length() const;
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    std::int64_t frames() const { return frames_; }
    // The file, or empty for a clip made in memory.
    const std::filesystem::path& path() const { return path_; }
    // Samples of a clip made in memory; empty for a file clip.
    const std::vector<float>& samples() const { return samples_; }

  private:
    AudioClip() = default;
    std::string name_;
    std::filesystem::path path_;
    std::vector<float> samples_;
    int frequency_ = 0, channels_ = 0;
    std::int64_t frames_ = 0;
};

}  // namespace engine
