// The clip playback control on the 100-frame fixture clip (320x180, 25 fps) with its three
// players: a stretch looped by one engine player and by two taking turns, a clip list moving
// on with two players, and the change to and from the video-site player stopping the player
// that was current. The third player is a plain engine player standing in for the site's.
#include "moszel/video_control.h"
#include "core/app/app.h"
#include "core/settings/current_settings.h"
#include "engine/testing/harness.h"
#include "engine/ui/builders.h"
#include "moszel/kw_videoplayer.h"
#include "moszel/mz_vid.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::string Clip(const char* name = "clip_320x180_25fps_4s.mp4") {
    return (std::filesystem::path(ZARVO_GENERATED_FIXTURES_DIR) / name).string();
}

class ClipControl : public ::testing::Test {
  protected:
    // The players are put on the object and handed to the control before the first frame runs, so
    // the control starts with all three slots filled.
    ClipControl() {
        engine::Object* o = engine::Object::Create("VideoControl");
        for (auto* slot : {&p1, &p2, &site}) {
            *slot = o->AddComponent<ControllerUnityVideoPlayer>();
            (*slot)->VP->SetLooping(true);
        }
        vc = o->AddComponent<VideoControl>();
        vc->CVP1 = p1;
        vc->CVP2 = p2;
        vc->CYTP = site;
        h.RunFrames(1);
    }
    // A start or end of -1 stands for the video's own start or end, so Video(-1, -1) is the whole
    // clip. The type decides which player Prepare makes current.
    std::shared_ptr<MZVid> Video(int start, int end, MZVidType type = MZVidType::Normal) {
        auto v = std::make_shared<MZVid>(Clip(), "clip", "", type);
        v->StartFrame = start;
        v->EndFrame = end;
        v->HasIcon = true;
        return v;
    }
    // An ASSERT returns only from the function it stands in. If no player is prepared in time,
    // Play is skipped and the failure is recorded, but the calling test goes on with its next
    // line.
    void PrepareAndPlay(std::shared_ptr<MZVid> v) {
        vc->Prepare(v, false, -1, -1, -1, true);
        ASSERT_TRUE(h.RunUntil([&] { return vc->CurrentVC()->isPrepared(); }, 5));
        vc->Play();
    }

    engine::testing::Harness h;
    ControllerUnityVideoPlayer *p1 = nullptr, *p2 = nullptr, *site = nullptr;
    VideoControl* vc = nullptr;
};

TEST_F(ClipControl, OnePlayerLoopsTheStretch) {
    PrepareAndPlay(Video(20, 50));
    // The clip has 100 frames, so 1000 lies above every real frame number and the first sample
    // replaces it.
    int lowest = 1000, highest = 0;
    for (int i = 0; i < 200; ++i) {
        h.RunFrames(1);
        // A sample taken while a seek is under way is left out; only settled playback counts
        // towards the range.
        if (!p1->isSeeking && p1->isPlaying()) {
            lowest = std::min<int>(lowest, static_cast<int>(p1->frame()));
            highest = std::max<int>(highest, static_cast<int>(p1->frame()));
        }
    }
    // Both bounds leave five frames of slack, 0.2 s at 25 fps: 20 - 5 = 15 here and 50 + 5 = 55
    // below.
    EXPECT_GE(lowest, 15) << "never runs on from the clip start";
    EXPECT_LE(highest, 55) << "sought back at the stretch's end";
    EXPECT_EQ(vc->CurrentVC(), p1);
}

TEST_F(ClipControl, TwoPlayersTakeTurnsAndTheOtherWaitsAtTheStart) {
    vc->UseVideoPlayerCount = 2;
    PrepareAndPlay(Video(20, 50));
    ASSERT_TRUE(h.RunUntil([&] { return vc->CurrentVC() == p2; }, 5)) << "the turn passes";
    // The player that gave up its turn is sent back to frame 20, so its frame is read only once
    // that seek has ended.
    ASSERT_TRUE(h.RunUntil([&] { return !p1->isSeeking; }, 2));
    EXPECT_TRUE(p1->isPaused());
    EXPECT_NEAR(static_cast<double>(p1->frame()), 20, 2) << "waiting at the stretch's start";
    EXPECT_TRUE(p2->isPlaying());
    ASSERT_TRUE(h.RunUntil([&] { return vc->CurrentVC() == p1; }, 5)) << "and comes back";
    EXPECT_TRUE(p1->isPlaying());
}

TEST_F(ClipControl, AClipListMovesOnWithTwoPlayers) {
    vc->UseVideoPlayerCount = 2;
    auto list = std::make_shared<MZVidClipList>();
    // The list holds videos by value, so the shared video is copied out of its pointer.
    MZVid a = *Video(10, 30);
    MZVid b(Clip("clip_1280x720_30fps_5s.mp4"), "b", "", MZVidType::Normal);
    b.StartFrame = 40;
    b.EndFrame = 70;
    b.HasIcon = true;
    list->VidClipList = {a, b};
    vc->Prepare(list, false, -1, -1, -1);
    ASSERT_TRUE(h.RunUntil([&] { return vc->CurrentVC()->isPrepared(); }, 5));
    vc->Play();
    ASSERT_TRUE(h.RunUntil([&] { return vc->CurrentMZVCLIndex == 1; }, 5));
    // The index alone does not show that the second clip is running, so the current player's
    // address and playing state are awaited as well.
    ASSERT_TRUE(h.RunUntil(
        [&] { return vc->CurrentVC()->url() == b.FullFilePath && vc->CurrentVC()->isPlaying(); },
        5));
    // These are b's values, neither a's 10 and 30 nor the -1 arguments given to Prepare.
    EXPECT_EQ(vc->StartFrame, 40) << "the clip keeps its own stretch";
    EXPECT_EQ(vc->EndFrame, 70);
    ASSERT_TRUE(h.RunUntil([&] { return vc->CurrentMZVCLIndex == 0; }, 5)) << "and comes round";
}

TEST_F(ClipControl, ChangingToAndFromTheSitePlayerStopsTheCurrentOne) {
    vc->UseVideoPlayerCount = 2;
    PrepareAndPlay(Video(20, 50));
    // Waiting for the second player's turn makes the change stop p2, not just the player that
    // started.
    ASSERT_TRUE(h.RunUntil([&] { return vc->CurrentVC() == p2; }, 5));
    ASSERT_TRUE(p2->isPlaying());

    PrepareAndPlay(Video(-1, -1, MZVidType::YouTubeVideo));
    EXPECT_EQ(vc->CurrentVC(), site);
    h.RunFrames(2);
    EXPECT_FALSE(p1->isPlaying());
    EXPECT_FALSE(p2->isPlaying()) << "no clip plays on behind the site's video";
    EXPECT_TRUE(site->isPlaying());

    // This overload takes a bare path. No frame runs before the checks, so the return to p1 and
    // the stopping and disabling of the site player must happen inside Prepare itself.
    vc->Prepare(Clip(), false, -1, -1, -1);
    EXPECT_EQ(vc->CurrentVC(), p1);
    EXPECT_FALSE(site->isPlaying());
    EXPECT_FALSE(site->enabled());
}

// The developer grid view: each entry with a player, an image and a texture shows the
// player's picture in its texture; an entry missing its image is left alone; off, every
// player draws its own picture again.
TEST_F(ClipControl, TheGridViewShowsEachWhollySetEntryInItsTexture) {
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas("GridViewCanvas", 3);
    canvas->object()->SetActive(false);
    vc->GridCanvas = canvas;
    // Only entry 0 is complete. Entry 1 has a player and a texture but no image, and the last two
    // have no player, which the switch has to tolerate.
    vc->VideoPlayerList = {p1->VP, p2->VP, nullptr, nullptr};
    vc->RawImageList[0] = engine::ui::CreateImage("GridViewImage1", canvas->object());
    for (auto& texture : vc->RenderTextureList)
        texture = std::make_shared<engine::Texture>();
    PrepareAndPlay(Video(-1, -1));

    vc->SwitchGridView();
    EXPECT_TRUE(vc->ShowGridView);
    EXPECT_TRUE(canvas->object()->activeSelf());
    EXPECT_EQ(p1->VP->TargetTexture(), vc->RenderTextureList[0]);
    EXPECT_EQ(vc->RawImageList[0]->texture, vc->RenderTextureList[0]);
    EXPECT_EQ(p2->VP->TargetTexture(), nullptr) << "no image to show it on";
    // The version is noted after the switch, so a later rise can only come from pictures written
    // while the grid is shown.
    const auto shown = vc->RenderTextureList[0]->version();
    h.RunFrames(3);
    // The texture was created without a size and takes the clip's width once frames arrive.
    EXPECT_EQ(vc->RenderTextureList[0]->width(), 320);
    EXPECT_GT(vc->RenderTextureList[0]->version(), shown) << "the playing picture goes there";

    vc->SwitchGridView();
    EXPECT_FALSE(vc->ShowGridView);
    EXPECT_FALSE(canvas->object()->activeSelf());
    // A null target means that the player draws its own picture again.
    EXPECT_EQ(p1->VP->TargetTexture(), nullptr);
}

}  // namespace
