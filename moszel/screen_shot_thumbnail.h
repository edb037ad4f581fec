#pragma once
// Takes a library video's icon from the screen: the video's picture is shown in a small
// panel, the panel's rectangle is read back once the frame is drawn, and the picture goes
// into the download cache as the video's icon file (PNG bytes under the ".jpg" name; the
// icon loaders decode either). Each capture keeps its own player from start to end, so
// captures that overlap never restore a player they did not set up.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/gfx/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/video/video_player.h"

#include <memory>

struct MZVid;
class VideoControl;

class ScreenShotThumbnail : public engine::Behaviour {
  public:
    engine::Ref<VideoControl> VC;
    // Shows the video while the picture is taken.
    engine::Ref<engine::ui::Image> ThumbnailImage;
    // The screen area copied.
    engine::Ref<engine::ui::RectTransform> ThumbnailRT;
    // The video's picture during the capture.
    std::shared_ptr<engine::Texture> VideoTexture = std::make_shared<engine::Texture>();
    engine::Object* Panel = nullptr;
    float CaptureDelayTime = 2;
    // The player of the capture asked for last; none once it has ended.
    std::shared_ptr<engine::VideoPlayer> LastVP;
    engine::VideoAspectRatio LastVideoAspectRatio = engine::VideoAspectRatio::FitInside;

    // The icon of `MV` from `VP`'s picture, after CaptureDelayTime when `Delay`.
    void CreateVideoThumbnail(std::shared_ptr<engine::VideoPlayer> VP, std::shared_ptr<MZVid> MV,
                              bool Delay);
    // A new icon of the library video playing, from the current clip player, now.
    void CreateNewThumbnail();
    // The player draws into VideoTexture, stretched, and the panel shows it.
    void Setup(engine::VideoPlayer& VP);
    // The player back to its own picture and fit; the panel away.
    void Reset(engine::VideoPlayer& VP);

  private:
    engine::Routine Capture(std::shared_ptr<engine::VideoPlayer> vp, std::shared_ptr<MZVid> video,
                            bool delay);
};
