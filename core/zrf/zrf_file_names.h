#pragma once
// The names of level, video, asset and hint files, and the parts of a level code. The
// web store and the download cache use these names, so they must match letter for letter.
// A level code is the scene code, "-" and a suffix.
#include <string>
#include <string_view>
#include <vector>

namespace ZRF::X {

// The movie quality codes in rising order; high-quality variants add 10 times a digit.
inline const std::vector<std::string> MovieQualityList{"1", "3", "5", "7"};

// "level-" + code + "-" + version + ".json", or + " beaut.json" for the indented copy.
std::string LevelJsonFilename(std::string_view LevelCode, int VersionNo, bool Beaut = false);
// code + "-" + quality + "-" + version.
std::string BaseVideoFileName(std::string_view LevelCode, int Moviequality, int VersionNo);
// The base name + "." + the settings' MovieExtension.
std::string VideoFileName(std::string_view LevelCode, int Moviequality, int VersionNo);
// The first letter of packaged asset names: "O" macOS, "W" Windows player, "I" iPhone,
// "A" on every other platform.
std::string AssetPrefix();
// AssetPrefix + the base name (no extension).
std::string AssetFileName(std::string_view LevelCode, int Moviequality, int VersionNo);
// The name a level video is fetched and cached under: the plain video file when the
// settings override the packaged asset, else the asset.
std::string SourceFileName(std::string_view LevelCode, int Moviequality, int VersionNo);
// AssetPrefix + scene code + "-" + version: a scene's hints bundle.
std::string HintsFileName(std::string_view SceneCode, int VersionNo);
// CC + code + "-" + mqc + "-" + version, + ".mp4" only without a prefix (publishing tools).
std::string VidFilename(std::string_view LevelCode, std::string_view mqc, int VersionNo,
                        std::string_view CC = "");

// The text before the first "-"; the whole code when it has none.
std::string SceneCode(std::string_view LevelCode);
// The piece between the first and the second "-" (to the end when there is no second);
// "" for a code without "-".
std::string RenderSetCode(std::string_view LevelCode);

}  // namespace ZRF::X
