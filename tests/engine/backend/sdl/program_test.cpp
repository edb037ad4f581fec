// The program's --screenshot: N frames in the window, the last one written as a PNG that a
// player would have seen. Skipped when the program is not part of the build.
#include "engine/gfx/image_decode.h"
#include "sdl_fixture.h"

#include <cstdlib>

namespace {

#ifdef ZARVO_EXE
int RunProgram(const std::string& args) {
    // The content store is a closed port here: the game reaches no outside network.
    const std::string cmd = "ZARVO_CONTENT_ROOT=http://127.0.0.1:9/ " + std::string(ZARVO_EXE) +
                            " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SdlProgram, ScreenshotWritesTheLastFrameAsPng) {
    sdltest::TempDir dir;
    const auto shot = dir.path() / "shot.png";
    // Three frames end the run still on its way to a scene to play in, which the program
    // reports with status 1 (the store is closed, too); the picture is written all the same.
    const int status = RunProgram("--frames 3 --size 96x64 --data '" + dir.path().string() +
                                  "' --screenshot '" + shot.string() + "'");
    ASSERT_TRUE(status == 0 || status == 1) << status;
    std::string error;
    auto picture = engine::DecodeImageFile(shot, &error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width(), 96);
    EXPECT_EQ(picture->height(), 64);
}

TEST(SdlProgram, ScreenshotNeedsTheWindowAndAFrame) {
    sdltest::TempDir dir;
    const auto shot = dir.path() / "shot.png";
    const std::string data =
        " --data '" + dir.path().string() + "' --screenshot '" + shot.string() + "'";
    EXPECT_NE(RunProgram("--headless --frames 3" + data), 0);
    EXPECT_NE(RunProgram("--frames 0" + data), 0);
    EXPECT_FALSE(std::filesystem::exists(shot));
}
#endif

}  // namespace
