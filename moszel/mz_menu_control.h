#pragma once
// The video-grid scene's own menu, as far as the scene controller uses it: the menu panel
// shown when a video plays, the solved message and its pulse, and the way out of the scene.
// The options, saved games and camera choices are not built here.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"

class MZMenuControl : public engine::Behaviour {
  public:
    engine::Object* MenuPanel = nullptr;
    // The clip controller, shown with a library video only.
    engine::Object* VideoControlerUI = nullptr;
    engine::Ref<engine::ui::Label> welldonetext;

    // Activates the menu panel; the clip controller too when asked.
    void ShowMainMenu(bool ShowVideoControls);
    // Shows (with the settings' well-done text) or hides the solved message.
    void ShowWellDone(bool enable);
    // Pulses the solved message: x and y scale 0.7 + 0.3 sin(2 pi t).
    void WellDoneAnimate();
    // Leaves the scene: the spot-the-difference geometry is put back first.
    void MainMenuFromMoszel();
    // The camera game has no live camera source here: logged only.
    void SwitchToCameraDefault();
};
