#pragma once
// The camera source of the video-grid game. This machine offers no live camera: it reports
// no camera, and playing or stopping one does nothing, so a camera game shows the in-scene
// menu over an empty camera surface and the camera choices stay hidden.
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <string>
#include <vector>

class CamView : public engine::Behaviour {
  public:
    // The surface the picture would show on, its image, the object fitting the picture's
    // aspect and the image's rectangle.
    engine::Object* plane = nullptr;
    engine::Ref<engine::ui::Image> _rawImage;
    engine::Object* ARF = nullptr;
    engine::Ref<engine::ui::RectTransform> rawImageRT;
    static inline bool GotPermission = engine::ClassWide(GotPermission, false);
    static inline bool IsPlaying = engine::ClassWide(IsPlaying, false);
    static inline bool FillScreen = engine::ClassWide(FillScreen, true);
    static inline int CurrentID = engine::ClassWide(CurrentID, 0);
    bool IsInit = false;

    int WebCamCount() const { return static_cast<int>(DeviceList().size()); }
    std::vector<std::string> DeviceList() const { return {}; }
    // No camera to play: logged once per call so a camera game's empty surface is explained.
    void Play(int id);
    void Stop() {}
};
