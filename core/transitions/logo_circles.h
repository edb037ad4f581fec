#pragma once
// The animated logo circles: the program's waiting animation, shown over the closed iris
// while a sign-in connects or a level loads. They survive scene loads; the first instance is
// `instance` and later copies stay inert.
//
// CircleUIEStatus reads: Open = hidden, Opening = being shown (also while a delayed show
// waits), Closed = shown, Closing = being hidden. A hide that comes while a delayed show
// still waits cancels that show.
#include "core/transitions/ui_e_status.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/ui/view.h"

class LogoCircles : public engine::Behaviour {
  public:
    static inline engine::Ref<LogoCircles> instance;

    engine::Ref<engine::ui::UIView> ConnectCirlceUIE;
    UIEStatus CircleUIEStatus = UIEStatus::Open;

    // Becomes the instance (kept across loads) and follows the element's finished events.
    void Awake() override;
    void OnDestroy() override;

    // Shows the circles after Delay seconds (at once when Delay is not above 0); nothing when
    // they are shown or being shown; a hide in progress is finished at once first.
    void ShowCircles(float Delay);
    // Hides the circles; nothing when they are hidden or being hidden; a show in progress
    // (or waiting) is completed at once first.
    void HideCicles();
    void SetCamera(engine::Object* /*MainCamera*/) {}

    // A delayed show is waiting for its time.
    bool ShowPending() const { return !pendingShow_.done(); }

  private:
    engine::Routine DelayedShow(float Delay);
    void Listen();
    void StopListening();

    engine::RoutineHandle pendingShow_;
    engine::EventToken shownToken_ = 0, hiddenToken_ = 0;
};
