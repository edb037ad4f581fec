// The decoded picture: exact frames after seeks and loops, the same pixels as the ffmpeg
// command, the level clip's boxes where its comment says, and streaming over http.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/video/video_player.h"
#include "media_tools.h"

using engine::VideoPlayer;
using videotest::Fixture;

namespace {

const char* kClip25 = "clip_320x180_25fps_4s.mp4";  // 100 frames, key frame every 25

// A decoding player, prepared, paused on frame 0.
std::unique_ptr<VideoPlayer> Open(const std::string& url, bool looping = false) {
    auto p = std::make_unique<VideoPlayer>();
    p->SetDecodeFrames(true);
    p->SetUrl(url);
    p->SetLooping(looping);
    p->Prepare();
    p->Tick(0);
    return p;
}

std::vector<std::uint8_t> Pixels(const VideoPlayer& p) {
    return p.CurrentTexture()->pixels();
}

// Frames 0..99 of the clip as shown by a player ticking through it one frame at a time.
const std::vector<std::vector<std::uint8_t>>& Sequential() {
    static const auto frames = [] {
        std::vector<std::vector<std::uint8_t>> out;
        auto p = Open(Fixture(kClip25));
        p->Play();
        out.push_back(Pixels(*p));
        for (int k = 1; k < 100; ++k) {
            p->Tick(0.04);
            out.push_back(Pixels(*p));
        }
        return out;
    }();
    return frames;
}

TEST(VideoDecode, TextureHasTheClipSizeAndMovesOnEachFrame) {
    auto p = Open(Fixture(kClip25));
    ASSERT_TRUE(p->IsPrepared()) << p->ErrorText();
    const auto& tex = *p->CurrentTexture();
    EXPECT_EQ(tex.width(), 320);
    EXPECT_EQ(tex.height(), 180);
    ASSERT_EQ(tex.pixels().size(), 320u * 180u * 4u);
    p->Play();
    auto version = tex.version();
    for (int k = 0; k < 5; ++k) {
        p->Tick(0.04);
        EXPECT_GT(tex.version(), version);
        version = tex.version();
    }
    p->Pause();
    p->Tick(0.04);
    EXPECT_EQ(tex.version(), version);  // same frame: no new upload
}

// Drawing into a texture of the caller's: the picture shown goes over at once (the player
// may be paused), the frames that follow go there and not to the player's own texture, and
// back on its own texture the player shows the latest picture.
TEST(VideoDecode, ATargetTextureTakesThePicturesUntilItIsRemoved) {
    auto p = Open(Fixture(kClip25));
    ASSERT_TRUE(p->IsPrepared()) << p->ErrorText();
    const auto& own = *p->CurrentTexture();
    auto target = std::make_shared<engine::Texture>();
    p->SetTargetTexture(target);
    EXPECT_EQ(p->TargetTexture(), target);
    EXPECT_EQ(target->pixels(), Sequential()[0]) << "copied over while paused";
    const auto ownVersion = own.version();
    p->Play();
    for (int k = 1; k <= 10; ++k)
        p->Tick(0.04);
    EXPECT_EQ(target->pixels(), Sequential()[10]);
    EXPECT_EQ(own.version(), ownVersion) << "the own texture rests meanwhile";
    p->SetTargetTexture(nullptr);
    EXPECT_EQ(Pixels(*p), Sequential()[10]) << "back with the latest picture";
    p->Tick(0.04);
    EXPECT_EQ(Pixels(*p), Sequential()[11]);
    EXPECT_EQ(target->pixels(), Sequential()[10]);
}

TEST(VideoDecode, FramesMatchTheFfmpegCommand) {
    const auto& frames = Sequential();
    for (int n : {0, 13, 57, 99}) {
        SCOPED_TRACE(n);
        const auto ref = videotest::FfmpegFrame(Fixture(kClip25), n);
        ASSERT_EQ(ref.size(), frames[n].size());
        int worst = 0;
        for (std::size_t i = 0; i < ref.size(); ++i)
            worst = std::max(worst, std::abs(int(ref[i]) - int(frames[n][i])));
        EXPECT_LE(worst, 2);
        // Consecutive frames of this clip differ, so a frame off by one would show.
        if (n > 0)
            EXPECT_NE(frames[n], frames[n - 1]);
    }
}

TEST(VideoDecode, SeekShowsExactlyTheFramePlayedTo) {
    const auto& frames = Sequential();
    auto p = Open(Fixture(kClip25));
    // Forwards and backwards, on and around key frames (0, 25, 50, 75).
    for (int n : {37, 24, 25, 26, 0, 99, 74, 51, 3}) {
        SCOPED_TRACE(n);
        p->SetFrame(n);
        p->Tick(0.04);
        ASSERT_EQ(p->Frame(), n);
        EXPECT_TRUE(Pixels(*p) == frames[n]);
    }
    // Playing on from a seek decodes on from there.
    p->SetFrame(60);
    p->Play();
    p->Tick(0.04);
    for (int n = 61; n < 70; ++n) {
        p->Tick(0.04);
        ASSERT_EQ(p->Frame(), n);
        EXPECT_TRUE(Pixels(*p) == frames[n]) << n;
    }
}

TEST(VideoDecode, LoopingShowsTheClipAgain) {
    const auto& frames = Sequential();
    auto p = Open(Fixture(kClip25), /*looping=*/true);
    p->Play();
    p->SetPlaybackSpeed(3.0);  // 3 frames a tick: the decoder skips frames it need not show
    for (int k = 1; k <= 150; ++k) {
        p->Tick(0.04);
        const int n = (3 * k) % 100;
        ASSERT_EQ(p->Frame(), n);
        ASSERT_TRUE(Pixels(*p) == frames[n]) << "tick " << k;
    }
}

TEST(VideoDecode, StopShowsFrameZeroOnTheNextTick) {
    const auto& frames = Sequential();
    auto p = Open(Fixture(kClip25));
    p->Play();
    for (int k = 0; k < 40; ++k)
        p->Tick(0.04);
    p->Stop();
    p->Tick(0.04);
    EXPECT_TRUE(Pixels(*p) == frames[0]);
}

// The level clip's boxes follow the paths in tests/fixtures/CMakeLists.txt: the right half
// has them, the left half at the same place does not.
TEST(VideoDecode, LevelClipBoxesFollowTheirPaths) {
    auto p = Open(Fixture("level_1920x540_25fps_6s.mp4"));
    ASSERT_TRUE(p->IsPrepared()) << p->ErrorText();
    for (int n : {10, 40, 149}) {  // frames where the boxes lie on another colour
        SCOPED_TRACE(n);
        p->SetFrame(n);
        p->Tick(0);
        const auto& tex = *p->CurrentTexture();
        struct Box {
            int x, y, size;
            int r, g, b;
        };
        for (const Box& box : {Box{960 + 100 + 4 * n, 200, 60, 255, 0, 0},
                               Box{960 + 700, 100 + 2 * n, 40, 0, 0, 255}}) {
            const int cx = box.x + box.size / 2, cy = box.y + box.size / 2;
            const std::uint8_t* in = tex.Pixel(cx, cy);
            EXPECT_NEAR(in[0], box.r, 24);
            EXPECT_NEAR(in[1], box.g, 24);
            EXPECT_NEAR(in[2], box.b, 24);
            // The same point in the left half shows the background instead.
            const std::uint8_t* left = tex.Pixel(cx - 960, cy);
            EXPECT_GT(
                std::abs(left[0] - in[0]) + std::abs(left[1] - in[1]) + std::abs(left[2] - in[2]),
                60);
        }
    }
}

// Serves the fixture folder on 127.0.0.1 (with byte ranges, as FFmpeg asks for them).
class VideoHttp : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.set_mount_point("/", ZARVO_GENERATED_FIXTURES_DIR));
        // Routes are set before the server's threads start: it reads them without a lock.
        server.Get("/hang.mp4", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(holdMutex);
            holdWake.wait(lock, [this] { return released; });
            res.status = 404;
        });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // Bound and listening already: connections wait in the backlog until the loop runs.
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    void TearDown() override {
        Release();
        server.stop();
        thread.join();
    }
    // Lets "/hang.mp4" answer (404).
    void Release() {
        {
            std::lock_guard lock(holdMutex);
            released = true;
        }
        holdWake.notify_all();
    }
    std::string Url(const std::string& name) {
        return "http://127.0.0.1:" + std::to_string(port) + "/" + name;
    }
    std::mutex holdMutex;
    std::condition_variable holdWake;
    bool released = false;
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

TEST_F(VideoHttp, StreamsWithTheSameFramesAsTheFile) {
    const auto& frames = Sequential();
    auto p = Open(Url(kClip25));
    ASSERT_TRUE(p->IsPrepared()) << p->ErrorText();
    EXPECT_EQ(p->FrameCount(), 100);
    EXPECT_TRUE(Pixels(*p) == frames[0]);
    p->SetFrame(80);
    p->Tick(0);
    EXPECT_TRUE(Pixels(*p) == frames[80]);
}

TEST_F(VideoHttp, MissingAddressIsAnError) {
    for (bool decode : {false, true}) {
        VideoPlayer p;
        std::string error;
        p.errorReceived.Add([&](VideoPlayer&, const std::string& text) { error = text; });
        p.SetDecodeFrames(decode);
        p.SetUrl(Url("nothing.mp4"));
        p.Prepare();
        p.Tick(0);
        EXPECT_FALSE(p.IsPrepared());
        EXPECT_NE(error.find("not found"), std::string::npos) << error;
    }
}

TEST(VideoDecode, FileAddressesAreLocalPaths) {
    auto p = Open("file://" + Fixture(kClip25));
    EXPECT_TRUE(p->IsPrepared()) << p->ErrorText();
}

}  // namespace

namespace {

// The server holds "/hang.mp4"'s answer until released: the player must not stop the frame
// loop while it waits, when asked not to.
TEST_F(VideoHttp, AStreamThatDoesNotAnswerLeavesTheTicksRunning) {
    VideoPlayer p;
    std::string error;
    p.errorReceived.Add([&](VideoPlayer&, const std::string& text) { error = text; });
    p.SetDecodeFrames(false);
    p.SetWaitForPrepare(false);
    p.SetUrl(Url("hang.mp4"));
    p.Prepare();
    for (int i = 0; i < 20; ++i)
        p.Tick(0.04);  // returns at once each time
    EXPECT_TRUE(p.IsPreparing());
    EXPECT_FALSE(p.IsPrepared());
    Release();
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (p.IsPreparing() && std::chrono::steady_clock::now() < bound) {
        p.Tick(0.04);
        std::this_thread::yield();
    }
    ASSERT_FALSE(p.IsPreparing()) << "the open did not finish within 20 s";
    EXPECT_FALSE(p.IsPrepared());
    EXPECT_FALSE(error.empty());
}

}  // namespace
