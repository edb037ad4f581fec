/*
 * Runs ffprobe and ffmpeg through the shell and turns what they print into values for the tests.
 * FfProbe and FfmpegFrame build a command line, pass each path through Quote and read the output
 * Run collects. A command that prints nothing leaves a Probe with 0 frames or an empty picture, so
 * callers check the count or size first.
 */
#include "media_tools.h"

#include <array>
#include <cstdio>
#include <random>
#include <sstream>

namespace videotest {

std::string Fixture(const std::string& name) {
    return std::string(ZARVO_GENERATED_FIXTURES_DIR) + "/" + name;
}

// Inside single quotes the shell treats only the quote itself as special. Each one closes the
// string, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

bool Run(const std::string& command, std::string* output) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return false;
    std::string text;
    std::array<char, 65536> buffer;
    std::size_t n;
    // Appends by length, since raw pixels contain zero bytes.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        text.append(buffer.data(), n);
    const int status = pclose(pipe);
    if (output)
        *output = std::move(text);
    return status == 0;
}

Probe FfProbe(const std::string& path) {
    std::string out;
    Run("ffprobe -v error -select_streams v:0 -count_frames -show_entries "
        "stream=width,height,r_frame_rate,nb_read_frames -of default=noprint_wrappers=1 " +
            Quote(path),
        &out);
    Probe p;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "width")
            p.width = std::stoi(value);
        else if (key == "height")
            p.height = std::stoi(value);
        else if (key == "nb_read_frames")
            p.frames = std::stoll(value);
        else if (key == "r_frame_rate")
            std::sscanf(value.c_str(), "%d/%d", &p.rateNum, &p.rateDen);
    }
    return p;
}

std::vector<std::uint8_t> FfmpegFrame(const std::string& path, std::int64_t n) {
    std::string out;
    // The backslash keeps the comma inside the expression instead of ending the filter: n = 13
    // gives select=eq(n\,13).
    Run("ffmpeg -v error -i " + Quote(path) + " -vf " +
            Quote("select=eq(n\\," + std::to_string(n) + ")") +
            " -frames:v 1 -f rawvideo -pix_fmt rgba -",
        &out);
    return {out.begin(), out.end()};
}

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("zarvo-video-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code remove_all reports a failure instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace videotest
