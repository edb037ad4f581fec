#pragma once
// The clip controller over a library video: a position bar that follows the playing frame,
// an overlay bar dragged to seek, and in clip-editor mode a start and an end slider that
// cut the looped stretch, never shorter than the shortest stretch. All sliders run 0 to
// 1000. The handlers are bound to the sliders' change events, which also fire when this
// code moves a slider; each handler notes its time before it drags the other slider along,
// so such a drag seeks nowhere.
#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/ui/slider.h"

#include <chrono>
#include <memory>

class VideoControl;
struct MZVid;

class VideoControlerUI : public engine::Behaviour {
  public:
    engine::Ref<VideoControl> VC;
    engine::Ref<engine::ui::Slider> VidStartPosition;
    engine::Ref<engine::ui::Slider> VidEndPosition;
    engine::Ref<engine::ui::Slider> VidPositionSL;
    engine::Ref<engine::ui::Slider> VidPositionSLOveryLay;
    engine::Object* VidPositionSLOveryLayGO = nullptr;
    engine::Object* VideoControllerUI = nullptr;
    engine::Object* VideoClipControllerUI = nullptr;
    engine::Object* VideoClipControllerButtonRect = nullptr;
    std::shared_ptr<MZVid> CurrentMZV;
    engine::Clock::time_point LastStartSLChg =
        engine::Clock::Now() - std::chrono::hours(24 * 36500);
    engine::Clock::time_point LastEndSLChg = LastStartSLChg;
    engine::Clock::time_point LastPosSLChg = LastStartSLChg;
    float SliderChangSecs = 0.2f;
    bool StartSliderChanged = false;
    bool EndSliderChanged = false;
    bool PosSliderChanged = false;
    bool SliderChanged = false;
    bool ShowClipFramePosition = false;

    // Binds the handlers to the sliders' change events.
    void Start() override;
    void Update() override { SetVidPositionSL(); }

    void SetInitialSliders(std::shared_ptr<MZVid> MV);
    static void SetSlider(engine::ui::Slider* slider, int NewFrame, int FrameCount);
    void SetVidPositionSL();
    int FrameFromVidPositionSL() const;
    void VidPositionSliderChanged();
    void EndVidPositionSliderChanged();
    void VidPositionSLOverlaychanged();
    void SwitchVideoClipController();
    void ShowVideoClipController();
    void HideVideoClipController(bool fast);
    void SetButtonImage();

  private:
    // Position mode over a chosen stretch: the bars measure the stretch, not the video.
    bool PositionInStretch() const;
};
