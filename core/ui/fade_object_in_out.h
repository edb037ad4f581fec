#pragma once
// Fades a canvas in or out and switches it on or off at the ends of the fade: panels of the
// menu, the play scene's lights, the video-grid game's controls. A new fade replaces a
// running one from the alpha the canvas has now.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

class FadeObjectInOut : public engine::Behaviour {
  public:
    float fadeDelay = 0;
    float fadeTime = 0.5f;
    bool fadeInOnStart = false;
    bool fadeOutOnStart = false;
    bool FadeOngoing = false;
    // The running fade ends at its next frame.
    bool ForceStop = false;
    engine::Ref<engine::ui::Canvas> FadeObj;
    // A picture whose alpha follows the canvas's (unclamped), optional.
    engine::Ref<engine::ui::Graphic> FadeSprite;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void FadeIn() { FadeIn(fadeTime); }
    void FadeIn(float newFadeTime);
    void FadeOut() { FadeOut(fadeTime); }
    void FadeOut(float newFadeTime);
    void StartNewFadeSequence(float t);
    // t seconds from the present alpha; a negative t fades out.
    void StartFade(float t);
    void SetAlpha(float a);
    float MaxAlpha();
    void StopFade();

  private:
    engine::ui::CanvasGroup* Group();
    engine::Routine StartFades();
    engine::Routine ShowNextFrame();
    void SwitchFadeObj(bool on);

    engine::Ref<engine::ui::CanvasGroup> FadeCG;
    bool fadingOut = false;
    float fadingOutSpeed = 0;
    float alphaValue = 0;
};
