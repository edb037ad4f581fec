/*
 * Checks the video stutter monitor by feeding it frame numbers on a virtual clock and reading back
 * its counters, its record and the documents it writes. A fake play controller sits on the same
 * object as the behaviour under test, which reads the frame number, loop count and zoom state from
 * it. Helpers turn "this frame stands still for so long" into engine frames, so lengths can be
 * checked to the millisecond. The saving tests call ReturnLog before SaveToDataBase, because
 * ReturnLog puts the running totals into the record. Settings and log keys are class-wide state,
 * so the fixture resets them around each test.
 */
#include "play/video_stutter_behaviour.h"

#include "core/app/app.h"
#include "core/app/rts_manager.h"
#include "core/player/user_data.h"
#include "core/settings/current_settings.h"
#include "engine/core/device.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"
#include "tests/support/recording_db_access.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each engine frame is 10 ms of real time, so a frame number held for n frames has stood
// still for n * 10 ms.
constexpr std::int64_t kStep = 10000;

// The play controller's part: the frame number the test feeds, or one more each frame when
// auto-advancing and not paused.
class FakePlay : public engine::Behaviour, public VideoStutterSource {
  public:
    // The defaults describe a playing level of 1000 frames in its first loop, with no zoom in use;
    // a test changes just the fields it is about.
    bool playing = true;
    int frame = 0;
    int numFrames = 1000;
    int loops = 0;
    bool pinch = false, glass = false;
    bool autoAdvance = false, paused = false;
    int pauses = 0, plays = 0;

    // Moves by itself only when autoAdvance is on, wrapping from the last frame to 0. Otherwise
    // the number stays where the test put it, which is how a freeze is made.
    void Update() override {
        if (autoAdvance && !paused)
            frame = (frame + 1) % numFrames;
    }
    bool IsLevelPlaying() const override { return playing; }
    int CurrentVidFrameNo() const override { return frame; }
    int LevelNumFrames() const override { return numFrames; }
    int VidLoopCount() const override { return loops; }
    bool UsePinchZooom() const override { return pinch; }
    bool useMagnifyingGlass() const override { return glass; }
    // 12.5 and 29.5 are exact in binary floating point, so the saved values can be compared with
    // EXPECT_EQ.
    float GameLogSeconds() const override { return 12.5f; }
    float AvgFrameRate() const override { return 29.5f; }
    std::string MovieQuality() const override { return "HQ"; }
    std::string SceneCode() const override { return "SC1"; }
    std::string LevelCode() const override { return "SC1-L2"; }
    // Pausing holds the number still in Update, so an auto-advancing video freezes until
    // PlayVideo; the two counters let a test match pauses with resumes.
    void PauseVideo() override {
        paused = true;
        ++pauses;
    }
    void PlayVideo() override {
        paused = false;
        ++plays;
    }
};

// Holds the engine harness, the recording database and one controller and monitor pair; the
// helpers below all act on the current pair.
class VideoStutterTest : public ::testing::Test {
  protected:
    // Class-wide state is cleared before any component exists, and the clock step is set before
    // the first frame runs, so all measured times are multiples of 10 ms.
    void SetUp() override {
        App::ResetClassState();
        RTSManager::ResetClassState();
        engine::Device::mutableInfo().model = "Test phone";
        db.Register();
        h.backend().SetStep(kStep);
        h.Register("Play", [](engine::Scene&) {});
        h.LoadScene("Play");
        auto* obj = engine::Object::Create("Game");
        play = obj->AddComponent<FakePlay>();
        vsb = obj->AddComponent<VideoStutterBehaviour>();
    }
    void TearDown() override {
        App::ResetClassState();
        RTSManager::ResetClassState();
        engine::Device::Reset();
    }

    // Returns a reference to the live settings, so an assignment through it changes the limits the
    // monitor works with.
    VSBCSI& S() { return App::CSI->VSB; }

    // One engine frame showing this frame number.
    void Show(int frameNo) {
        // Needs autoAdvance off, or Update would move the number on before the frame is over.
        play->frame = frameNo;
        h.RunFrames(1);
    }
    // Plays frames first..last, one per engine frame.
    void Run(int first, int last) {
        for (int f = first; f <= last; ++f)
            Show(f);
    }
    // Frame f stands still for ms, then f + 1 shows; returns f + 1.
    int Freeze(int f, int ms) {
        // The first Show is the change to f and starts the clock; the ms / 10 repeats are the
        // standstill. With ms = 150 that is 15 repeats, and f + 1 arrives 160 ms after f first
        // showed. ms should be a multiple of 10, as the division drops the rest.
        Show(f);
        for (int i = 0; i < ms / 10; ++i)
            Show(f);
        Show(f + 1);
        return f + 1;
    }
    // n stutters of ms each, starting at frame f.
    int Stutters(int f, int n, int ms) {
        // Freeze has already shown the frame it returns, so the next freeze starts one later and
        // the step between them is an ordinary one. Three stutters from 10 freeze 10, 12 and 14.
        for (int i = 0; i < n; ++i)
            f = Freeze(f, ms) + 1;
        // A frame number not shown yet, so calls can be chained; with n = 0 it is f unchanged.
        return f;
    }

    engine::testing::Harness h;
    RecordingDbAccess db;
    // Plain pointers to components on an engine object; a test may point them at a new pair, and
    // the helpers then drive that one.
    FakePlay* play = nullptr;
    VideoStutterBehaviour* vsb = nullptr;
};

TEST_F(VideoStutterTest, FindsThePlayControllerOnItsObject) {
    h.RunFrames(1);
    EXPECT_EQ(vsb->SCR, play);
}

// stutters and bad are what this one freeze adds to the counts, not running totals.
struct FreezeCase {
    int ms;  // how long one frame number stands still
    int stutters, bad;
};

TEST_F(VideoStutterTest, FreezesCountAsStuttersAndBadStuttersByLength) {
    // The default limits are 100 ms for a stutter and 1000 ms for a bad one, both exclusive: 1000
    // is still ordinary and 1010 is bad. A bad stutter also counts as a stutter.
    const FreezeCase cases[] = {
        {50, 0, 0},  {100, 0, 0},  // exactly the stutter time is not over it
        {110, 1, 0}, {150, 1, 0}, {1000, 1, 0}, {1010, 1, 1}, {1200, 1, 1},
    };
    int f = 10;
    int stutters = 0, bad = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        // Three ordinary frames separate the freezes. The numbers stay consecutive across cases,
        // which is why FrameErrorCount can be expected to be 0 at the end.
        Run(f, f + 2);
        f = Freeze(f + 3, c.ms) + 1;
        stutters += c.stutters;
        bad += c.bad;
        EXPECT_EQ(vsb->StutterCount, stutters);
        EXPECT_EQ(vsb->BadStutterCount, bad);
        EXPECT_FALSE(vsb->InStutter);
        EXPECT_FALSE(vsb->InBadStutter);
    }
    ASSERT_TRUE(vsb->VSGL);
    // The two freezes of up to 100 ms leave no entry, so the entries 0 to 4 are those of 110, 150,
    // 1000, 1010 and 1200 ms.
    const auto& details = vsb->VSGL->Details();
    ASSERT_EQ(details.size(), 5u);
    // The length runs from the last frame change: the whole freeze and the frame that ends it.
    EXPECT_NEAR(details[1].StuttLengthSecs, 0.160, 1e-4);
    // This freeze stood for 1000 ms. Its recorded length also takes in the closing frame, yet it
    // is not big: the flag follows the standstill, not the recorded length.
    EXPECT_FALSE(details[2].BigStutt);
    EXPECT_TRUE(details[3].BigStutt);
    EXPECT_TRUE(details[4].BigStutt);
    EXPECT_NEAR(vsb->VSGL->LongestStutter, 1.210, 1e-4);
    // The end is the frame that broke the freeze: in the 110 ms case frame 23 stands still and 24
    // ends it.
    EXPECT_EQ(details[0].StartFrame, details[0].EndFrame - 1);
    EXPECT_FLOAT_EQ(details[0].GameTimeSecs, 12.5f);
    EXPECT_EQ(vsb->FrameErrorCount, 0);
}

// The error fields are the increases caused by the single step from one frame to the other.
struct JumpCase {
    int from, to;
    int frameErrors, badFrameErrors, restartErrors;
};

TEST_F(VideoStutterTest, FrameJumpsAndLoopRestarts) {
    // Going forward, a step of more than 1 is a frame error and one of more than 3 is also a bad
    // one. Going backward is a loop restart, measured as 1000 + to - from and wrong above 3: 997
    // to 1 gives 4. A restart adds nothing to the other two counts.
    const JumpCase cases[] = {
        {10, 11, 0, 0, 0}, {10, 12, 1, 0, 0}, {10, 13, 1, 0, 0},
        {10, 14, 1, 1, 0}, {10, 15, 1, 1, 0}, {998, 1, 0, 0, 0},  // 1000 + 1 - 998 = 3
        {999, 0, 0, 0, 0}, {997, 1, 0, 0, 1}, {990, 1, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Show(c.from);
        // Read after showing the start frame, because getting there from the previous case is a
        // jump that may itself be counted.
        const int frames = vsb->FrameErrorCount, bad = vsb->BadFrameErrorCount,
                  restarts = vsb->RestartFrameErrorCount;
        Show(c.to);
        EXPECT_EQ(vsb->FrameErrorCount - frames, c.frameErrors);
        EXPECT_EQ(vsb->BadFrameErrorCount - bad, c.badFrameErrors);
        EXPECT_EQ(vsb->RestartFrameErrorCount - restarts, c.restartErrors);
        Show(c.to);  // standing still for a frame is no error either
    }
    EXPECT_EQ(vsb->VidTotalFrameCount, 1000);
}

TEST_F(VideoStutterTest, TheLimitsFollowTheSettings) {
    // Each limit differs from its default, so the freezes and jumps below would give other counts
    // if a setting were ignored.
    S().ShutterTimeMS = 50;
    S().BadShutterTimeMS = 200;
    S().BadFrameCountErrorLimit = 5;
    S().RestartFrameCountErrorLimit = 10;
    Freeze(10, 60);
    EXPECT_EQ(vsb->StutterCount, 1);
    Freeze(20, 210);
    EXPECT_EQ(vsb->BadStutterCount, 1);
    // Now at frame 21: a jump of 5 frames is not over the limit, one of 6 is.
    const int bad = vsb->BadFrameErrorCount;
    // The baseline above is needed because going from frame 11 to 20 between the two freezes was
    // already a jump of 9, over the limit of 5.
    Show(26);
    EXPECT_EQ(vsb->BadFrameErrorCount, bad);
    Show(32);
    EXPECT_EQ(vsb->BadFrameErrorCount, bad + 1);
    // A long forward jump to get near the end; it counts as a bad frame error but not as a
    // restart.
    Show(992);
    Show(2);  // 1000 + 2 - 992 = 10
    EXPECT_EQ(vsb->RestartFrameErrorCount, 0);
    Show(989);
    // 1000 + 0 - 989 = 11, one over the restart limit of 10.
    Show(0);
    EXPECT_EQ(vsb->RestartFrameErrorCount, 1);
}

TEST_F(VideoStutterTest, NothingIsWatchedWhileOffOrNotPlaying) {
    play->playing = false;
    // Three times the stutter limit, so it would be counted if the level were playing.
    Freeze(10, 300);
    EXPECT_FALSE(vsb->Initialised);
    EXPECT_EQ(vsb->ReturnLog(), nullptr);
    // Even with both zoom records given, nothing is written, as no record was ever started.
    vsb->SaveToDataBase(VidStutZoomRecord{}, VidStutZoomRecord{});
    EXPECT_TRUE(db.Writes().empty());

    play->playing = true;
    S().UseVideoStutterBehaviour = false;
    Freeze(20, 300);
    // A jump from 21 to 40 would be a frame error if the monitor were on.
    Show(40);
    EXPECT_FALSE(vsb->Initialised);
    EXPECT_EQ(vsb->StutterCount, 0);
    EXPECT_EQ(vsb->FrameErrorCount, 0);
}

TEST_F(VideoStutterTest, MonitoringStopsAfterTooManyStutters) {
    // The limit is exclusive: two stutters are allowed, and the third is still counted before
    // monitoring stops.
    S().MaxStutterCount = 2;
    int f = Stutters(10, 3, 150);
    EXPECT_EQ(vsb->StutterCount, 3);
    // A fourth freeze: the step stops first, ending nothing since no stutter is open.
    f = Freeze(f, 150);
    // A jump of 5 would normally be a bad frame error; the count staying 0 shows that jumps are no
    // longer watched either.
    Show(f + 5);
    EXPECT_TRUE(vsb->TraceForeFinished);
    EXPECT_EQ(vsb->StutterCount, 3);
    EXPECT_EQ(vsb->FrameErrorCount, 0);
    ASSERT_TRUE(vsb->VSGL);
    EXPECT_EQ(vsb->VSGL->Details().size(), 3u);
}

TEST_F(VideoStutterTest, AStutterInProgressEndsWhenMonitoringStops) {
    // With 0 allowed, the first stutter is already too many. It counts as soon as it opens, so
    // monitoring can stop while the frame is still frozen.
    S().MaxStutterCount = 0;
    Show(10);
    for (int i = 0; i < 11; ++i)
        Show(10);
    ASSERT_TRUE(vsb->InStutter);
    // One more frame at the same number: the step sees the count over the limit and closes the
    // open stutter, with the frame still showing as its end.
    Show(10);
    EXPECT_TRUE(vsb->TraceForeFinished);
    EXPECT_FALSE(vsb->InStutter);
    ASSERT_TRUE(vsb->VSGL);
    ASSERT_EQ(vsb->VSGL->Details().size(), 1u);
    EXPECT_EQ(vsb->VSGL->Details()[0].EndFrame, 10);
}

TEST_F(VideoStutterTest, ResetStartsANewRecordAndTheCountersCarryOn) {
    int f = Stutters(10, 2, 150);
    Show(f);
    // 150 ms at one number without a following change, so a third stutter is open when Reset
    // comes.
    for (int i = 0; i < 15; ++i)
        Show(f);
    ASSERT_TRUE(vsb->InStutter);
    // Kept so that the old record can still be read after Reset and told apart from the new one.
    const auto first = vsb->VSGL;
    vsb->Reset();
    EXPECT_FALSE(vsb->InStutter);
    EXPECT_FALSE(vsb->Initialised);
    // Two finished stutters plus the open one, which Reset closes into the old record before
    // letting go of it.
    EXPECT_EQ(first->Details().size(), 3u);

    Stutters(100, 1, 150);
    EXPECT_TRUE(vsb->Initialised);
    ASSERT_NE(vsb->VSGL, first);
    EXPECT_EQ(vsb->VSGL->Details().size(), 1u);
    EXPECT_EQ(vsb->StutterCount, 4);  // since the scene began
    (void)vsb->ReturnLog();
    // ReturnLog is called for its effect: it copies the counters into the record. The record thus
    // shows 4 stutters in total but holds details of just the one since Reset.
    EXPECT_EQ(vsb->VSGL->StutterCount, 4);
}

TEST_F(VideoStutterTest, ResetAlsoRestartsMonitoringThatHadStopped) {
    S().MaxStutterCount = 0;
    Stutters(10, 1, 150);
    Show(20);
    ASSERT_TRUE(vsb->TraceForeFinished);
    vsb->Reset();
    // The stutter count survives Reset, so with the limit left at 0 monitoring would stop again at
    // once.
    S().MaxStutterCount = 300;
    Run(30, 35);
    EXPECT_FALSE(vsb->TraceForeFinished);
    EXPECT_TRUE(vsb->Initialised);
}

// toGameLog and ownDoc are the two save settings; embedded and saved are whether ReturnLog gives a
// record and whether a document is written.
struct SaveCase {
    const char* name;
    int stutters, bad;  // the bad ones are among the stutters
    bool toGameLog, ownDoc;
    bool embedded, saved;
};

TEST_F(VideoStutterTest, RecordIsEmbeddedAndSavedOnlyOverTheLimits) {
    // By default more than 10 stutters or more than 3 bad ones are needed, and either is enough: 4
    // stutters that are all bad pass. The last two rows show that each setting switches off its
    // own output and leaves the other alone.
    const SaveCase cases[] = {
        {"exactly the limits", 10, 3, true, true, false, false},
        {"one stutter over", 11, 0, true, true, true, true},
        {"one bad stutter over", 4, 4, true, true, true, true},
        {"not into the game log", 11, 0, false, true, false, true},
        {"no own document", 11, 0, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.Clear();
        // Back to default settings, so that no case inherits the switches of the one before.
        S() = VSBCSI{};
        S().SaveVidStutToGameLog = c.toGameLog;
        S().SaveVidStutGameLog = c.ownDoc;
        // A new pair for each case, because the counters run for the life of the behaviour and
        // would add up across cases.
        auto* obj = engine::Object::Create("Game2");
        play = obj->AddComponent<FakePlay>();
        vsb = obj->AddComponent<VideoStutterBehaviour>();
        // The bad stutters come first, at 1100 ms, and the rest follow at 150 ms; either group may
        // be empty.
        int f = Stutters(10, c.bad, 1100);
        Stutters(f, c.stutters - c.bad, 150);
        ASSERT_EQ(vsb->StutterCount, c.stutters);
        ASSERT_EQ(vsb->BadStutterCount, c.bad);

        const auto log = vsb->ReturnLog();
        EXPECT_EQ(log != nullptr, c.embedded);
        // The totals are put into the record even when ReturnLog gives back null.
        EXPECT_EQ(vsb->VSGL->StutterCount, c.stutters);
        vsb->SaveToDataBase(std::nullopt, std::nullopt);
        EXPECT_EQ(db.WritesTo("VidStutGameLog").size(), c.saved ? 1u : 0u);
        engine::Destroy(obj);
        h.RunFrames(1);
    }
}

TEST_F(VideoStutterTest, TheOwnDocumentHoldsBucketsDetailsAndTheGameDetails) {
    App::GameLogKey = "GL7";
    App::LevelLogKey = "LV3";
    App::CurrUserData = std::make_shared<UserData>();
    App::CurrUserData->TotalGamesPlayed = 41;
    App::CurrGameUserData->TotalGamesPlayed = 6;
    App::CSI->VidPlaybackSpeed = 1.5f;
    // Both stutter limits at 0, so the three stutters below are enough for the game log and for
    // the own document.
    S().SaveVidStutDBStuttLim = 0;
    S().SaveVidStutGLStuttLim = 0;

    // Loop 0: two stutters of 0.15 s and 0.25 s; loop 7: a bad one with the glass in use.
    play->loops = 0;
    // Each freeze is 10 ms shorter than the length wanted, since the closing frame adds one step:
    // 140 gives 0.15 s, 240 gives 0.25 s and 1190 gives 1.2 s.
    int f = Freeze(10, 140);
    f = Freeze(f + 1, 240);
    play->loops = 7;
    play->glass = true;
    Freeze(f + 1, 1190);

    ASSERT_TRUE(vsb->ReturnLog());
    // The first record is the magnifying glass, the second the pinch zoom. The second's 5 uses
    // include 2 single-tap ones, which are saved apart, leaving a ZoomUseCount of 3.
    vsb->SaveToDataBase(VidStutZoomRecord{4, 0, 9.5f}, VidStutZoomRecord{5, 2, 3.25f});
    const auto w = db.WritesTo("VidStutGameLog");
    ASSERT_EQ(w.size(), 1u);
    EXPECT_TRUE(w[0].InsertNewDoc);
    EXPECT_TRUE(w[0].PlayerObject);
    EXPECT_TRUE(w[0].MergeDoc);
    EXPECT_EQ(w[0].PathRoot, "");
    EXPECT_EQ(w[0].SrchKey, "");
    EXPECT_EQ(w[0].CollectionIndex, "");

    const auto& o = w[0].Object;
    std::vector<std::string> keys;
    for (auto it = o.begin(); it != o.end(); ++it)
        keys.push_back(it.key());
    // Comparing vectors checks the order of the keys as well as their names, so adding, dropping
    // or moving a field breaks this test.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"StutterCount", "BadStutterCount", "RestartFrameErrorCount",
                                        "FrameErrorCount", "BadFrameErrorCount", "LongestStutter",
                                        "ZoomBadStutterCount", "ZoomStutterCount", "LoopCount",
                                        "ShuttCountLB", "badShuttCountLB", "ShuttTimeLB",
                                        "badShuttTimeLB", "GD", "VidStutDetail"}));
    EXPECT_EQ(o["StutterCount"], 3);
    EXPECT_EQ(o["BadStutterCount"], 1);
    EXPECT_EQ(o["LoopCount"], 7);
    EXPECT_EQ(o["ZoomBadStutterCount"], 1);
    // Unlike StutterCount, this leaves the bad ones out: the one stutter with the glass in use was
    // bad, so it appears only in ZoomBadStutterCount.
    EXPECT_EQ(o["ZoomStutterCount"], 0);
    EXPECT_EQ(o["ShuttCountLB"]["b0"], 2.0);
    EXPECT_NEAR(o["ShuttTimeLB"]["b0"].get<double>(), 0.2, 1e-4);  // mean of 0.15 and 0.25
    // Loop 7 has no bucket of its own and goes into b5, the last one before b10.
    EXPECT_EQ(o["badShuttCountLB"]["b5"], 1.0);
    EXPECT_NEAR(o["badShuttTimeLB"]["b5"].get<double>(), 1.2, 1e-4);
    // Buckets without stutters hold 0, never NaN.
    for (const char* lb : {"ShuttTimeLB", "badShuttTimeLB"})
        for (const char* b : {"b0", "b1", "b2", "b3", "b4", "b5", "b10", "b20"}) {
            // The type is asserted first because the next line converts to double; NaN would pass
            // as a number, so it needs its own check.
            ASSERT_TRUE(o[lb][b].is_number()) << lb << "." << b;
            EXPECT_FALSE(std::isnan(o[lb][b].get<double>())) << lb << "." << b;
        }
    EXPECT_EQ(o["ShuttTimeLB"]["b1"], 0.0);
    EXPECT_EQ(o["badShuttTimeLB"]["b0"], 0.0);

    ASSERT_EQ(o["VidStutDetail"].size(), 3u);
    EXPECT_EQ(o["VidStutDetail"][2]["BigStutt"], true);
    EXPECT_EQ(o["VidStutDetail"][2]["ZoomStart"], true);
    EXPECT_EQ(o["VidStutDetail"][2]["LoopCount"], 7);

    const auto& gd = o["GD"];
    EXPECT_EQ(gd["GameLogKey"], "GL7");
    EXPECT_EQ(gd["LevelLogKey"], "LV3");
    EXPECT_EQ(gd["LogKey"], "GL7LV3");
    EXPECT_EQ(gd["MovieQuality"], "HQ");
    EXPECT_EQ(gd["SceneCode"], "SC1");
    EXPECT_EQ(gd["LevelCode"], "SC1-L2");
    EXPECT_EQ(gd["deviceModel"], "Test phone");
    // The orders count the game now being played: 41 played before makes this the 42nd, and 6
    // makes it the 7th.
    EXPECT_EQ(gd["GameOrder"], 42);
    EXPECT_EQ(gd["ThisGameOrder"], 7);
    EXPECT_EQ(gd["MagUseCount"], 4);
    EXPECT_EQ(gd["MagUseTime"], 9.5);
    EXPECT_EQ(gd["ZoomUseCount"], 3);
    EXPECT_EQ(gd["SngClckMagCount"], 2);
    EXPECT_EQ(gd["ZoomUseTime"], 3.25);
    EXPECT_EQ(gd["VidPlaybackSpeed"], 1.5);
    EXPECT_EQ(gd["PlayTime"], 12.5);
    EXPECT_EQ(gd["AvgFrameRate"], 29.5);
    const std::string res = gd["ScreenRes"];
    // Only the width and height parts, each followed by a backslash, are checked; what comes after
    // them is left open.
    EXPECT_TRUE(res.starts_with(std::to_string(engine::Screen::width()) + "\\" +
                                std::to_string(engine::Screen::height()) + "\\"))
        << res;
}

TEST_F(VideoStutterTest, ZoomFieldsStayZeroWithoutTheirRecords) {
    // Lowering this limit alone is enough to get the document written after a single stutter.
    S().SaveVidStutDBStuttLim = 0;
    Stutters(10, 1, 150);
    (void)vsb->ReturnLog();
    vsb->SaveToDataBase(std::nullopt, std::nullopt);
    const auto w = db.WritesTo("VidStutGameLog");
    ASSERT_EQ(w.size(), 1u);
    const auto& gd = w[0].Object["GD"];
    for (const char* k :
         {"ZoomUseCount", "MagUseCount", "SngClckMagCount", "ZoomUseTime", "MagUseTime"})
        EXPECT_EQ(gd[k], 0) << k;
}

TEST_F(VideoStutterTest, ZoomInUseIsThePinchZoomWhenOnElseTheGlass) {
    struct Case {
        bool pinch, glass, zoom;
    };
    // Either aid alone counts as zoom in use; each case freezes once, so case i matches detail
    // entry i.
    const Case cases[] = {{false, false, false}, {false, true, true}, {true, false, true}};
    int f = 10;
    for (const auto& c : cases) {
        play->pinch = c.pinch;
        play->glass = c.glass;
        f = Freeze(f, 150) + 1;
    }
    const auto& d = vsb->VSGL->Details();
    ASSERT_EQ(d.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(d[i].ZoomStart, cases[i].zoom) << i;
        EXPECT_EQ(d[i].ZoomEnd, cases[i].zoom) << i;
    }
    (void)vsb->ReturnLog();
    EXPECT_EQ(vsb->VSGL->ZoomStutterCount, 2);
}

TEST_F(VideoStutterTest, SelfTestFreezesTheVideoWhileTheLevelPlays) {
    // The video must run by itself here, so that the pauses made by the self-test are what freezes
    // it.
    play->autoAdvance = true;
    vsb->Test();
    h.RunFor(12.0);
    EXPECT_GE(play->pauses, 2);
    // Every freeze outlasts the stutter time, so each one is counted.
    EXPECT_GE(vsb->StutterCount, play->plays);
    // The 12 seconds may end inside a pause. That pause has no resume yet and may or may not have
    // lasted long enough to count, so the stutters lie between the resumes and the pauses.
    EXPECT_LE(vsb->StutterCount, play->pauses);
    EXPECT_LE(play->pauses - play->plays, 1);

    play->playing = false;
    h.RunFor(3.0);  // the pause in progress ends, then the routine sees the level stopped
    const int pauses = play->pauses;
    h.RunFor(6.0);
    EXPECT_EQ(play->pauses, pauses);
    // Equal counts mean the routine did not leave the video paused when it stopped.
    EXPECT_EQ(play->plays, pauses);
}

}  // namespace
