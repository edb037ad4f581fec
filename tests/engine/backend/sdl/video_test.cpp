// A playing clip drawn through an image whose texture is the player's picture: the window's
// pixels are the decoder's frame, and they follow the clip as it plays.
#include "engine/video/video_player.h"
#include "sdl_fixture.h"

#include <cstdlib>

namespace {

using namespace engine;

class SdlVideo : public sdltest::SdlTest {
  protected:
    SdlVideo() : SdlTest(sdltest::WindowOptions{320, 180}) {}

    // The largest difference of any channel between the window and the texture.
    static int MaxDiff(const Texture& shot, const Texture& frame) {
        EXPECT_EQ(shot.width(), frame.width());
        EXPECT_EQ(shot.height(), frame.height());
        int worst = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(shot.Pixel(x, y)[c] - frame.Pixel(x, y)[c]));
        return worst;
    }

    bool RunUntilFrame(VideoPlayer& p, std::int64_t n) {
        for (int i = 0; i < 400 && p.Frame() < n; ++i)
            Frames(1);
        return p.Frame() >= n;
    }
};

TEST_F(SdlVideo, WindowShowsTheDecodedFrame) {
    VideoPlayer player;
    EXPECT_TRUE(player.DecodeFrames()) << "the window turns decoding on";
    player.SetUrl(sdltest::Fixture("clip_320x180_25fps_4s.mp4"));
    player.Play();
    auto* screen = ui::CreateImage("Video", Canvas(), {1, 1, 1, 1});
    ui::RectOf(screen->object())->Stretch();
    screen->texture = player.CurrentTexture();

    ASSERT_TRUE(RunUntilFrame(player, 10)) << player.ErrorText();
    auto first = Capture();
    const std::int64_t firstFrame = player.Frame();
    ASSERT_EQ(player.CurrentTexture()->width(), 320);
    const auto firstPicture = *player.CurrentTexture();
    EXPECT_LE(MaxDiff(*first, firstPicture), 1) << "frame " << firstFrame;

    ASSERT_TRUE(RunUntilFrame(player, firstFrame + 20));
    auto later = Capture();
    EXPECT_LE(MaxDiff(*later, *player.CurrentTexture()), 1) << "frame " << player.Frame();
    EXPECT_GT(MaxDiff(*later, firstPicture), 40) << "the picture moved on";
}

// The window draws a frame kept as the decoder gave it (I420, converted by the renderer) as
// the player's own RGBA conversion of the same frame shows it.
TEST_F(SdlVideo, YuvFrameDrawnMatchesItsRgbaConversion) {
    EXPECT_FALSE(VideoPlayer::DefaultYuvFrames()) << "a fixed step keeps RGBA frames";
    VideoPlayer yuv, rgba;
    yuv.SetYuvFrames(true);
    for (VideoPlayer* p : {&yuv, &rgba}) {
        p->SetUrl(sdltest::Fixture("clip_320x180_25fps_4s.mp4"));
        p->Prepare();
    }
    auto* screen = ui::CreateImage("Video", Canvas(), {1, 1, 1, 1});
    ui::RectOf(screen->object())->Stretch();
    screen->texture = yuv.CurrentTexture();
    Frames(1);
    ASSERT_TRUE(yuv.IsPrepared() && rgba.IsPrepared()) << yuv.ErrorText() << rgba.ErrorText();
    for (std::int64_t n : {0, 37, 81}) {
        SCOPED_TRACE(n);
        yuv.SetFrame(n);
        rgba.SetFrame(n);
        Frames(1);
        ASSERT_EQ(yuv.CurrentTexture()->format(), Texture::Format::I420);
        ASSERT_EQ(rgba.CurrentTexture()->format(), Texture::Format::Rgba);
        const auto shot = Capture();
        const Texture& want = *rgba.CurrentTexture();
        ASSERT_EQ(shot->width(), want.width());
        ASSERT_EQ(shot->height(), want.height());
        // Both convert with the same matrix; they differ only in rounding and in how the
        // half-size colour planes are spread over the pixels, which shows at colour edges.
        long total = 0;
        int far = 0;
        for (int y = 0; y < want.height(); ++y) {
            for (int x = 0; x < want.width(); ++x) {
                int worst = 0;
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(shot->Pixel(x, y)[c] - want.Pixel(x, y)[c]));
                total += worst;
                far += worst > 24;
            }
        }
        const double pixels = double(want.width()) * want.height();
        EXPECT_LE(double(total) / pixels, 3.0);
        EXPECT_LE(far / pixels, 0.02);
    }
}

}  // namespace
