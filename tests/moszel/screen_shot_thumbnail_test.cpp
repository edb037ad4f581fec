// The icon of a device video taken from the screen, on the 100-frame fixture clip (320x180,
// 25 fps) and a capture panel of the clip's size: 2 s after a new video starts playing its
// picture is read from the panel's rectangle and cached as the icon; a player that is not
// playing gives nothing; captures that overlap each keep their own player and restore only
// what they set up.
#include "moszel/screen_shot_thumbnail.h"

#include "core/app/app.h"
#include "core/settings/current_settings.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/gfx/image_decode.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "engine/ui/builders.h"
#include "menu/fifo_caching_pool.h"
#include "moszel/kw_videoplayer.h"
#include "moszel/mz_vid.h"
#include "moszel/mz_vid_list.h"
#include "moszel/video_control.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using engine::VideoAspectRatio;

class ScreenThumbnail : public ::testing::Test {
  protected:
    ScreenThumbnail() {
        VidDownLoadManager::Initialise();
        App::_Temp_ImagePool = std::make_shared<FIFOCachingPool>(App::CSI->ImagePoolSize, nullptr);
        engine::Object* o = engine::Object::Create("VideoControl");
        p1 = o->AddComponent<ControllerUnityVideoPlayer>();
        p2 = o->AddComponent<ControllerUnityVideoPlayer>();
        for (auto* p : {p1, p2}) {
            p->VP->SetLooping(true);
            p->SetFillScreen(true);
        }
        vc = o->AddComponent<VideoControl>();
        vc->CVP1 = p1;
        vc->CVP2 = p2;
        sst = o->AddComponent<ScreenShotThumbnail>();
        vc->SST = sst;
        sst->VC = vc;
        engine::ui::Canvas* canvas = engine::ui::CreateCanvas("ThumbnailCanvas", 10);
        sst->Panel = engine::ui::CreateElement("ThumbnailPanel", canvas->object())->object();
        engine::ui::RectOf(sst->Panel)->Stretch();
        engine::ui::Image* image = engine::ui::CreateImage("ThumbnailImage", sst->Panel);
        engine::ui::RectOf(image->object())->Place({0, 0}, {320, 180}, {40, 30});
        sst->ThumbnailImage = image;
        sst->ThumbnailRT = engine::ui::RectOf(image->object());
        sst->Panel->SetActive(false);
        h.RunFrames(1);
    }
    std::shared_ptr<MZVid> Video(const char* name) {
        auto v = std::make_shared<MZVid>(
            (fs::path(ZARVO_GENERATED_FIXTURES_DIR) / "clip_320x180_25fps_4s.mp4").string(), name,
            "", MZVidType::Normal);
        MZVidList::Current().AddVid(v);
        return v;
    }
    void Start(KWVideoplayer* p, const std::shared_ptr<MZVid>& v) {
        p->Prepare(*v, false, -1, -1, -1);
        ASSERT_TRUE(h.RunUntil([&] { return p->isPrepared(); }, 5));
        p->Play(nullptr);
    }
    // The icon file once written, decoded; null when there is none.
    std::shared_ptr<engine::Texture> Icon(const MZVid& v) {
        const std::string file = VidDownLoadManager::GetFullName(v.IconCode() + ".jpg");
        EXPECT_TRUE(h.RunUntilWorkDone([&] { return fs::exists(file); })) << file;
        return engine::DecodeImageFile(file);
    }
    static void ExpectRestored(const KWVideoplayer& p) {
        EXPECT_EQ(p.VP->TargetTexture(), nullptr);
        EXPECT_EQ(p.VP->aspectRatio(), VideoAspectRatio::FitOutside);
    }

    engine::testing::Harness h;
    ControllerUnityVideoPlayer *p1 = nullptr, *p2 = nullptr;
    VideoControl* vc = nullptr;
    ScreenShotThumbnail* sst = nullptr;
};

TEST_F(ScreenThumbnail, ANewDeviceVideoGetsItsIconTwoSecondsAfterItStarts) {
    auto video = Video("lake");
    vc->Prepare(video, false, -1, -1, -1, true);
    ASSERT_TRUE(h.RunUntil([&] { return p1->isPrepared(); }, 5));
    vc->Play();
    EXPECT_EQ(sst->LastVP, p1->VP);
    h.RunFor(1.9);
    EXPECT_FALSE(video->HasIcon) << "not before the delay";
    ASSERT_TRUE(h.RunUntil([&] { return video->HasIcon; }, 1));
    EXPECT_NEAR(video->IconSnapTime, 2.0, 0.1) << "the playback time of the picture";
    EXPECT_TRUE(VidDownLoadManager::InList(video->IconCode() + ".jpg"));
    auto icon = Icon(*video);
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->width(), 320);
    ASSERT_EQ(icon->height(), 180);
    // The panel is the clip's size, so the icon is exactly the picture it showed.
    std::vector<std::uint8_t> expected = sst->VideoTexture->pixels();
    EXPECT_EQ(icon->pixels(), expected);
    EXPECT_NE(expected, std::vector<std::uint8_t>(expected.size(), 0));
    ExpectRestored(*p1);
    EXPECT_FALSE(sst->Panel->activeSelf());
    EXPECT_EQ(sst->LastVP, nullptr);
    EXPECT_NE(engine::Prefs::GetString(MZVidList::kSettingKey).find("\"HasIcon\":true"),
              std::string::npos)
        << "the library is stored";
}

TEST_F(ScreenThumbnail, OnlyANewNormalVideoIsCapturedAndOnlyWhilePlaying) {
    struct Case {
        const char* name;
        MZVidType type;
        bool hasIcon;
    };
    for (const Case& c : {Case{"site video", MZVidType::YouTubeVideo, false},
                          Case{"has an icon", MZVidType::Normal, true}}) {
        SCOPED_TRACE(c.name);
        auto video = Video(c.name);
        video->VidType = static_cast<int>(c.type);
        video->HasIcon = c.hasIcon;
        vc->Prepare(video, false, -1, -1, -1, true);
        ASSERT_TRUE(h.RunUntil([&] { return vc->CurrentVC()->isPrepared(); }, 5));
        vc->Play();
        EXPECT_EQ(sst->LastVP, nullptr) << "no capture asked for";
        h.RunFor(2.5);
        EXPECT_FALSE(VidDownLoadManager::InList(video->IconCode() + ".jpg"));
    }

    auto paused = Video("paused");
    Start(p1, paused);
    p1->Pause();
    sst->CreateVideoThumbnail(p1->VP, paused, false);
    h.RunFrames(2);
    EXPECT_FALSE(paused->HasIcon);
    EXPECT_FALSE(VidDownLoadManager::InList(paused->IconCode() + ".jpg"));
    ExpectRestored(*p1);
    EXPECT_EQ(sst->LastVP, nullptr);
}

// A delayed capture of one player, then one of another player that is not playing: the
// first still captures its own player (not the one asked for last), and the second leaves
// its player as it was.
TEST_F(ScreenThumbnail, OverlappingCapturesKeepTheirOwnPlayer) {
    auto first = Video("first");
    auto second = Video("second");
    Start(p1, first);
    sst->CreateVideoThumbnail(p1->VP, first, true);
    h.RunFor(0.5);
    p2->Prepare(*second, false, -1, -1, -1);
    ASSERT_TRUE(h.RunUntil([&] { return p2->isPrepared(); }, 5));
    p2->SetFillScreen(false);
    sst->CreateVideoThumbnail(p2->VP, second, true);
    EXPECT_EQ(sst->LastVP, p2->VP);
    ASSERT_TRUE(h.RunUntil([&] { return first->HasIcon; }, 2));
    EXPECT_TRUE(Icon(*first));
    ExpectRestored(*p1);
    EXPECT_EQ(sst->LastVP, p2->VP) << "the later request is still waiting";
    h.RunFor(1);
    EXPECT_FALSE(second->HasIcon);
    EXPECT_EQ(p2->VP->aspectRatio(), VideoAspectRatio::FitInside) << "never set up, never reset";
    EXPECT_EQ(p2->VP->TargetTexture(), nullptr);
    EXPECT_EQ(sst->LastVP, nullptr);
}

// Two captures of the same player in one frame: both icons are stored and the player ends
// with its own fit, not the stretch the first capture gave it.
TEST_F(ScreenThumbnail, TwoCapturesOfOnePlayerInOneFrameRestoreItOnce) {
    auto a = Video("a");
    auto b = Video("b");
    Start(p1, a);
    h.RunFor(0.2);
    sst->CreateVideoThumbnail(p1->VP, a, false);
    sst->CreateVideoThumbnail(p1->VP, b, false);
    h.RunFrames(2);
    EXPECT_TRUE(a->HasIcon);
    EXPECT_TRUE(b->HasIcon);
    EXPECT_TRUE(Icon(*a));
    EXPECT_TRUE(Icon(*b));
    ExpectRestored(*p1);
    EXPECT_FALSE(sst->Panel->activeSelf());
}

TEST_F(ScreenThumbnail, TheButtonTakesTheLibraryVideoPlayingNow) {
    auto video = Video("now");
    video->HasIcon = true;  // an icon the player wants replaced
    vc->Prepare(video, false, -1, -1, -1, true);
    ASSERT_TRUE(h.RunUntil([&] { return p1->isPrepared(); }, 5));
    vc->Play();
    h.RunFor(1);
    video->HasIcon = false;
    sst->CreateNewThumbnail();
    h.RunFrames(1);
    EXPECT_TRUE(video->HasIcon);
    EXPECT_NEAR(video->IconSnapTime, 1.0, 0.1);
    EXPECT_TRUE(Icon(*video));
}

}  // namespace
