// The video-site clip player against the local web store: yt-dlp's generic extractor
// resolves a plain video address served on 127.0.0.1, the stream plays through the clip
// contract, and the library video gets the title and id. A link that is not http(s), a
// missing yt-dlp and a link yt-dlp cannot resolve end in clear errors.
#include "core/app/app.h"
#include "core/settings/current_settings.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/image.h"
#include "engine/video/video_site.h"
#include "menu/fifo_caching_pool.h"
#include "menu/icon_image_behaviour.h"
#include "moszel/controller_youtube_player.h"
#include "moszel/mz_vid_list.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class VideoSite : public ::testing::Test {
  protected:
    VideoSite() {
        VidDownLoadManager::Initialise();
        fs::create_directories(root);
        fs::copy_file(fs::path(ZARVO_GENERATED_FIXTURES_DIR) / "clip_320x180_25fps_4s.mp4",
                      root / "lake.mp4");
        store = std::make_unique<engine::testing::LocalWebStore>(root);
        engine::Object* o = engine::Object::Create("CYTP");
        player = o->AddComponent<ControllerYoutubePlayer>();
        engine::Object* icon = engine::Object::Create("Icon");
        icon->AddComponent<engine::ui::Image>();
        player->iconRemoteImageBehaviour = icon->AddComponent<IconImageBehaviour>();
        // The site's still images come from the same local store.
        fs::create_directories(root / "vi" / "lake");
        fs::copy_file(fs::path(ZARVO_GENERATED_FIXTURES_DIR) / "hint_test.png",
                      root / "vi" / "lake" / "0.jpg");
        // The game's road always has the shared icon pool by now (the menu or the scene's
        // own start-up makes it); the thumbnail is cached through it.
        App::_Temp_ImagePool = std::make_shared<FIFOCachingPool>(App::CSI->ImagePoolSize, nullptr);
        App::CSI->MZVideoSite.ThumbnailLink =
            "http://127.0.0.1:" + std::to_string(store->Port()) + "/vi/{id}/0.jpg";
        h.RunFrames(1);
    }
    ~VideoSite() override { engine::VideoSitePlayer::Program = "yt-dlp"; }
    // A library video of the site type for a link.
    std::shared_ptr<MZVid> Video(const std::string& link) {
        auto v = std::make_shared<MZVid>(link, "", "", MZVidType::YouTubeVideo);
        MZVidList::Current().AddVid(v);
        return MZVidList::Current().VidList.front();
    }
    bool Resolved() {
        return h.RunUntilWorkDone([&] { return !player->YTP->Resolving(); }, 60);
    }

    engine::testing::Harness h;
    fs::path root = h.dataDir() / "site";
    std::unique_ptr<engine::testing::LocalWebStore> store;
    ControllerYoutubePlayer* player = nullptr;
    engine::testing::LogCapture log;
};

TEST_F(VideoSite, ALinkResolvesAndPlaysThroughTheClipContract) {
    auto video = Video(store->Url("lake.mp4"));
    player->CurrentYTQ = 1;
    player->Prepare(*video, false, -1, -1, -1);
    ASSERT_TRUE(Resolved());
    ASSERT_EQ(player->YTP->error(), "");
    EXPECT_EQ(player->YTP->StreamUrl(), store->Url("lake.mp4"));
    EXPECT_EQ(player->YTP->VideoId(), "lake");
    ASSERT_TRUE(h.RunUntil([&] { return player->isPrepared(); }, 5));
    EXPECT_TRUE(player->VP->IsPlaying()) << "preparing is also starting";

    player->Play(nullptr);
    EXPECT_EQ(video->Name, player->YTP->VideoTitle());
    EXPECT_FALSE(video->Name.empty());
    EXPECT_EQ(video->YoutubeID(), "lake");
    const auto stored = MZVidList::GetLastVidFileListSettings();
    ASSERT_FALSE(stored->VidList.empty());
    EXPECT_EQ(stored->VidList.front()->prvYoutubeID, "lake") << "the library was saved";

    // The thumbnail into the cache, and the library told.
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return video->HasIcon; }, 30));
    EXPECT_TRUE(VidDownLoadManager::InList(video->IconCode() + ".jpg"));
    EXPECT_EQ(video->IconSnapTime, -1);

    ASSERT_TRUE(h.RunFor(1));
    EXPECT_GT(player->frame(), 10) << "frames run on the engine player";
    EXPECT_EQ(player->frameCount(), 100);
    player->SetFrame(50, false, false, false);  // 2 s at 25 frames a second
    h.RunFrames(2);
    EXPECT_NEAR(static_cast<double>(player->frame()), 50, 2);
    player->Stop();
    EXPECT_FALSE(player->VP->IsPlaying());
}

TEST_F(VideoSite, LinksThatCannotPlayGiveClearErrors) {
    struct Case {
        const char* name;
        std::string link;
        std::string program;
        std::string error;
    };
    const Case cases[] = {
        {"not http", "file:///etc/passwd", "yt-dlp", "not a web address"},
        {"option-like", "--exec=touch x", "yt-dlp", "not a web address"},
        {"no yt-dlp", store->Url("lake.mp4"), "/nonexistent/yt-dlp", "is it installed"},
        {"not found", store->Url("gone.mp4"), "yt-dlp", "could not resolve the link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::VideoSitePlayer::Program = c.program;
        auto video = Video(c.link);
        player->Prepare(*video, false, -1, -1, -1);
        ASSERT_TRUE(Resolved());
        EXPECT_NE(player->YTP->error().find(c.error), std::string::npos) << player->YTP->error();
        if (c.program == "yt-dlp" && c.link.starts_with("http"))
            EXPECT_NE(player->YTP->error().find("404"), std::string::npos)
                << "the program's reason is passed on";
        h.RunFrames(2);
        EXPECT_FALSE(player->isPrepared());
    }
}

}  // namespace
