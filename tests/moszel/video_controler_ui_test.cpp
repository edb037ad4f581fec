// The clip controller's sliders over the 100-frame fixture clip with a shortest stretch of
// 10 frames: a start too near the end is put back, a start that passes the end drags the
// end along without a seek, an end below the shortest stretch is put back, the ends of the
// sliders mean the video's own ends, and the position bar measures the stretch.
#include "moszel/video_controler_ui.h"
#include "core/app/app.h"
#include "core/settings/current_settings.h"
#include "engine/testing/harness.h"
#include "engine/ui/builders.h"
#include "moszel/kw_videoplayer.h"
#include "moszel/mz_vid.h"
#include "moszel/video_control.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class ClipController : public ::testing::Test {
  protected:
    ClipController() {
        App::CSI->MoszelMinFrameLoop = 10;
        engine::Object* o = engine::Object::Create("VideoControl");
        player = o->AddComponent<ControllerUnityVideoPlayer>();
        vc = o->AddComponent<VideoControl>();
        vc->CVP1 = player;
        engine::ui::Canvas* canvas = engine::ui::CreateCanvas("Canvas", 0);
        ui = o->AddComponent<VideoControlerUI>();
        ui->VC = vc;
        ui->VidStartPosition = engine::ui::CreateSlider("Start", canvas->object(), 0, 1000);
        ui->VidEndPosition = engine::ui::CreateSlider("End", canvas->object(), 0, 1000);
        ui->VidPositionSL = engine::ui::CreateSlider("Pos", canvas->object(), 0, 1000);
        ui->VidPositionSLOveryLay = engine::ui::CreateSlider("Over", canvas->object(), 0, 1000);
        video = std::make_shared<MZVid>(
            (std::filesystem::path(ZARVO_GENERATED_FIXTURES_DIR) / "clip_320x180_25fps_4s.mp4")
                .string(),
            "clip", "", MZVidType::Normal);
        h.RunFrames(1);
    }
    // The video prepared with a stretch, the sliders set for it.
    void Ready(int start, int end) {
        video->StartFrame = start;
        video->EndFrame = end;
        vc->Prepare(video, false, -1, -1, -1, true);
        ASSERT_TRUE(h.RunUntil([&] { return player->isPrepared(); }, 5));
        ASSERT_EQ(vc->FrameCount(), 100);
        ui->SetInitialSliders(video);
        ui->ShowClipFramePosition = false;  // clip-editor mode
        h.RunFor(1);                        // past the sliders' hold
    }
    float Start() const { return ui->VidStartPosition->value(); }
    float End() const { return ui->VidEndPosition->value(); }

    engine::testing::Harness h;
    ControllerUnityVideoPlayer* player = nullptr;
    VideoControl* vc = nullptr;
    VideoControlerUI* ui = nullptr;
    std::shared_ptr<MZVid> video;
};

TEST_F(ClipController, TheSlidersAreSetFromTheVideo) {
    Ready(20, 40);
    EXPECT_EQ(Start(), 200);
    EXPECT_EQ(End(), 400);
    EXPECT_FALSE(ui->SliderChanged);
    // The first move of the player counts at once.
    ui->VidStartPosition->SetValue(100);
    EXPECT_EQ(vc->StartFrame, 10);
    EXPECT_TRUE(ui->SliderChanged);
}

TEST_F(ClipController, AStartTooNearTheEndIsPutBack) {
    Ready(-1, -1);
    ui->VidStartPosition->SetValue(950);
    EXPECT_EQ(Start(), 900);
    EXPECT_EQ(vc->StartFrame, 90);
    EXPECT_EQ(vc->EndFrame, -1) << "the video's end";
}

TEST_F(ClipController, AStartPastTheEndDragsTheEndAlongWithoutASeek) {
    Ready(10, 30);
    const int asked = player->LastRequestFrameNo;
    ui->VidStartPosition->SetValue(250);
    EXPECT_EQ(vc->StartFrame, 25);
    EXPECT_EQ(vc->EndFrame, 35);
    EXPECT_EQ(End(), 350);
    EXPECT_EQ(player->LastRequestFrameNo, asked) << "no seek";
    EXPECT_EQ(video->StartFrame, 25) << "the video follows";
}

TEST_F(ClipController, AnEndBelowTheShortestStretchIsPutBack) {
    Ready(20, 60);
    ui->VidEndPosition->SetValue(50);
    EXPECT_EQ(End(), 100);
    EXPECT_EQ(vc->EndFrame, 10);
    EXPECT_EQ(vc->StartFrame, -1) << "the video's start";
}

TEST_F(ClipController, TheSlidersEndsMeanTheVideosEnds) {
    Ready(20, 60);
    ui->VidStartPosition->SetValue(0);
    ui->VidEndPosition->SetValue(1000);
    EXPECT_EQ(vc->StartFrame, -1);
    EXPECT_EQ(vc->EndFrame, -1);
}

TEST_F(ClipController, ThePositionBarMeasuresTheStretch) {
    Ready(20, 40);
    ui->ShowClipFramePosition = true;
    player->VP->Pause();
    player->VP->SetFrame(30);
    h.RunFrames(2);
    ASSERT_EQ(vc->CurrentFrame(), 30);
    ui->SetVidPositionSL();
    EXPECT_EQ(ui->VidPositionSL->value(), 500);
    ui->VidPositionSLOveryLay->SetValue(250);
    EXPECT_EQ(player->LastRequestFrameNo, 25) << "the overlay seeks within the stretch";
}

}  // namespace
