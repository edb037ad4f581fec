#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zarvo {

struct Options {
    std::string backend = "sdl";  // "sdl" (a window) or "headless"
    std::int64_t frames = -1;     // stop after this many frames; -1 runs until quit
    std::string dataDir, contentDir;
    std::string device;  // a device profile: desktop, phone, tablet, iphone
    int width = 0, height = 0;
    bool fullscreen = false;
    std::string screenshot;  // write the last frame here (PNG)
    // Start at this scene instead of the boot scene (a scene run alone, for development).
    std::string scene;
    // The play scene run alone: the menu-system file and the level it plays.
    std::string menuSystemFile;
    std::string testLevel;
    // Which of the games the run offers: "zarvo", "moszel" or "both"; "" keeps the build's.
    std::string game;
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace zarvo
