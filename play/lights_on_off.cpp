/*
 * Switches the display's lights and starts the matching fades; turning them on goes through the
 * method that can also bring the canvases back alone.
 */
#include "play/lights_on_off.h"

#include "core/app/app.h"
#include "core/settings/current_settings.h"
#include "engine/core/object.h"
#include "play/game_display.h"
#include "play/scr.h"

void LightsOnOff::SwitchLights(bool On) {
    // Without scr::GD the scene is searched; if that finds no display either, the canvases still
    // fade.
    GameDisplay* display = scr::GD ? scr::GD.get() : engine::FindFirst<GameDisplay>();
    if (display)
        display->ShowLights(On);
    if (On) {
        SetCanvasesccxxxxccc();
        return;
    }
    const float t = FadeSecs();
    if (LightsOffCanvas)
        LightsOffCanvas->FadeIn(t);
    if (LightsOnCanvas)
        LightsOnCanvas->FadeOut(t);
}

float LightsOnOff::FadeSecs() {
    return App::CSI && App::CSI->FastFade ? 0.1f : 0.5f;
}

void LightsOnOff::SetCanvasesccxxxxccc() {
    const float t = FadeSecs();
    if (ControlsCanvas)
        ControlsCanvas->FadeIn(t);
    if (LightsOffCanvas)
        LightsOffCanvas->FadeOut(t);
    if (LightsOnCanvas)
        LightsOnCanvas->FadeIn(t);
}
