#pragma once
// Test helpers: fixture paths, and the ffmpeg/ffprobe commands as the reference our player
// is compared with.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace videotest {

// A clip made by tests/fixtures at build time.
std::string Fixture(const std::string& name);

// Runs a shell command; its standard output, and whether it exited with 0.
bool Run(const std::string& command, std::string* output = nullptr);
std::string Quote(const std::string& s);

struct Probe {
    std::int64_t frames = 0;  // counted by decoding
    int rateNum = 0, rateDen = 1;
    int width = 0, height = 0;
};
// ffprobe's view of the first video track.
Probe FfProbe(const std::string& path);

// Frame n of a clip decoded by the ffmpeg command, as RGBA bytes.
std::vector<std::uint8_t> FfmpegFrame(const std::string& path, std::int64_t n);

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace videotest
