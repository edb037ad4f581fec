// The player's clock, events and errors, with decoding off and on: both must report the same.
#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "engine/testing/cases.h"
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"
#include "media_tools.h"

using engine::VideoPlayer;
using videotest::Fixture;

namespace {

using ::engine::testing::PrintTo;

// One frame lasts 0.04 s, so Tick(0.04) at normal speed moves one frame and the end comes on the
// 100th such tick.
const char* kClip25 = "clip_320x180_25fps_4s.mp4";  // 100 frames

// Counts every event of a player.
struct Recorder {
    int prepared = 0, loops = 0, seeks = 0, errors = 0;
    std::string error;
    // Frame() as the listener sees it during the event: 0 when the clip loops, 99 when it ends for
    // good.
    std::vector<std::int64_t> loopFrames;

    // The listeners hold this Recorder's address, so it must not be copied or moved, and must live
    // as long as the player raises events.
    explicit Recorder(VideoPlayer& p) {
        p.prepareCompleted.Add([this](VideoPlayer&) { ++prepared; });
        p.loopPointReached.Add([this](VideoPlayer& v) {
            ++loops;
            loopFrames.push_back(v.Frame());
        });
        p.seekCompleted.Add([this](VideoPlayer&) { ++seeks; });
        p.errorReceived.Add([this](VideoPlayer&, const std::string& text) {
            ++errors;
            error = text;
        });
    }
};

// The parameter says whether frames are decoded. Each test runs once with either value and expects
// the same numbers from both.
class VideoPlayerTest : public ::testing::TestWithParam<bool> {
  protected:
    // A player on a fixture clip, prepared by its first tick and playing.
    void Start(const std::string& clip, bool looping = false) {
        player.SetDecodeFrames(GetParam());
        player.SetUrl(Fixture(clip));
        player.SetLooping(looping);
        player.Play();
        player.Tick(0.04);  // prepares; does not move the clock
        ASSERT_TRUE(player.IsPrepared()) << player.ErrorText();
        ASSERT_EQ(player.Frame(), 0);
    }

    // Declared before the recorder, whose constructor subscribes to it.
    VideoPlayer player;
    Recorder events{player};
};

// Gives the end of the test name, so a failure shows its mode in words and not as 0 or 1.
std::string Mode(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Decoding" : "ClockOnly";
}

TEST_P(VideoPlayerTest, MetadataMatchesFfprobe) {
    for (const char* clip :
         {kClip25, "clip_1280x720_30fps_5s.mp4", "level_1920x540_25fps_6s.mp4"}) {
        SCOPED_TRACE(clip);
        const auto probe = videotest::FfProbe(Fixture(clip));
        // A probe that got no answer has 0 frames. Stopping here also keeps a zero rate out of the
        // division for the length below.
        ASSERT_GT(probe.frames, 0);
        VideoPlayer p;
        p.SetDecodeFrames(GetParam());
        p.SetUrl(Fixture(clip));
        p.Prepare();
        p.Tick(0);
        ASSERT_TRUE(p.IsPrepared()) << p.ErrorText();
        EXPECT_EQ(p.FrameCount(), probe.frames);
        EXPECT_DOUBLE_EQ(p.FrameRate(), double(probe.rateNum) / probe.rateDen);
        EXPECT_EQ(p.Width(), probe.width);
        EXPECT_EQ(p.Height(), probe.height);
        // Frames divided by the rate, kept as a fraction: 100 frames at 25/1 give 100 * 1 / 25 = 4
        // s.
        EXPECT_DOUBLE_EQ(p.Length(), double(probe.frames) * probe.rateDen / probe.rateNum);
    }
}

TEST_P(VideoPlayerTest, PreparedOnTheFirstTickOnly) {
    player.SetDecodeFrames(GetParam());
    player.SetUrl(Fixture(kClip25));
    // Prepare only asks for the open. The state, the frame count and the event change together
    // inside the next Tick, so game code sees no change between ticks.
    player.Prepare();
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_EQ(player.FrameCount(), 0);
    EXPECT_EQ(events.prepared, 0);
    player.Tick(0.04);
    EXPECT_TRUE(player.IsPrepared());
    EXPECT_EQ(events.prepared, 1);
    EXPECT_FALSE(player.IsPlaying());  // prepared, not asked to play
    // Preparing a prepared player does nothing: no second event, and the frame stays where it was.
    player.Prepare();
    player.Tick(0.04);
    EXPECT_EQ(events.prepared, 1);
    EXPECT_EQ(player.Frame(), 0);
}

TEST_P(VideoPlayerTest, TicksOfOneFrameAdvanceOneFrame) {
    Start(kClip25);
    // Stops at 99, the last frame. One more tick would reach 4 s and raise the loop event, which
    // the check below expects not to have come.
    for (int k = 1; k < 100; ++k) {
        player.Tick(0.04);
        ASSERT_EQ(player.Frame(), k);
        // The time is a sum of many ticks, so it is compared with a small tolerance, while the
        // frame number must be exact.
        ASSERT_NEAR(player.Time(), k * 0.04, 1e-9);
    }
    EXPECT_EQ(events.loops, 0);
}

TEST_P(VideoPlayerTest, FrameIsFloorOfTimeTimesRate) {
    Start(kClip25);
    for (int k = 1; k < 230; ++k) {  // 60 fps ticks, up to 3.8 s of the 4 s clip
        player.Tick(1.0 / 60.0);
        // Whole-number division gives the floor: tick 5 is 125 / 60 = 2. Tick 12 is exactly 5,
        // though twelve additions of 1/60 may fall a hair short of 0.2 s, so the player must not
        // lose a frame to rounding.
        ASSERT_EQ(player.Frame(), k * 25 / 60) << "tick " << k;
    }
}

TEST_P(VideoPlayerTest, SpeedTwoDoublesProgress) {
    Start(kClip25);
    player.SetPlaybackSpeed(2.0);
    // Each tick moves 0.08 s, so the 49th leaves the clock at 3.92 s on frame 98, still before the
    // end.
    for (int k = 1; k < 50; ++k) {
        player.Tick(0.04);
        ASSERT_EQ(player.Frame(), 2 * k);
    }
    // A new speed counts for later ticks only and leaves the time reached alone. Two ticks of 0.02
    // s make one frame, 98 to 99.
    player.SetPlaybackSpeed(0.5);
    player.Tick(0.04);
    player.Tick(0.04);
    EXPECT_EQ(player.Frame(), 99);
}

TEST_P(VideoPlayerTest, PauseStopsTheClock) {
    Start(kClip25);
    for (int k = 0; k < 10; ++k)
        player.Tick(0.04);
    player.Pause();
    EXPECT_TRUE(player.IsPaused());
    EXPECT_FALSE(player.IsPlaying());
    // Time that passes during a pause is dropped, not saved up: after Play the next tick gives
    // frame 11, not 21.
    for (int k = 0; k < 10; ++k)
        player.Tick(0.04);
    EXPECT_EQ(player.Frame(), 10);
    player.Play();
    EXPECT_FALSE(player.IsPaused());
    player.Tick(0.04);
    EXPECT_EQ(player.Frame(), 11);
}

TEST_P(VideoPlayerTest, LoopPointOncePerLoop) {
    Start(kClip25, /*looping=*/true);
    // Three and a half rounds. Tick 100 gives frame 0 and the first loop, tick 350 gives frame 50
    // with three loops.
    for (int k = 1; k <= 350; ++k) {
        player.Tick(0.04);
        ASSERT_EQ(player.Frame(), k % 100);
        ASSERT_EQ(events.loops, k / 100);
    }
    // The clock has already wrapped when the event is raised, so the listener reads 0 and not 99.
    EXPECT_EQ(events.loopFrames, (std::vector<std::int64_t>{0, 0, 0}));
    EXPECT_TRUE(player.IsPlaying());
}

TEST_P(VideoPlayerTest, EndWithoutLoopingStopsOnLastFrame) {
    Start(kClip25);
    // The end comes on the 100th tick. The 50 after it must neither move the frame nor raise the
    // event again.
    for (int k = 0; k < 150; ++k)
        player.Tick(0.04);
    EXPECT_EQ(events.loops, 1);
    EXPECT_EQ(events.loopFrames, std::vector<std::int64_t>{99});
    EXPECT_EQ(player.Frame(), 99);
    EXPECT_FALSE(player.IsPlaying());
    player.Play();  // from the start again
    player.Tick(0.04);
    EXPECT_EQ(player.Frame(), 1);
}

TEST_P(VideoPlayerTest, SeekLandsOnTheFrameAndCompletesOnTheTick) {
    Start(kClip25);
    for (int k = 0; k < 5; ++k)
        player.Tick(0.04);
    // SetFrame stores a request, and Frame() goes on giving the old frame until a tick carries it
    // out.
    player.SetFrame(73);
    EXPECT_EQ(player.Frame(), 5);
    EXPECT_EQ(events.seeks, 0);
    // The tick that does the seek does not add its own 0.04 s, so the player lands on 73 and not
    // 74. The next tick moves on as usual.
    player.Tick(0.04);
    EXPECT_EQ(player.Frame(), 73);
    EXPECT_EQ(events.seeks, 1);
    player.Tick(0.04);
    EXPECT_EQ(player.Frame(), 74);
    player.SetFrame(1000);  // past the end: the last frame
    player.Tick(0.04);
    EXPECT_EQ(player.Frame(), 99);
    EXPECT_EQ(events.seeks, 2);
}

TEST_P(VideoPlayerTest, SeekBeforePrepareHappensOnThePreparedTick) {
    player.SetDecodeFrames(GetParam());
    player.SetUrl(Fixture(kClip25));
    player.Prepare();
    // The frame count is not known yet, so the request has to wait for the open. One tick then
    // raises both events, and as nobody called Play the frame stays at 40.
    player.SetFrame(40);
    player.Tick(0.04);
    EXPECT_EQ(events.prepared, 1);
    EXPECT_EQ(events.seeks, 1);
    EXPECT_EQ(player.Frame(), 40);
}

TEST_P(VideoPlayerTest, StopReturnsToFrameZeroAndStaysPrepared) {
    Start(kClip25);
    for (int k = 0; k < 30; ++k)
        player.Tick(0.04);
    // Stop takes effect at once, unlike SetFrame, which waits for a tick. The source stays open,
    // so the later Play needs no new prepare tick and its first tick gives frame 1.
    player.Stop();
    EXPECT_EQ(player.Frame(), 0);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.IsPaused());
    EXPECT_TRUE(player.IsPrepared());
    player.Tick(0.04);
    EXPECT_EQ(player.Frame(), 0);
    player.Play();
    player.Tick(0.04);
    EXPECT_EQ(player.Frame(), 1);
}

TEST_P(VideoPlayerTest, AudioTrackSwitchesAreKeptPerTrack) {
    Start(kClip25);
    // Tracks count as enabled until switched off, whatever the number, even a negative one.
    for (int track : {0, 1, 5, -1})
        EXPECT_TRUE(player.IsAudioTrackEnabled(track)) << track;
    player.EnableAudioTrack(0, false);
    player.EnableAudioTrack(1, false);
    player.EnableAudioTrack(1, true);
    player.EnableAudioTrack(-1, false);  // no such track: nothing to switch
    EXPECT_FALSE(player.IsAudioTrackEnabled(0));
    EXPECT_TRUE(player.IsAudioTrackEnabled(1));
    EXPECT_TRUE(player.IsAudioTrackEnabled(-1));
    player.Tick(0.04);
    EXPECT_EQ(player.Frame(), 1) << "the switches do not stop the clock";
}

TEST_P(VideoPlayerTest, ANewSourceUnprepares) {
    Start(kClip25);
    // A new address drops the prepared state and the frame count at once, before any Prepare or
    // Tick.
    player.SetUrl(Fixture("level_1920x540_25fps_6s.mp4"));
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_EQ(player.FrameCount(), 0);
    player.Prepare();
    player.Tick(0.04);
    EXPECT_EQ(player.FrameCount(), 150);
    // One event for each source, as the same recorder has listened since the start.
    EXPECT_EQ(events.prepared, 2);
}

// A damaged or missing source: the error event on the first tick, with a text.
struct BadSource {
    // The file to open, or a word in brackets for a source that is no file. PathOf turns it into
    // an address.
    const char* name;
    // A part of the error text that must appear; the rest of the wording is free.
    const char* textPart;
};

class VideoPlayerErrorTest : public ::testing::TestWithParam<std::tuple<BadSource, bool>> {
  protected:
    // Makes the damaged files once for the whole suite. VideoPlayerDamagedPartWay inherits this,
    // so its own suite gets a fresh folder with the same files.
    static void SetUpTestSuite() {
        dir = new videotest::TempDir();
        std::ofstream noise(dir->File("noise.mp4"), std::ios::binary);
        // A fixed seed gives the same noise on each run, so a failure can be repeated.
        std::mt19937 rng(7);
        for (int i = 0; i < 50000; ++i)
            noise.put(static_cast<char>(rng()));
        noise.close();
        // Index first (faststart), then cut: the container opens but the frames are missing.
        const std::string whole = dir->File("faststart.mp4");
        ASSERT_TRUE(videotest::Run("ffmpeg -v error -y -i " + videotest::Quote(Fixture(kClip25)) +
                                   " -c copy -movflags +faststart " + videotest::Quote(whole)));
        std::filesystem::copy_file(whole, dir->File("cut.mp4"));
        std::filesystem::resize_file(dir->File("cut.mp4"), std::filesystem::file_size(whole) / 2);
        // A clip with sound only.
        ASSERT_TRUE(videotest::Run("ffmpeg -v error -y -f lavfi -i sine=duration=1 " +
                                   videotest::Quote(dir->File("sound.m4a"))));
    }
    static void TearDownTestSuite() {
        // Deleting the object removes the folder with its files. The pointer is static and shared
        // with the derived suite, whose setup sets it again.
        delete dir;
        dir = nullptr;
    }
    // Names without a case of their own lie in the temporary folder. The setup writes no
    // missing.mp4, so that path leads to nothing.
    static std::string PathOf(const std::string& name) {
        if (name == "broken.mp4")
            return Fixture(name);
        if (name == "(none)")
            return "";
        if (name == "(folder)")
            return dir->path().string();
        return dir->File(name);
    }
    static inline videotest::TempDir* dir = nullptr;
};

TEST_P(VideoPlayerErrorTest, ErrorEventWithText) {
    const auto& [bad, decode] = GetParam();
    VideoPlayer p;
    Recorder events(p);
    p.SetDecodeFrames(decode);
    p.SetUrl(PathOf(bad.name));
    p.Play();
    // Play starts the open, but a failure is held back until Tick, so the listener runs inside the
    // caller's tick.
    EXPECT_EQ(events.errors, 0);
    p.Tick(0.04);
    EXPECT_EQ(events.errors, 1);
    EXPECT_EQ(events.prepared, 0);
    EXPECT_FALSE(p.IsPrepared());
    // The error also cancels the Play asked for above, and the second tick does not try the source
    // again.
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_NE(events.error.find(bad.textPart), std::string::npos) << events.error;
    EXPECT_EQ(p.ErrorText(), events.error);
    p.Tick(0.04);
    EXPECT_EQ(events.errors, 1);  // once
}

// Seven sources in two modes give 14 tests, so an error must read the same with and without
// decoding.
INSTANTIATE_TEST_SUITE_P(
    Sources, VideoPlayerErrorTest,
    ::testing::Combine(::testing::Values(BadSource{"missing.mp4", "not found"},
                                         BadSource{"broken.mp4", "not a video file"},
                                         BadSource{"noise.mp4", "not a video file"},
                                         BadSource{"cut.mp4", "truncated"},
                                         BadSource{"sound.m4a", "no video track"},
                                         BadSource{"(folder)", "folder"},
                                         BadSource{"(none)", "no video source"}),
                       ::testing::Bool()),
    [](const auto& info) {
        // Test names may not hold dots or brackets, as in "cut.mp4" or "(none)", so the source
        // name is converted first.
        return ::engine::testing::CaseIdentifier(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_Decoding" : "_ClockOnly");
    });

// A clip damaged from its middle on opens and plays its good part; decoding, the error event
// comes once, on the tick whose frame cannot be decoded, not a frozen picture.
class VideoPlayerDamagedPartWay : public VideoPlayerErrorTest {};

TEST_F(VideoPlayerDamagedPartWay, TheErrorComesWhenPlayReachesTheDamage) {
    const std::string damaged = dir->File("garbled.mp4");
    {
        std::ifstream in(dir->File("faststart.mp4"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::mt19937 rng(36);
        // Overwrites the second half and keeps the size. The index at the front stays whole, so
        // the clip opens, unlike cut.mp4, which is refused as truncated.
        for (std::size_t i = bytes.size() / 2; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(rng());
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the player opens it.
        std::ofstream(damaged, std::ios::binary) << bytes;
    }
    VideoPlayer p;
    Recorder events(p);
    p.SetDecodeFrames(true);
    p.SetUrl(damaged);
    p.Play();
    p.Tick(0.04);
    ASSERT_EQ(events.prepared, 1) << events.error;
    std::int64_t last = 0;
    // The clip has 100 frames, so 200 ticks are more than enough. The limit ends the loop if the
    // error never comes.
    for (int i = 0; i < 200 && events.errors == 0; ++i) {
        // Read before the tick, so it keeps the last frame shown before the one that failed.
        last = p.Frame();
        p.Tick(0.04);
    }
    ASSERT_EQ(events.errors, 1);
    EXPECT_NE(events.error.find("damaged from frame"), std::string::npos) << events.error;
    EXPECT_NE(events.error.find("garbled.mp4"), std::string::npos) << events.error;
    EXPECT_GT(last, 10) << "the good part plays";
    EXPECT_LT(last, 99) << "the damage is found before the clip's end";
    EXPECT_FALSE(p.IsPlaying());
    p.Tick(0.04);
    EXPECT_EQ(events.errors, 1);  // once
}

// false becomes ClockOnly and true becomes Decoding.
INSTANTIATE_TEST_SUITE_P(Modes, VideoPlayerTest, ::testing::Bool(), Mode);

// The same script of ticks, speeds, seeks, pauses and loops gives the same frames and events
// whether or not frames are decoded.
TEST(VideoPlayerModes, DecodingDoesNotChangeWhatIsReported) {
    auto script = [](bool decode) {
        VideoPlayer p;
        Recorder events(p);
        p.SetDecodeFrames(decode);
        p.SetUrl(Fixture(kClip25));
        p.SetLooping(true);
        p.Play();
        std::vector<std::int64_t> trace;
        for (int k = 0; k < 400; ++k) {
            if (k == 50)
                p.SetPlaybackSpeed(1.7);
            if (k == 120)
                p.SetFrame(12);
            if (k == 200)
                p.Pause();
            if (k == 210)
                p.Play();
            // The last 100 ticks add 34/60 + 66/30 s, at speed 1.7 about 4.7 s. That is longer
            // than the clip, so the script also covers an end without looping.
            if (k == 300)
                p.SetLooping(false);
            // Uneven ticks that do not fit the 0.04 s frames, so some show the same frame again
            // and others skip one.
            p.Tick(k % 3 == 0 ? 1.0 / 60 : 1.0 / 30);
            trace.push_back(p.Frame());
            // Packs three counters into one number: 2 loops, 1 seek and 1 prepare give 2101. A
            // difference in any of them, on any tick, makes the traces differ.
            trace.push_back(events.loops * 1000 + events.seeks * 100 + events.prepared);
        }
        return trace;
    };
    EXPECT_EQ(script(false), script(true));
}

TEST(VideoPlayerLifetime, TickAllTicksEveryLivePlayer) {
    std::vector<std::unique_ptr<VideoPlayer>> players;
    for (int i = 0; i < 3; ++i) {
        players.push_back(std::make_unique<VideoPlayer>());
        players.back()->SetDecodeFrames(false);
        players.back()->SetUrl(Fixture(kClip25));
        players.back()->Play();
    }
    // Paused before it was prepared: TickAll still opens it, but its clock stays on frame 0.
    players[1]->Pause();
    // The first player's listener destroys the third mid-tick; it must not be ticked.
    players[0]->seekCompleted.Add([&](VideoPlayer&) { players[2].reset(); });
    // This seek makes the first TickAll raise seekCompleted, and so destroys the third player
    // while TickAll is still going through the players.
    players[0]->SetFrame(3);
    VideoPlayer::TickAll(0.04);
    VideoPlayer::TickAll(0.04);
    // The first TickAll prepares and lands on frame 3, the second moves one frame on.
    EXPECT_EQ(players[0]->Frame(), 4);
    EXPECT_EQ(players[1]->Frame(), 0);
    EXPECT_EQ(players[2], nullptr);
}

TEST(VideoPlayerLifetime, DestroyingAtAnyMomentIsSafe) {
    // Each round goes one step further than the one before, up to round 3, which takes them all.
    // There is nothing to compare at the end: the test fails by a crash or a hang in reset.
    for (int when = 0; when < 4; ++when) {
        SCOPED_TRACE(when);
        auto p = std::make_unique<VideoPlayer>();
        p->SetDecodeFrames(true);
        p->SetUrl(Fixture("clip_1280x720_30fps_5s.mp4"));
        p->SetLooping(true);
        p->Play();  // when 0: the worker is still opening
        if (when >= 1)
            p->Tick(0.04);  // decoding ahead
        if (when >= 2)
            p->SetFrame(120);  // a restart pending in the worker
        if (when >= 3)
            p->Tick(0.5);
        p.reset();
    }
}

// A player destroyed while its worker reads ahead cancels the read halfway: what was read of
// that packet is dropped, not decoded, so the decoder reports no damage in a clip that has
// none (it did, from its own threads, on about one destroy in ten).
TEST(VideoPlayerLifetime, DestroyingWhileReadingAheadReportsNoDamage) {
    engine::testing::LogCapture log;
    // Whether a read is cut short depends on thread timing, so one run proves little. At one in
    // ten, 24 runs meet it with a chance of about 92%.
    for (int run = 0; run < 24; ++run) {
        auto p = std::make_unique<VideoPlayer>();
        p->SetDecodeFrames(true);
        p->SetUrl(Fixture("clip_1280x720_30fps_5s.mp4"));
        p->SetLooping(true);
        p->Play();
        // One to four ticks, so the player is destroyed at different points of its reading ahead.
        for (int i = 0; i <= run % 4; ++i)
            p->Tick(1.0 / 30);
        p.reset();
    }
    // Stopped only after the last player is gone, so what their decoders logged while closing is
    // captured too.
    log.Stop();
    EXPECT_FALSE(log.Contains("ffmpeg:")) << "a destroyed player's decoder reported damage";
    EXPECT_FALSE(log.Contains("damaged packet"));
}

TEST(VideoPlayerLifetime, ListenerMayDestroyThePlayer) {
    auto p = std::make_unique<VideoPlayer>();
    p->SetDecodeFrames(true);
    p->SetUrl(Fixture(kClip25));
    p->Play();
    int ticks = 0;
    // Destroys the player from inside its own Tick, which must therefore touch no member once the
    // event has been raised.
    p->loopPointReached.Add([&](VideoPlayer&) { p.reset(); });
    // The loop also asks for p, as the listener empties it. The tick that does so is still
    // counted.
    for (; ticks < 200 && p; ++ticks)
        p->Tick(0.04);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(ticks, 101);  // the prepare tick, then 100 frames to the end
}

// In the engine the clock follows the frames' delta time, with no call from the game.
TEST(VideoPlayerEngine, FramesOfTheEngineMoveTheClock) {
    engine::testing::Harness h;  // 60 frames a second of virtual time
    VideoPlayer p;
    p.SetDecodeFrames(false);
    p.SetUrl(Fixture(kClip25));
    p.Play();
    // The first frame only prepares, so the 60 frames after it are the ones that move the clock.
    ASSERT_TRUE(h.RunFrames(1));
    ASSERT_TRUE(p.IsPrepared());
    ASSERT_TRUE(h.RunFrames(60));
    // Worked out from the engine's step, taken as millionths of a second, and rounded down like
    // the player's frame. A rounded step matters here: 16667 would give 25, 16666 only 24.
    EXPECT_EQ(p.Frame(), 60 * engine::HeadlessBackend::kDefaultStep * 25 / 1'000'000);
}

}  // namespace
