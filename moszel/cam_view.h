#pragma once
// The camera source of the video-grid game: the backend's cameras (engine/video/camera.h;
// on this desktop the V4L2 devices) shown on the camera surface, one at a time. With no
// camera, or one that cannot be shown, the surface says so. FillScreen stretches the
// picture over the screen, as a filling video does; otherwise it keeps its shape.
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/video/camera.h"

#include <memory>
#include <string>
#include <vector>

class CamView : public engine::Behaviour {
  public:
    // The surface the picture shows on, its image, the object fitting the picture's aspect
    // and the image's rectangle.
    engine::Object* plane = nullptr;
    engine::Ref<engine::ui::Image> _rawImage;
    engine::Object* ARF = nullptr;
    engine::Ref<engine::ui::RectTransform> rawImageRT;
    // On the surface: why no picture shows.
    engine::Ref<engine::ui::Label> MessageText;
    // The desktop asks no permission: set when a camera is played (one that may not be
    // opened says so then).
    static inline bool GotPermission = engine::ClassWide(GotPermission, false);
    static inline bool IsPlaying = engine::ClassWide(IsPlaying, false);
    static inline bool FillScreen = engine::ClassWide(FillScreen, true);
    static inline int CurrentID = engine::ClassWide(CurrentID, 0);
    bool IsInit = false;

    static constexpr const char* kNoCamera = "No camera found on this device";

    int WebCamCount() const { return static_cast<int>(DeviceList().size()); }
    std::vector<std::string> DeviceList() const;
    // Shows camera `id` (the first when there is no such camera).
    void Play(int id);
    void Stop();
    // The picture's size; (0, 0) before the first picture.
    engine::Vec2 Resolution() const;
    const std::shared_ptr<engine::Texture>& Texture() const { return feed_.CurrentTexture(); }
    const engine::CameraFeed& feed() const { return feed_; }

    void Update() override;
    void OnDestroy() override;

  private:
    void Say(const std::string& text);
    engine::CameraFeed feed_;
};
