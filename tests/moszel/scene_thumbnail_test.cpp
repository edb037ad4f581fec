// layers: also data app (the scene runs on the content loader and services app/ installs)
// The scene's own thumbnail taker: a device video played for the first time gets its icon
// file 2 s after it starts, taken from the capture panel over the scene, and the players are
// back as they were. The transition's iris lies over the whole scene: only its open hole
// lets the picture through.
#include "data/content/vid_down_load_manager.h"
#include "engine/gfx/image_decode.h"
#include "moszel/kw_videoplayer.h"
#include "moszel/video_control.h"
#include "tests/moszel/moszel_menu_env.h"

namespace moszel_test {
namespace {

using SceneThumbnail = MoszelMenuEnv;

TEST_F(SceneThumbnail, ADeviceVideoPlayedForTheFirstTimeGetsItsIcon) {
    Enter();
    auto video = VideoControl::CurrentMZV;
    ASSERT_TRUE(video);
    ASSERT_TRUE(h.RunUntil([&] { return video->HasIcon; }, 3));
    EXPECT_NEAR(video->IconSnapTime, 2.0, 0.3);
    const std::string file = VidDownLoadManager::GetFullName(video->IconCode() + ".jpg");
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return std::filesystem::exists(file); }));
    auto icon = engine::DecodeImageFile(file);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), 320);
    EXPECT_EQ(icon->height(), 180);
    long lit = 0;
    for (std::size_t i = 0; i < icon->pixels().size(); i += 4)
        lit += icon->pixels()[i] + icon->pixels()[i + 1] + icon->pixels()[i + 2] > 60;
    EXPECT_GT(lit, 320 * 180 / 2) << "the video's picture, not the empty screen";
    KWVideoplayer* player = menu->VC->CurrentVC();
    EXPECT_EQ(player->VP->TargetTexture(), nullptr);
    EXPECT_FALSE(engine::ui::testing::Find("ThumbnailPanel"));
}

}  // namespace
}  // namespace moszel_test
