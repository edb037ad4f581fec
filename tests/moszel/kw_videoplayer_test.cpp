// The clip player's frame rules on the 100-frame fixture clip (320x180, 25 fps): the
// corrected frame number, seeks that never overlap, the loop point with a clip start, the
// cached frame count, and what a repeated Prepare and the settings' speed do.
#include "moszel/kw_videoplayer.h"
#include "core/app/app.h"
#include "core/settings/current_settings.h"
#include "engine/testing/harness.h"
#include "moszel/mz_vid.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string Clip() {
    return (std::filesystem::path(ZARVO_GENERATED_FIXTURES_DIR) / "clip_320x180_25fps_4s.mp4")
        .string();
}

class ClipPlayer : public ::testing::Test {
  protected:
    ClipPlayer() {
        engine::Object* o = engine::Object::Create("CVP1");
        player = o->AddComponent<ControllerUnityVideoPlayer>();
        h.RunFrames(1);
    }
    // Prepared and paused on frame 0.
    void Prepared() {
        player->Prepare(Clip(), false, -1, -1, -1);
        ASSERT_TRUE(h.RunUntil([&] { return player->isPrepared(); }, 5));
    }
    // Runs frames until no seek runs (each seek completes on the tick after it is asked).
    void SeeksDone() {
        ASSERT_TRUE(h.RunUntil([&] { return !player->isSeeking; }, 2));
    }

    engine::testing::Harness h;
    ControllerUnityVideoPlayer* player = nullptr;
};

TEST_F(ClipPlayer, CorrectedFrameNumbers) {
    Prepared();
    struct Case {
        int engineFrame;
        float correction;
        std::int64_t expected;
    };
    const Case cases[] = {{0, 1, 0},   {1, 1, 0},      {2, 1, 1},    {3, 1, 2},
                          {50, 1, 49}, {50, 0.5f, 24}, {3, 0.5f, 0}, {99, 1.02f, 99}};
    for (const Case& c : cases) {
        player->VP->SetFrame(c.engineFrame);
        h.RunFrames(1);
        ASSERT_EQ(player->frame(), c.engineFrame);
        player->WebGlFrameRateCorrection = c.correction;
        EXPECT_EQ(player->FrameCalc(), c.expected) << c.engineFrame << " x " << c.correction;
    }
}

TEST_F(ClipPlayer, SeeksBelowOneGoToFrameOne) {
    Prepared();
    for (int asked : {0, -5, 1}) {
        player->VP->SetFrame(40);
        h.RunFrames(1);
        player->SetFrame(asked, false, false, false);
        EXPECT_EQ(player->LastRequestFrameNo, 1);
        EXPECT_EQ(player->LastRequestCurrFrameNo, 40);
        SeeksDone();
        EXPECT_EQ(player->frame(), 1) << asked;
    }
}

TEST_F(ClipPlayer, ASeekDuringASeekIsDroppedOrHeldBack) {
    Prepared();
    // Without Reseek the second request is dropped.
    player->SetFrame(30, false, true, false);
    player->SetFrame(70, false, false, false);
    EXPECT_EQ(player->ReseekFrame, -1);
    SeeksDone();
    EXPECT_EQ(player->frame(), 30);

    // With Reseek the last one wins and the first request's play happens after it.
    player->SetFrame(20, true, false, false);
    player->SetFrame(60, false, false, true);
    player->SetFrame(80, false, false, true);
    EXPECT_EQ(player->ReseekFrame, 80);
    h.RunFrames(1);  // the first seek ends and the held one starts
    EXPECT_EQ(player->frame(), 20);
    EXPECT_TRUE(player->isSeeking);
    EXPECT_FALSE(player->isPlaying()) << "play waits for the second seek";
    SeeksDone();
    EXPECT_EQ(player->frame(), 80);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(player->PlayAfterSeek);

    // Both flags: the pause clears them, so the player only pauses.
    player->SetFrame(10, true, true, false);
    SeeksDone();
    EXPECT_TRUE(player->isPaused());
}

TEST_F(ClipPlayer, APauseDuringASeekEndsIt) {
    Prepared();
    player->SetFrame(50, true, false, false);
    player->Pause();
    EXPECT_FALSE(player->isSeeking);
    EXPECT_FALSE(player->PlayAfterSeek);
    h.RunFrames(2);
    EXPECT_EQ(player->frame(), 50) << "the engine still lands on the frame";
    EXPECT_FALSE(player->isPlaying()) << "but the completed seek starts nothing";
}

TEST_F(ClipPlayer, TheLoopPointSeeksToTheClipStartThenCallsTheAction) {
    struct Case {
        int start;
        std::int64_t frameAfter;  // at most this frame soon after the loop
    };
    for (const Case c : {Case{-1, 5}, Case{0, 5}, Case{60, 65}}) {
        Prepared();
        player->VP->SetLooping(true);
        player->SetStartFrame(c.start);
        std::vector<bool> calls;
        player->Play([&](bool looping) { calls.push_back(looping); });
        ASSERT_TRUE(h.RunUntil([&] { return !calls.empty(); }, 10)) << c.start;
        EXPECT_EQ(calls, std::vector<bool>{true});
        SeeksDone();
        EXPECT_LE(player->frame(), c.frameAfter) << c.start;
        if (c.start > 0)
            EXPECT_GE(player->frame(), c.start);
        player->Stop();
        player->VP->SetUrl("");  // the next case prepares afresh
    }
}

TEST_F(ClipPlayer, FrameCountIsReadOncePerPreparedVideo) {
    Prepared();
    EXPECT_EQ(player->prvframeCount, -1);
    EXPECT_EQ(player->frameCount(), 100);
    player->prvframeCount = 42;  // the cached value is what is answered
    EXPECT_EQ(player->frameCount(), 42);
    player->Play(nullptr);
    EXPECT_EQ(player->prvframeCount, 100) << "Play stores the count again";
}

TEST_F(ClipPlayer, PreparingTheSameAddressOnlyPlaysAgain) {
    Prepared();
    player->Play(nullptr);
    h.RunFor(1);
    player->Stop();
    h.RunFrames(1);
    ASSERT_FALSE(player->isPlaying());
    player->Prepare(Clip(), true, -1, -1, -1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(player->UseAudio());
    EXPECT_TRUE(player->isPrepared()) << "not prepared again";
    EXPECT_FALSE(player->VP->IsPreparing());
}

TEST_F(ClipPlayer, AClipVideoSetsItsEndPointsBeforePreparing) {
    MZVid video(Clip(), "clip", "", MZVidType::Normal);
    video.StartFrame = 12;
    video.EndFrame = 40;
    player->Prepare(video, false, -1, -1, -1);
    EXPECT_EQ(player->StartFrame(), 12);
    EXPECT_EQ(player->EndFrame(), 40);
    EXPECT_EQ(player->url(), Clip());
    ASSERT_TRUE(h.RunUntil([&] { return player->isPrepared(); }, 5));
    EXPECT_EQ(player->CurrentVideoResolution().x, 320);
    EXPECT_EQ(player->CurrentVideoResolution().y, 180);
}

TEST_F(ClipPlayer, OnlyASettingsSpeedAboveZeroUpToOneIsTaken) {
    const std::pair<float, double> cases[] = {{0.5f, 0.5}, {1, 1}, {0, 2}, {-1, 2}, {1.5f, 2}};
    for (auto [setting, expected] : cases) {
        player->VP->SetUrl("");
        player->VP->SetPlaybackSpeed(2);
        App::CSI->VidPlaybackSpeed = setting;
        player->Prepare(Clip(), false, -1, -1, -1);
        EXPECT_DOUBLE_EQ(player->playbackSpeed(), expected) << setting;
    }
}

}  // namespace
