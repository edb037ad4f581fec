/*
 * Turns the picture of a playing video into its library icon. Both public entry points note the
 * player in LastVP and start Capture, which checks that the player is running, calls Setup,
 * requests the screen area, waits for the end of the frame, stores the PNG and calls Reset.
 * VideoTexture, Panel and LastVideoAspectRatio are shared by overlapping captures, so Capture
 * keeps its own setUp flag and its own copy of the fit to restore.
 */
#include "moszel/screen_shot_thumbnail.h"

#include "core/app/app.h"
#include "core/ui/image_pool.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/log.h"
#include "engine/gfx/image_decode.h"
#include "engine/gfx/screen_read.h"
#include "moszel/kw_videoplayer.h"
#include "moszel/mz_vid.h"
#include "moszel/mz_vid_list.h"
#include "moszel/video_control.h"

#include <cmath>

namespace {

// The icon is a plain picture: the screen's alpha means nothing in it.
void MakeOpaque(engine::Texture& picture) {
    auto& px = picture.MutablePixels();
    // Four bytes per pixel with alpha last: i runs over 3, 7, 11 and so on.
    for (std::size_t i = 3; i < px.size(); i += 4)
        px[i] = 255;
}

}  // namespace

void ScreenShotThumbnail::CreateVideoThumbnail(std::shared_ptr<engine::VideoPlayer> VP,
                                               std::shared_ptr<MZVid> MV, bool Delay) {
    // Copied before the move in the call below, which leaves VP empty.
    LastVP = VP;
    StartRoutine(Capture(std::move(VP), std::move(MV), Delay));
}

void ScreenShotThumbnail::CreateNewThumbnail() {
    VideoControl* control = VC.get();
    KWVideoplayer* player = control ? control->CurrentVC() : nullptr;
    LastVP = player ? player->VP : nullptr;
    StartRoutine(Capture(LastVP, VideoControl::CurrentMZV, false));
}

void ScreenShotThumbnail::Setup(engine::VideoPlayer& VP) {
    if (Panel)
        Panel->SetActive(true);
    if (engine::ui::Image* image = ThumbnailImage.get())
        image->texture = VideoTexture;
    // The fit must be saved before Stretch replaces it. A second Setup without a Reset between
    // would save Stretch as the fit to go back to.
    LastVideoAspectRatio = VP.aspectRatio();
    VP.SetAspectRatio(engine::VideoAspectRatio::Stretch);
    VP.SetTargetTexture(VideoTexture);
}

void ScreenShotThumbnail::Reset(engine::VideoPlayer& VP) {
    if (engine::ui::Image* image = ThumbnailImage.get())
        image->texture = nullptr;
    VP.SetAspectRatio(LastVideoAspectRatio);
    VP.SetTargetTexture(nullptr);
    if (Panel)
        Panel->SetActive(false);
}

engine::Routine ScreenShotThumbnail::Capture(std::shared_ptr<engine::VideoPlayer> vp,
                                             std::shared_ptr<MZVid> video, bool delay) {
    // The player is tested only after this wait, so a video paused or stopped meanwhile gets no
    // icon.
    if (delay)
        co_await engine::Seconds(CaptureDelayTime);
    // Another capture of the same player in this frame has set it up already: it restores
    // the player, this one only reads.
    bool setUp = false;
    engine::VideoAspectRatio restore = LastVideoAspectRatio;
    if (vp && vp->IsPlaying() && !vp->IsPaused() && video) {
        setUp = vp->TargetTexture() != VideoTexture;
        if (setUp) {
            Setup(*vp);
            // A local copy, since a capture of another player may overwrite the member during the
            // wait below.
            restore = LastVideoAspectRatio;
        }
        engine::ui::RectTransform* area = ThumbnailRT.get();
        const engine::ui::Rect rect = area ? area->screenRect() : engine::ui::Rect{};
        const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
        auto read =
            engine::ScreenReads::Request(static_cast<int>(rect.x), static_cast<int>(rect.y), w, h);
        co_await engine::EndOfFrame();
        std::string why = read->error;
        std::vector<std::uint8_t> png;
        if (read->picture) {
            MakeOpaque(*read->picture);
            png = engine::EncodePng(*read->picture, &why);
        } else if (why.empty()) {
            why = "the screen is not drawn";
        }
        const std::string code = video->IconCode();
        if (png.empty()) {
            engine::Log::Warning("no thumbnail for {}: {}", code, why);
        } else {
            if (App::_Temp_ImagePool)
                App::_Temp_ImagePool->Remove(code);
            VidDownLoadManager::AddVideo(std::move(png), code + ".jpg", 0, true, true);
            // Both fields are set before Save, so the stored library has them together.
            video->IconSnapTime = static_cast<float>(vp->Time());
            video->HasIcon = true;
            MZVidList::Current().Save();
            engine::Log::Info("thumbnail {} at {:.2f} s", code, video->IconSnapTime);
        }
    }
    // Reached after a failed read or encoding too, so the player does not stay on VideoTexture.
    if (vp && setUp) {
        LastVideoAspectRatio = restore;
        Reset(*vp);
    }
    // A later request may have put another player here; that one is left alone.
    if (LastVP == vp)
        LastVP = nullptr;
}
