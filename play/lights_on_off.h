#pragma once
// The lights switch of the play screen: turns the play display's lights on or off, and
// fades the screen's canvases (the controls and the lights-on look in, the lights-off look
// out) quickly with the fast-fade setting.
#include "core/ui/fade_object_in_out.h"
#include "engine/core/behaviour.h"
#include "engine/ui/canvas.h"

class LightsOnOff : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Canvas> BaseCanvas;
    engine::Ref<FadeObjectInOut> ControlsCanvas, LightsOffCanvas, LightsOnCanvas;

    void SwitchLights(bool On);
    void SetCanvasesccxxxxccc();
};
