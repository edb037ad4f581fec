// The folder and file-name rules of the makers' working trees: the render tree under
// SourceTempDir and the development tree under the field CheckLocalDir.
#include "core/zrf/zrf_file_names.h"
#include "publishing/admin_screen.h"

std::string AdminScreen::SceneVidTmpOutPutDir(const std::string& SceneCode) const {
    return SourceTempDir + "/" + SceneCode + "/vid tmp/";
}

std::string AdminScreen::LevelVidTmpOutPutDir(const std::string& Levelcode) const {
    return SceneVidTmpOutPutDir(ZRF::X::SceneCode(Levelcode)) + ZRF::X::RenderSetCode(Levelcode) +
           "/";
}

std::string AdminScreen::FinalMovieFile(const std::string& Levelcode) const {
    return LevelVidTmpOutPutDir(Levelcode) + "final " + Levelcode + ".mp4";
}

std::string AdminScreen::FinalOutPutDir(const std::string& Levelcode) const {
    return SourceTempDir + "/" + ZRF::X::SceneCode(Levelcode) + "/final output/";
}

std::string AdminScreen::HBFinalOutPutDir(const std::string& Levelcode) const {
    return SourceTempDir + "/" + ZRF::X::SceneCode(Levelcode) + "/HB final output/";
}

std::string AdminScreen::CompressedMovieFile(const std::string& Levelcode, const std::string& MQC,
                                             int VersionNo) {
    return Levelcode + "-" + MQC + (VersionNo != 0 ? "-" + std::to_string(VersionNo) : "") + ".mp4";
}

std::string AdminScreen::CompressedMovieFileSource(const std::string& Levelcode,
                                                   const std::string& MQC, int VersionNo) const {
    return FinalOutPutDir(Levelcode) + CompressedMovieFile(Levelcode, MQC, VersionNo);
}

std::string AdminScreen::HBCompressedMovieFileSource(const std::string& Levelcode,
                                                     const std::string& MQC, int VersionNo) const {
    return HBFinalOutPutDir(Levelcode) + CompressedMovieFile(Levelcode, MQC, VersionNo);
}

std::string AdminScreen::DevSceneDir(const std::string& SceneCode) const {
    return Text("CheckLocalDir") + "/" + SceneCode + "/";
}

std::string AdminScreen::DevLevelDir(const std::string& Levelcode) const {
    return Text("CheckLocalDir") + "/" + ZRF::X::SceneCode(Levelcode) + "/" + Levelcode + "/";
}
