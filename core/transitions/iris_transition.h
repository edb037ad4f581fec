#pragma once
// The iris that covers scene changes: a full-screen mask with a round opening that shrinks
// to close over the old scene and grows to open on the new one. It survives scene loads, so
// a transition can close in one scene and open in the next; while it is closed the logo
// circles may show over it as the waiting animation. One live instance (`instance`); a
// later copy removes itself.
#include "core/services/delegates.h"
#include "core/transitions/ui_e_status.h"
#include "engine/core/behaviour.h"
#include "engine/ui/ease.h"
#include "engine/ui/tween.h"

class IrisTransition : public engine::Behaviour {
  public:
    static inline engine::Ref<IrisTransition> instance;

    // The mask whose uniform scale opens (IrisOuterScale) and closes (IrisInnerScale) it.
    engine::Object* Iris = nullptr;
    float IrisOuterScale = 1;
    float IrisInnerScale = 0;
    engine::ui::Ease OpenIrisEase = engine::ui::Ease::InBounce;
    engine::ui::Ease CloseIrisEase = engine::ui::Ease::OutBounce;
    float IristransitionDuration = 0.4f;
    // Waits of the play display when a level closes.
    float RingtransitionDuration = 0.4f;
    float CloseRingInitPauseDuration = 0.4f;
    UIEStatus CurrStatus = UIEStatus::Open;
    // The scene camera last handed over; the iris's canvas draws over it.
    engine::Object* WorldCamera = nullptr;

    // Becomes the instance and survives scene loads, or removes a second copy.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Closes the iris, optionally shows the logo circles (at once when CirclesDelay is
    // negative, else CirclesDelay seconds after the iris has closed), then calls back.
    // Already closed or closing: the circles at once when asked, and the callback at once.
    void CloseIrisTransition(bool ShowCirles, float CirclesDelay,
                             VidStartEventHandler CompletionEvent = {});
    // Opens the iris and calls back (while CurrStatus is still Opening); already open or
    // opening: the callback at once.
    void OpenRingsTransition(VidStartEventHandler CompletionEvent = {});
    void SetCamera(engine::Object* MainCamera) { WorldCamera = MainCamera; }
    // The iris active and fully open.
    void SetupInitRing();

  private:
    // A transition still running when the next starts ends at once (with its callback).
    void EndRunningTween();

    engine::ui::Tween tween_;
    bool duplicate_ = false;
};
