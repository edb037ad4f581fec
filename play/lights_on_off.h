#pragma once
// The lights switch of the play screen: turns the play display's lights on or off, and
// fades the screen's canvases (the controls and the lights-on look in, the lights-off look
// out; the other way round for the lights-off look) quickly with the fast-fade setting.
#include "core/ui/fade_object_in_out.h"
#include "engine/core/behaviour.h"
#include "engine/ui/canvas.h"

class LightsOnOff : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Canvas> BaseCanvas;
    engine::Ref<FadeObjectInOut> ControlsCanvas, LightsOffCanvas, LightsOnCanvas;

    // The display's lights; the lights-on look also brings its canvases back, the lights-off
    // look fades its own canvas in and the lights-on one out.
    void SwitchLights(bool On);
    void SetCanvasesccxxxxccc();

  private:
    static float FadeSecs();
};
