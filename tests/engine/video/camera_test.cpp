// Cameras through FFmpeg's device input, with its generated test sources in place of a
// device: the feed's pictures reach the texture one by one, another device replaces the first,
// a device that cannot open says why; the V4L2 list read from a stand-in sysfs folder; the
// running backend's cameras.
#include "engine/video/camera.h"
#include "engine/testing/harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Opens camera feeds on FFmpeg's lavfi input, whose generated pictures stand in for a device, and
// checks how cameras are listed. The feed tests call TickUntil, which ticks a feed until a
// condition holds, because the pictures arrive in real time and not on a virtual clock. The
// listing tests write a small folder tree or fill the headless backend's list, then compare the
// devices that come back, order included.
const engine::CameraDevice kBars{"Bars", "lavfi", "testsrc=size=320x240:rate=25"};
// A different size from the first source, so the feed's width tells which device the picture came
// from.
const engine::CameraDevice kSmall{"Small", "lavfi", "testsrc2=size=160x120:rate=25"};

// Ticks the feed until the predicate holds or the real-time bound passes.
bool TickUntil(engine::CameraFeed& feed, const std::function<bool()>& done, double seconds = 20) {
    // A steady clock, so that a change of the system time cannot shorten or stretch the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        feed.Tick();
        // Asked after each tick, so it sees what that tick brought. Running out of time returns
        // false, which the callers turn into a failed assertion instead of a hang.
        if (done())
            return true;
        std::this_thread::yield();
    }
    return false;
}

TEST(CameraFeed, PicturesOfTheDeviceReachTheTextureOneByOne) {
    engine::CameraFeed feed;
    feed.Open(kBars);
    EXPECT_TRUE(feed.IsOpen());
    ASSERT_TRUE(TickUntil(feed, [&] { return feed.FramesShown() >= 3; })) << feed.ErrorText();
    EXPECT_EQ(feed.ErrorText(), "");
    EXPECT_EQ(feed.Width(), 320);
    EXPECT_EQ(feed.Height(), 240);
    const auto& texture = *feed.CurrentTexture();
    // Four bytes a pixel, with alpha last.
    ASSERT_EQ(texture.pixels().size(), 320u * 240 * 4);
    // The test pattern: a bright picture, opaque.
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < texture.pixels().size(); i += 4)
        sum += texture.pixels()[i] + texture.pixels()[i + 1] + texture.pixels()[i + 2];
    // The sum holds three channels a pixel, so the bound of 100 is for red, green and blue
    // together, out of 765.
    EXPECT_GT(sum / (320u * 240), 100u);
    EXPECT_EQ(texture.Pixel(20, 20)[3], 255);
    // Copied as a number, since the texture is held by reference and its version goes up as
    // further pictures arrive.
    const auto version = texture.version();
    ASSERT_TRUE(TickUntil(feed, [&] { return feed.CurrentTexture()->version() > version; }));

    // Another device replaces it, the texture object stays.
    const auto* same = feed.CurrentTexture().get();
    feed.Open(kSmall);
    // Opening sets the count back to 0, so the wait below can only be met by a picture from the
    // new device.
    const auto shown = feed.FramesShown();
    EXPECT_EQ(shown, 0);
    ASSERT_TRUE(TickUntil(feed, [&] { return feed.FramesShown() > 0; }));
    EXPECT_EQ(feed.device(), kSmall);
    EXPECT_EQ(feed.Width(), 160);
    EXPECT_EQ(feed.CurrentTexture().get(), same);

    feed.Stop();
    EXPECT_FALSE(feed.IsOpen());
    EXPECT_EQ(feed.Width(), 160) << "the last picture stays";
}

TEST(CameraFeed, ADeviceThatCannotOpenSaysWhy) {
    struct Case {
        const char* name;
        engine::CameraDevice device;
        const char* error;
    };
    // Three ways to fail: an input format that does not exist, a known format whose device node is
    // missing, and a known format given a source it cannot build.
    for (const Case& c :
         {Case{"no such input", {"Odd", "no-such-input", "x"}, "no camera input"},
          Case{"no such device", {"Gone", "v4l2", "/nonexistent/video9"}, "could not be opened"},
          Case{"bad source", {"Bad", "lavfi", "nosuchfilter"}, "could not be opened"}}) {
        SCOPED_TRACE(c.name);
        engine::CameraFeed feed;
        feed.Open(c.device);
        // The error is waited for over ticks, not expected straight after opening.
        ASSERT_TRUE(TickUntil(feed, [&] { return !feed.ErrorText().empty(); }));
        EXPECT_NE(feed.ErrorText().find(c.error), std::string::npos) << feed.ErrorText();
        EXPECT_NE(feed.ErrorText().find(c.device.name), std::string::npos) << "names the device";
        EXPECT_FALSE(feed.IsOpen());
        EXPECT_EQ(feed.FramesShown(), 0);
    }
}

TEST(V4l2Cameras, TheCaptureNodesInDeviceOrder) {
    engine::testing::Harness h;
    const fs::path sys = h.dataDir() / "video4linux";
    // Lays out one device as sysfs does: a folder with a name file and an index file, each ending
    // in a newline. The labels expected below have no newline, so the reader has to strip it.
    const auto node = [&](const char* name, const char* label, const char* index) {
        fs::create_directories(sys / name);
        std::ofstream(sys / name / "name") << label << "\n";
        std::ofstream(sys / name / "index") << index << "\n";
    };
    // Written before video0, so the order expected below cannot come from the order of creation.
    node("video2", "Desk camera", "0");
    node("video0", "Laptop camera", "0");
    node("video1", "Laptop camera", "1");  // its metadata node
    // Has index 0 like a capture node, so only its folder name can rule it out.
    node("vbi0", "Teletext", "0");
    engine::V4l2Cameras cameras;
    cameras.sysfsRoot = sys.string();
    const auto devices = cameras.Devices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0], (engine::CameraDevice{"Laptop camera", "v4l2", "/dev/video0"}));
    EXPECT_EQ(devices[1], (engine::CameraDevice{"Desk camera", "v4l2", "/dev/video2"}));
    // A folder that does not exist must give an empty list, not an error.
    cameras.sysfsRoot = (h.dataDir() / "none").string();
    EXPECT_TRUE(cameras.Devices().empty()) << "a machine without cameras";
}

TEST(CameraSystem, TheRunningBackendsCameras) {
    // Has to come before the harness is built, while no engine is running.
    EXPECT_TRUE(engine::CameraSystem::Available().empty()) << "no engine";
    engine::testing::Harness h;
    EXPECT_TRUE(engine::CameraSystem::Available().empty()) << "headless: none unless given";
    h.backend().cameraDevices() = {kBars, kSmall};
    EXPECT_EQ(engine::CameraSystem::Available(), (std::vector{kBars, kSmall}));
}

}  // namespace
