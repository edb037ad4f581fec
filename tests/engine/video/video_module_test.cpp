// FFmpeg's module: found beside the program or in the build, and every way it cannot be
// opened said in one clear line instead of a crash.
#include "engine/video/video_module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/testing/cases.h"

namespace {

using ::engine::testing::PrintTo;
namespace fs = std::filesystem;
namespace video = engine::video;

struct BadModuleCase {
    const char* name;
    // Makes the file to open in `dir` and returns its path.
    std::string (*make)(const fs::path& dir);
    const char* why;  // in the error after "video support not found: <path>: "
};

const BadModuleCase kBadModules[] = {
    {"Missing", [](const fs::path& dir) { return (dir / video::kModuleFile).string(); },
     "No such file or directory"},
    {"NotALibrary",
     [](const fs::path& dir) {
         const fs::path file = dir / video::kModuleFile;
         std::ofstream(file) << std::string(200, 'x');  // longer than an ELF header
         return file.string();
     },
     "invalid ELF header"},
    {"Empty",
     [](const fs::path& dir) {
         const fs::path file = dir / video::kModuleFile;
         std::ofstream{file};
         return file.string();
     },
     "file too short"},
    // A real shared library, but not ours: it has no entry point.
    {"NoEntryPoint", [](const fs::path&) { return std::string("libm.so.6"); },
     "undefined symbol: zarvo_video_module"},
};

class VideoModuleBadFileTest : public ::testing::TestWithParam<BadModuleCase> {};

TEST_P(VideoModuleBadFileTest, SaysWhichFileAndWhy) {
    const fs::path dir = fs::path(::testing::TempDir()) / "video-module" / GetParam().name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = GetParam().make(dir);
    std::string error;
    EXPECT_EQ(video::OpenModule(path, error), nullptr);
    EXPECT_EQ(error.rfind("video support not found: " + path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().why), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Files, VideoModuleBadFileTest, ::testing::ValuesIn(kBadModules),
                         ::engine::testing::CaseName());

TEST(VideoModuleTest, TheBuiltModuleOpensAndIsTheProgramsOwn) {
    // The tests run from a folder of their own: the module is the one the build made.
    const std::vector<std::string> paths = video::ModuleCandidates();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(fs::path(paths.front()).filename(), video::kModuleFile);
    std::string error;
    const video::Module* opened = video::OpenModule(paths.back(), error);
    ASSERT_NE(opened, nullptr) << error;
    EXPECT_EQ(error, "");
    const video::Module* program = video::ProgramModule(error);
    ASSERT_NE(program, nullptr) << error;
    // dlopen gives the same file once: both are the one module object.
    EXPECT_EQ(program, opened);
}

TEST(VideoModuleTest, AnEnvironmentNamedModuleIsTheOnlyOneLookedFor) {
    const char* before = std::getenv("ZARVO_VIDEO_MODULE");
    const std::string kept = before ? before : "";
    setenv("ZARVO_VIDEO_MODULE", "/nowhere/libzarvo_ffmpeg_video.so", 1);
    const std::vector<std::string> paths = video::ModuleCandidates();
    if (before)
        setenv("ZARVO_VIDEO_MODULE", kept.c_str(), 1);
    else
        unsetenv("ZARVO_VIDEO_MODULE");
    EXPECT_EQ(paths, std::vector<std::string>{"/nowhere/libzarvo_ffmpeg_video.so"});
}

}  // namespace
