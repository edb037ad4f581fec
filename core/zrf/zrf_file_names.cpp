#include "core/zrf/zrf_file_names.h"

#include "core/app/app.h"
#include "engine/core/device.h"

#include <fmt/format.h>

namespace ZRF::X {

std::string LevelJsonFilename(std::string_view LevelCode, int VersionNo, bool Beaut) {
    return fmt::format("level-{}-{}{}", LevelCode, VersionNo, Beaut ? " beaut.json" : ".json");
}

std::string BaseVideoFileName(std::string_view LevelCode, int Moviequality, int VersionNo) {
    return fmt::format("{}-{}-{}", LevelCode, Moviequality, VersionNo);
}

std::string VideoFileName(std::string_view LevelCode, int Moviequality, int VersionNo) {
    return BaseVideoFileName(LevelCode, Moviequality, VersionNo) + "." + App::CSI->MovieExtension;
}

std::string AssetPrefix() {
    using P = engine::RuntimePlatform;
    switch (engine::Device::platform()) {
        case P::OSXEditor:
        case P::OSXPlayer:
            return "O";
        case P::WindowsPlayer:
            return "W";
        case P::IPhonePlayer:
            return "I";
        default:
            return "A";
    }
}

std::string AssetFileName(std::string_view LevelCode, int Moviequality, int VersionNo) {
    return AssetPrefix() + BaseVideoFileName(LevelCode, Moviequality, VersionNo);
}

std::string SourceFileName(std::string_view LevelCode, int Moviequality, int VersionNo) {
    if (App::CSI->OverrideWithDownLoadVidFile)
        return VideoFileName(LevelCode, Moviequality, VersionNo);
    return AssetFileName(LevelCode, Moviequality, VersionNo);
}

std::string HintsFileName(std::string_view SceneCode, int VersionNo) {
    return fmt::format("{}{}-{}", AssetPrefix(), SceneCode, VersionNo);
}

std::string VidFilename(std::string_view LevelCode, std::string_view mqc, int VersionNo,
                        std::string_view CC) {
    return fmt::format("{}{}-{}-{}{}", CC, LevelCode, mqc, VersionNo, CC.empty() ? ".mp4" : "");
}

std::string SceneCode(std::string_view LevelCode) {
    return std::string(LevelCode.substr(0, LevelCode.find('-')));
}

std::string RenderSetCode(std::string_view LevelCode) {
    const auto first = LevelCode.find('-');
    if (first == std::string_view::npos)
        return "";
    const auto rest = LevelCode.substr(first + 1);
    return std::string(rest.substr(0, rest.find('-')));
}

}  // namespace ZRF::X
