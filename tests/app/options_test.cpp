#include "app/options.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

using zarvo::ParseOptions;

// What a command printed, and its exit status (the one of its shell, as pclose gives it).
struct Ran {
    std::string out;
    int status = -1;
};

Ran RunCommand(const std::string& cmd) {
    Ran r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return r;
    char buf[512] = {};
    while (fgets(buf, sizeof buf, p))
        r.out += buf;
    r.status = pclose(p);
    return r;
}

std::string ReadLog(const std::string& dir) {
    std::ifstream logFile(dir + "/zarvo.log");
    return std::string((std::istreambuf_iterator<char>(logFile)), {});
}

// The play scene run alone headless on the developer folder the build makes, on a fresh
// data folder of the run's name; `env` is put before the command ("NAME=value ...").
Ran RunPlaySceneAlone(const std::string& args, const std::string& dir,
                      const std::string& env = "") {
    const std::string menu = std::string(ZARVO_GENERATED_FIXTURES_DIR) + "/dev/menu-BOXES.json";
    std::filesystem::remove_all(dir);
    return RunCommand(env + " ZARVO_CONTENT_ROOT=http://127.0.0.1:9/ " + std::string(ZARVO_EXE) +
                      " --headless --scene \"Main Game\" --menu-system " + menu + " " + args +
                      " --data '" + dir + "' 2>&1");
}

TEST(OptionsTest, ReadsEveryOption) {
    auto r =
        ParseOptions({"--headless", "--frames", "30", "--data", "/tmp/d", "--content", "/tmp/c",
                      "--device", "phone", "--size", "800x600", "--fullscreen", "--game", "both"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.backend, "headless");
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.contentDir, "/tmp/c");
    EXPECT_EQ(r.options.device, "phone");
    EXPECT_EQ(r.options.width, 800);
    EXPECT_EQ(r.options.height, 600);
    EXPECT_TRUE(r.options.fullscreen);
    EXPECT_EQ(r.options.game, "both");
}

TEST(OptionsTest, BadCommandLinesSayWhatIsWrong) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--frames"}, "needs a value"},
        {{"--frames", "ten"}, "whole number"},
        {{"--frames", "-3"}, "whole number"},
        {{"--size", "800"}, "WIDTHxHEIGHT"},
        {{"--size", "0x600"}, "WIDTHxHEIGHT"},
        {{"--bogus"}, "unknown option"},
        {{"--game", "chess"}, "zarvo, moszel or both"},
        {{"--screenshot", "a.png"}, "needs --frames"},
    };
    for (const auto& [args, message] : cases) {
        auto r = ParseOptions(args);
        EXPECT_NE(r.error.find(message), std::string::npos) << args[0] << ": " << r.error;
    }
}

TEST(ZarvoProgramTest, HeadlessRunsTheFramesAndExitsCleanly) {
    const std::string dir = testing::TempDir() + "zarvo-app-test";
    // The content store is a closed port on this machine: the run reaches no outside network.
    const Ran r = RunCommand("ZARVO_CONTENT_ROOT=http://127.0.0.1:9/ " + std::string(ZARVO_EXE) +
                             " --headless --frames 120 --data " + dir + " 2>/dev/null");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("zarvo: 120 frames, 2.00 s of game time, backend headless"),
              std::string::npos)
        << r.out;
}

TEST(ZarvoProgramTest, HelpPrintsTheUsageAndSucceeds) {
    for (const char* flag : {"--help", "-h"}) {
        const Ran r = RunCommand(std::string(ZARVO_EXE) + " " + flag + " 2>&1");
        const std::string& out = r.out;
        EXPECT_EQ(r.status, 0) << flag;
        EXPECT_EQ(out, zarvo::Usage()) << flag;
    }
}

// The play scene run alone, with the developer folder the build makes.
struct RunAloneCase {
    const char* name;
    const char* args;
    int status;
    const char* says;  // on standard error, or in the log when the run succeeds
};

TEST(ZarvoProgramTest, ThePlaySceneRunsAloneOnAMenuSystemFileAndATestLevel) {
    for (const RunAloneCase& c :
         {RunAloneCase{"plays", "--test-level BOXES-1 --frames 300", 0, "play: BOXES-1-A playing"},
          // Headless, the level plays itself to its end and the program closes long before
          // the frames run out.
          RunAloneCase{"to its end", "--test-level BOXES-1 --frames 100000", 0,
                       "play: BOXES-1-A finished after"},
          RunAloneCase{"unknown level", "--test-level NOPE-1 --frames 10", 2,
                       "has no level NOPE-1"},
          RunAloneCase{"no level", "--frames 10", 2,
                       "needs --menu-system FILE and --test-level"}}) {
        const std::string dir = ::testing::TempDir() + "zarvo-run-alone-" + c.name;
        const Ran r = RunPlaySceneAlone(c.args, dir);
        const std::string& out = r.out;
        EXPECT_EQ(WEXITSTATUS(r.status), c.status) << c.name << out;
        const std::string log = ReadLog(dir);
        EXPECT_TRUE(out.find(c.says) != std::string::npos || log.find(c.says) != std::string::npos)
            << c.name << "\n"
            << out;
        EXPECT_EQ(out.find("zarvo: 100000 frames"), std::string::npos) << c.name << "\n" << out;
    }
}

// Headless, the dates of the game log run on the frames' clock: the level that plays itself
// taps first after its start delay of 5 s of game time, so it cannot finish sooner.
TEST(ZarvoProgramTest, AHeadlessRunsGameLogTimesFollowTheVirtualClock) {
    const std::string dir = ::testing::TempDir() + "zarvo-run-alone-clock";
    const Ran r = RunPlaySceneAlone("--test-level BOXES-1 --frames 100000", dir);
    const std::string& out = r.out;
    ASSERT_EQ(WEXITSTATUS(r.status), 0) << out;
    const std::string log = ReadLog(dir);
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(log, m, std::regex(R"(finished after ([0-9.]+) s, ([0-9]+) found)")))
        << log;
    const double finishedAfter = std::stod(m[1]);
    const int found = std::stoi(m[2]);
    // The first tap at 5 s, then one a second: every find but the first needs one more.
    EXPECT_GE(finishedAfter, 5.0 + std::max(0, found - 1) * 1.0 - 0.05) << log;
    // And the game time reported at the end is no less than the log's play.
    ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(frames, ([0-9.]+) s of game time)")))
        << out;
    EXPECT_GE(std::stod(m[1]), finishedAfter) << out;
}

// An empty folder of this name under the test's temporary folder.
std::filesystem::path FreshDir(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The dynamic loader's own list of the files a run opened: LD_DEBUG=files with
// LD_DEBUG_OUTPUT=<dir>/<name> writes <name>.<pid> for each process of the run.
std::string LoaderEnv(const std::filesystem::path& dir, const std::string& name) {
    return "LD_DEBUG=files LD_DEBUG_OUTPUT='" + (dir / name).string() + "'";
}
std::string LoaderList(const std::filesystem::path& dir, const std::string& name) {
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(name + ".")) {
            std::ifstream in(entry.path());
            text.append(std::istreambuf_iterator<char>(in), {});
        }
    return text;
}

constexpr const char* kFfmpegLibraries[] = {"libavformat", "libavcodec", "libavdevice",
                                            "libswscale", "libzarvo_ffmpeg"};

// FFmpeg's libraries (more than half of the program's shared libraries with theirs) are
// mapped when the first video opens, not at start: none of them for a run of the menus;
// FFmpeg's module and libavformat for a run that plays a level, which still plays to its end.
TEST(ZarvoProgramTest, FfmpegIsLoadedWithTheFirstVideoNotAtStart) {
    const std::filesystem::path dir = FreshDir("zarvo-start-libraries");
    auto env = [&](const std::string& name) { return LoaderEnv(dir, name); };
    auto loaded = [&](const std::string& name) { return LoaderList(dir, name); };

    const Ran menus = RunCommand(env("menus") + " ZARVO_CONTENT_ROOT=http://127.0.0.1:9/ " +
                                 std::string(ZARVO_EXE) + " --headless --frames 120 --data '" +
                                 (dir / "menus-data").string() + "' 2>/dev/null");
    EXPECT_EQ(menus.status, 0) << menus.out;
    const std::string atStart = loaded("menus");
    ASSERT_NE(atStart.find("file=libSDL2-2.0.so.0"), std::string::npos) << "no loader list";
    for (const char* library : kFfmpegLibraries)
        EXPECT_EQ(atStart.find(library), std::string::npos) << library << " loaded at start";

    const std::string data = (dir / "level-data").string();
    const Ran level = RunPlaySceneAlone("--test-level BOXES-1 --frames 100000", data, env("level"));
    EXPECT_EQ(WEXITSTATUS(level.status), 0) << level.out;
    EXPECT_NE(ReadLog(data).find("play: BOXES-1-A finished after"), std::string::npos) << level.out;
    const std::string withVideo = loaded("level");
    for (const char* library : {"libzarvo_ffmpeg_video.so", "libavformat"})
        EXPECT_NE(withVideo.find(library), std::string::npos) << library << " never loaded";
}

// The cloud server has no video at all: none of FFmpeg's libraries is ever mapped.
TEST(ZarvoProgramTest, TheCloudServerLoadsNoFfmpeg) {
    const std::filesystem::path dir = FreshDir("zarvo-cloud-libraries");
    const Ran r =
        RunCommand(LoaderEnv(dir, "cloud") + " " + std::string(ZARVO_CLOUD_EXE) + " --help 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string libraries = LoaderList(dir, "cloud");
    ASSERT_NE(libraries.find("file=libsqlite3"), std::string::npos) << "no loader list";
    for (const char* library : kFfmpegLibraries)
        EXPECT_EQ(libraries.find(library), std::string::npos) << library << " loaded";
}

// A program whose video module is missing or damaged starts, and its first video ends in the
// play scene's video error dialog, which names the file and why (a headless run ending in an
// error dialog exits with status 1).
TEST(ZarvoProgramTest, WithoutItsVideoModuleTheFirstVideoSaysVideoSupportIsMissing) {
    const std::filesystem::path dir = FreshDir("zarvo-no-video-module");
    const std::filesystem::path damaged = dir / "libzarvo_ffmpeg_video.so";
    std::ofstream(damaged) << std::string(200, 'x');
    const std::pair<std::string, const char*> cases[] = {
        {(dir / "missing" / "libzarvo_ffmpeg_video.so").string(), "cannot open shared object file"},
        {damaged.string(), "invalid ELF header"},
    };
    for (const auto& [module, why] : cases) {
        const Ran r =
            RunPlaySceneAlone("--test-level BOXES-1 --frames 600", (dir / "data").string(),
                              "ZARVO_VIDEO_MODULE='" + module + "'");
        EXPECT_EQ(WEXITSTATUS(r.status), 1) << module << "\n" << r.out;
        EXPECT_NE(r.out.find("could not play the video"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("video support not found: " + module + ": " + why), std::string::npos)
            << r.out;
    }
}

}  // namespace
