#include "core/video/android41_fix.h"

#include "core/app/app.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/log_capture.h"
#include "engine/video/video_player.h"
#include "tests/core/records/records_test_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// 100 frames at 25 frames a second. With a 40 ms engine step the clip moves one frame per
// engine frame, so frame numbers and times below are exact.
constexpr std::int64_t kStep = 40000;
constexpr std::int64_t kClipFrames = 100;
constexpr std::int64_t kLoopFrame = kClipFrames - 5;

std::string ClipPath() {
    return std::string(ZARVO_GENERATED_FIXTURES_DIR) + "/clip_320x180_25fps_4s.mp4";
}

// The play scene's part: a watchdog per level start over a player of the fixture clip,
// with a recording database for the ErrorLogs and a fresh stored-settings file.
class Android41FixTest : public DbRecordsTest {
  protected:
    void SetUp() override {
        DbRecordsTest::SetUp();
        engine::Device::mutableInfo().operatingSystem = "Linux 6.1";
        App::GameLogKey = "GLK-1";
        h.backend().SetStep(kStep);
        h.Register("Play", [](engine::Scene&) {});
        h.LoadScene("Play");
    }

    Android41FixProp& AFP() { return App::CSI->AFP; }

    // A level start: the previous level's watchdog goes, a new one watches a new player that
    // has started playing; it is armed once the player is prepared, or at once.
    Android41Fix* StartLevel(bool looping, bool armAtOnce = false) {
        if (fix)
            engine::Destroy(fix->object());
        VP = std::make_shared<engine::VideoPlayer>();
        VP->SetDecodeFrames(false);
        VP->SetUrl(ClipPath());
        VP->SetLooping(looping);
        seeks = 0;
        VP->seekCompleted.Add([this](engine::VideoPlayer&) { ++seeks; });
        VP->Play();
        fix = engine::Object::Create("Game")->AddComponent<Android41Fix>();
        fix->VP = VP;
        if (!armAtOnce)
            EXPECT_TRUE(h.RunUntil([this] { return VP->IsPrepared(); }, 1.0));
        fix->Setup();
        return fix;
    }

    // The frame numbers after each engine frame of this many seconds.
    std::vector<std::int64_t> Watch(double seconds) {
        std::vector<std::int64_t> frames;
        const auto n = std::llround(seconds * 1e6 / kStep);
        for (long long i = 0; i < n; ++i) {
            h.RunFrames(1);
            frames.push_back(VP->Frame());
        }
        return frames;
    }
    // Each fall of the frame number: (from, to).
    static std::vector<std::pair<std::int64_t, std::int64_t>> Falls(
        const std::vector<std::int64_t>& frames) {
        std::vector<std::pair<std::int64_t, std::int64_t>> out;
        for (std::size_t i = 1; i < frames.size(); ++i)
            if (frames[i] < frames[i - 1])
                out.emplace_back(frames[i - 1], frames[i]);
        return out;
    }
    bool RunUntilTestEnds(double timeout = 10.0) {
        return h.RunUntil([this] { return !fix->TestAndroid41FixVidLoop; }, timeout);
    }
    int Records(std::string_view eventType) const {
        int n = 0;
        for (const auto& w : db.WritesTo("ErrorLog"))
            n += w.Object["EventType"] == eventType;
        return n;
    }

    std::shared_ptr<engine::VideoPlayer> VP;
    Android41Fix* fix = nullptr;
    int seeks = 0;
};

struct ArmCase {
    const char* name;
    std::string prefix;
    bool use, justForceLoop, justForceLoopTest;
    bool logged;  // the test was started (and then left out for a forced loop)
    bool runUpdate, testing, forceLoop;
};

TEST_F(Android41FixTest, ArmingFollowsTheSettings) {
    const ArmCase cases[] = {
        {"other system", "Android OS 4.1.", true, false, false, false, false, false, false},
        {"empty prefix", "", true, false, false, true, true, true, false},
        {"matching prefix", "Linux", true, false, false, true, true, true, false},
        {"test forced", "Android OS 4.1.", true, false, true, true, true, true, false},
        {"loop forced", "Android OS 4.1.", true, true, false, false, true, false, true},
        {"loop forced wins", "", true, true, true, true, true, false, true},
        {"switched off", "", false, true, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AFP().operatingSystemprefix = c.prefix;
        AFP().UseAndroid41Fix = c.use;
        AFP().JustForceLoop = c.justForceLoop;
        AFP().JustForceLoopTest = c.justForceLoopTest;
        engine::testing::LogCapture log;
        StartLevel(false);
        EXPECT_EQ(fix->RunUpdate, c.runUpdate);
        EXPECT_EQ(fix->TestAndroid41FixVidLoop, c.testing);
        EXPECT_EQ(fix->ForceLoop, c.forceLoop);
        EXPECT_EQ(log.CountExactly("Test vid Loop"), c.logged ? 1 : 0);
        EXPECT_EQ(fix->frameCount, kClipFrames);
        EXPECT_EQ(fix->loopframeno, kLoopFrame);
        EXPECT_EQ(fix->AFP.operatingSystemprefix, c.prefix);
    }
}

TEST_F(Android41FixTest, DoesNothingOnOtherSystemsWithTheSwitchesOff) {
    StartLevel(false);
    const auto frames = Watch(6.0);
    EXPECT_TRUE(Falls(frames).empty());
    EXPECT_EQ(frames.back(), kClipFrames - 1);  // the picture stays on the last frame
    EXPECT_FALSE(VP->IsPlaying());
    EXPECT_EQ(seeks, 0);
    EXPECT_TRUE(db.WritesTo("ErrorLog").empty());
}

TEST_F(Android41FixTest, AClipThatLoopsByItselfPassesAtItsFirstLoop) {
    AFP().JustForceLoopTest = true;
    engine::testing::LogCapture log;
    StartLevel(true);
    const double armed = engine::Time::time();
    ASSERT_TRUE(RunUntilTestEnds());
    EXPECT_NEAR(engine::Time::time() - armed, kClipFrames * kStep / 1e6, 2 * kStep / 1e6);
    EXPECT_FALSE(fix->RunUpdate);
    EXPECT_FALSE(fix->ForceLoop);
    EXPECT_EQ(log.CountExactly("Android41Fix Passed Test"), 1);
    EXPECT_EQ(log.CountExactly("Android41Fix Failed Test"), 0);

    const auto writes = db.WritesTo("ErrorLog");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].Object["EventName"], "Video Error");
    EXPECT_EQ(writes[0].Object["EventType"], "Vid Passed Loop Test!");
    EXPECT_EQ(writes[0].Object["LogKey"], "GLK-1");
    EXPECT_EQ(writes[0].Object["EventDesc"], ClipPath());
    EXPECT_EQ(engine::Prefs::GetInt("SaveErrLogPassTest"), 1);
    EXPECT_FALSE(engine::Prefs::HasKey("SaveErrLogFailTest"));

    // The watchdog has stopped: the clip goes on looping by itself through its last frame.
    const auto falls = Watch(9.0);
    EXPECT_EQ(seeks, 0);
    ASSERT_EQ(Falls(falls).size(), 2u);
    for (const auto& [from, to] : Falls(falls))
        EXPECT_EQ(from, kClipFrames - 1);
}

// A picture that stands still: the end of a clip that does not loop, or a pause.
struct StillCase {
    const char* name;
    bool looping;
    std::int64_t pauseAt;  // -1: no pause
    double pauseSeconds;
    bool fails;
};

TEST_F(Android41FixTest, AStillPictureFailsTheTestAndTheLoopIsForcedFromThen) {
    const StillCase cases[] = {
        {"stuck at the end", false, -1, 0, true},
        {"paused 0.25 s", true, 30, 0.25, true},
        {"paused 0.12 s", true, 30, 0.12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AFP().JustForceLoopTest = true;
        db.Clear();
        engine::Prefs::DeleteAll();
        engine::testing::LogCapture log;
        StartLevel(c.looping);

        double stillFrom = 0;
        if (c.pauseAt >= 0) {
            ASSERT_TRUE(h.RunUntil([&] { return VP->Frame() == c.pauseAt; }, 5.0));
            VP->Pause();
            stillFrom = engine::Time::time();
            const bool ended =
                h.RunUntil([&] { return !fix->TestAndroid41FixVidLoop; }, c.pauseSeconds);
            EXPECT_EQ(ended, c.fails);
        } else {
            ASSERT_TRUE(h.RunUntil([&] { return VP->Frame() == kClipFrames - 1; }, 5.0));
            stillFrom = engine::Time::time();
            ASSERT_TRUE(RunUntilTestEnds());
        }
        if (!c.fails) {
            VP->Play();
            ASSERT_TRUE(RunUntilTestEnds());
            EXPECT_FALSE(fix->RunUpdate);
            EXPECT_EQ(Records("Vid Passed Loop Test!"), 1);
            EXPECT_EQ(Records("Vid Failed Loop Test"), 0);
            continue;
        }
        const double still = engine::Time::time() - stillFrom;
        EXPECT_GT(still, 0.2);
        EXPECT_LE(still, 0.2 + 2 * kStep / 1e6 + 1e-9);
        EXPECT_TRUE(fix->ForceLoop);
        EXPECT_TRUE(fix->RunUpdate);
        EXPECT_EQ(log.CountExactly("Android41Fix Failed Test"), 1);
        ASSERT_EQ(db.WritesTo("ErrorLog").size(), 1u);
        EXPECT_EQ(Records("Vid Failed Loop Test"), 1);
        EXPECT_EQ(db.WritesTo("ErrorLog")[0].Object["EventName"], "Video Error");
        EXPECT_EQ(db.WritesTo("ErrorLog")[0].Object["EventDesc"], ClipPath());
        EXPECT_EQ(engine::Prefs::GetInt("SaveErrLogFailTest"), 1);

        // A clip stuck at its end jumps back on the failing frame; a paused one plays on.
        const bool stuck = c.pauseAt < 0;
        if (stuck)
            EXPECT_EQ(VP->Frame(), 0);
        else
            VP->Play();
        const auto frames = Watch(12.0);
        const auto falls = Falls(frames);
        ASSERT_GE(falls.size(), 3u);
        for (const auto& f : falls)
            EXPECT_EQ(f, std::make_pair(kLoopFrame, std::int64_t{0}));
        EXPECT_EQ(seeks, static_cast<int>(falls.size()) + (stuck ? 1 : 0));
        EXPECT_EQ(log.CountExactly("force lop;" + std::to_string(kClipFrames - 1)), stuck ? 1 : 0);
        EXPECT_EQ(log.CountExactly("force lop;" + std::to_string(kLoopFrame)),
                  static_cast<int>(falls.size()));
        EXPECT_EQ(log.CountExactly("VideoSeekCompleted force loop;0"), seeks);
        EXPECT_TRUE(VP->IsPlaying());
        EXPECT_EQ(db.WritesTo("ErrorLog").size(), 1u);  // the forced loops record nothing
    }
}

struct ForceCase {
    bool stopPlay;
    std::int64_t landsOn;  // the first frame seen after a jump
};

TEST_F(Android41FixTest, ForcedLoopBySeekOrByStopAndPlay) {
    const ForceCase cases[] = {{false, 0}, {true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stopPlay ? "stop and play" : "seek");
        AFP().JustForceLoop = true;
        AFP().ForceLoopStopPlay = c.stopPlay;
        StartLevel(false);
        const auto frames = Watch(12.0);
        const auto falls = Falls(frames);
        ASSERT_EQ(falls.size(), 3u);  // 96 frames a loop
        for (const auto& f : falls)
            EXPECT_EQ(f, std::make_pair(kLoopFrame, c.landsOn));
        EXPECT_EQ(seeks, c.stopPlay ? 0 : 3);
        for (std::size_t i = 1; i < frames.size(); ++i)
            ASSERT_NE(frames[i], frames[i - 1]) << "the picture stood still at " << i;
        EXPECT_TRUE(fix->VidSeekCompleted);
        EXPECT_TRUE(db.WritesTo("ErrorLog").empty());
    }
}

// Each outcome is recorded once per device: a stored setting already 1, or the switch off,
// writes nothing.
struct OnceCase {
    const char* name;
    bool passes;  // a clip that loops by itself; else one that stops at its end
    bool storedBefore;
    bool switchOn;
    int records;
};

TEST_F(Android41FixTest, EachOutcomeIsRecordedOncePerDevice) {
    const OnceCase cases[] = {
        {"first failure", false, false, true, 1},
        {"failure already recorded", false, true, true, 0},
        {"failure records off", false, false, false, 0},
        {"first pass", true, false, true, 1},
        {"pass already recorded", true, true, true, 0},
        {"pass records off", true, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const char* key = c.passes ? "SaveErrLogPassTest" : "SaveErrLogFailTest";
        const char* type = c.passes ? "Vid Passed Loop Test!" : "Vid Failed Loop Test";
        engine::Prefs::DeleteAll();
        if (c.storedBefore)
            engine::Prefs::SetInt(key, 1);
        db.Clear();
        AFP().JustForceLoopTest = true;
        AFP().SaveErrLogFailTest = c.passes || c.switchOn;
        AFP().SaveErrLogPassTest = !c.passes || c.switchOn;
        // Two level starts with the same outcome.
        for (int level = 0; level < 2; ++level) {
            StartLevel(c.passes);
            ASSERT_TRUE(RunUntilTestEnds());
            EXPECT_EQ(fix->RunUpdate, !c.passes);
        }
        EXPECT_EQ(Records(type), c.records);
        EXPECT_EQ(db.WritesTo("ErrorLog").size(), static_cast<std::size_t>(c.records));
        EXPECT_EQ(engine::Prefs::GetInt(key), c.switchOn || c.storedBefore ? 1 : 0);
    }
}

TEST_F(Android41FixTest, ArmedBeforeThePlayerIsPreparedTakesTheFrameCountLater) {
    AFP().JustForceLoop = true;
    StartLevel(false, true);
    EXPECT_FALSE(VP->IsPrepared());
    EXPECT_EQ(fix->frameCount, 0);
    const auto frames = Watch(4.5);
    EXPECT_EQ(fix->frameCount, kClipFrames);
    EXPECT_EQ(fix->loopframeno, kLoopFrame);
    EXPECT_EQ(seeks, 1);
    ASSERT_EQ(Falls(frames).size(), 1u);
    EXPECT_EQ(Falls(frames)[0], std::make_pair(kLoopFrame, std::int64_t{0}));
}

TEST_F(Android41FixTest, TheSeekHandlerIsAttachedOnceAndLeavesWithTheWatchdog) {
    AFP().JustForceLoop = true;
    StartLevel(false);
    const auto listeners = VP->seekCompleted.Count();
    fix->Setup();
    fix->Setup();
    EXPECT_EQ(VP->seekCompleted.Count(), listeners);

    engine::testing::LogCapture log;
    VP->SetFrame(40);
    h.RunFrames(1);
    EXPECT_EQ(log.CountExactly("VideoSeekCompleted force loop;40"), 1);
    EXPECT_TRUE(fix->ignoreframe);
    EXPECT_EQ(fix->lastframeno, 40);

    engine::Destroy(fix->object());
    h.RunFrames(1);
    fix = nullptr;
    EXPECT_EQ(VP->seekCompleted.Count(), listeners - 1);
    VP->SetFrame(10);
    h.RunFrames(1);
    EXPECT_EQ(log.CountExactly("VideoSeekCompleted force loop;10"), 0);
    EXPECT_EQ(seeks, 2);
}

// After any seek the frame numbers are left alone until they are back in the first half:
// a seek near the end (by the game) runs on to the clip's own loop instead of being forced
// back at once.
TEST_F(Android41FixTest, ASeekNearTheEndIsNotForcedBackAtOnce) {
    AFP().JustForceLoop = true;
    StartLevel(true);
    VP->SetFrame(kLoopFrame + 2);
    const auto frames = Watch(0.2);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{97, 98, 99, 0, 1}));
    EXPECT_EQ(seeks, 1);
    EXPECT_FALSE(fix->ignoreframe);  // back in the first half
    // From then on the loop is forced again.
    const auto later = Watch(4.0);
    ASSERT_EQ(Falls(later).size(), 1u);
    EXPECT_EQ(Falls(later)[0], std::make_pair(kLoopFrame, std::int64_t{0}));
    EXPECT_EQ(seeks, 2);
}

}  // namespace
