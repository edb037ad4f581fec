/*
 * Runs the circles' view through CircleUIEStatus: requests set the two moving states, and the
 * view's finished events set the two resting ones. ShowCircles and HideCicles rely on the instant
 * calls raising those events before they return, since both test the status again straight
 * afterwards.
 */
#include "core/transitions/logo_circles.h"

#include "engine/core/log.h"

void LogoCircles::Awake() {
    if (instance && instance.get() != this)
        return;  // a second copy stays inert
    instance = this;
    engine::DontDestroyOnLoad(object());
    Listen();
}

void LogoCircles::OnDestroy() {
    StopListening();
    if (instance.get() == this)
        instance.reset();
}

void LogoCircles::Listen() {
    // Dropping earlier handlers first keeps a repeated call from subscribing twice.
    StopListening();
    auto* view = ConnectCirlceUIE.get();
    if (!view)
        return;
    engine::Ref<LogoCircles> self(this);
    shownToken_ = view->onShowFinished.Add([self] {
        if (auto* c = self.get())
            c->CircleUIEStatus = UIEStatus::Closed;
    });
    hiddenToken_ = view->onHideFinished.Add([self] {
        if (auto* c = self.get())
            c->CircleUIEStatus = UIEStatus::Open;
    });
}

void LogoCircles::StopListening() {
    if (auto* view = ConnectCirlceUIE.get()) {
        view->onShowFinished.Remove(shownToken_);
        view->onHideFinished.Remove(hiddenToken_);
    }
    shownToken_ = hiddenToken_ = 0;
}

void LogoCircles::ShowCircles(float Delay) {
    engine::Log::Info("ShowCirclesDelay Start {}", Delay);
    auto* view = ConnectCirlceUIE.get();
    if (!view)
        return;
    // This has to precede the test below: once the hide is finished the status is Open, and the
    // new show goes ahead.
    if (CircleUIEStatus == UIEStatus::Closing)
        view->InstantHide();  // its finished event sets Open
    if (CircleUIEStatus == UIEStatus::Closed || CircleUIEStatus == UIEStatus::Opening)
        return;
    CircleUIEStatus = UIEStatus::Opening;
    object()->SetActive(true);
    // The handle is kept so that HideCicles can cancel a show still waiting out its delay.
    pendingShow_ = StartRoutine(DelayedShow(Delay));
}

engine::Routine LogoCircles::DelayedShow(float Delay) {
    if (Delay > 0)
        co_await engine::Seconds(Delay);
    // The view is looked up again because it may have gone during the wait.
    if (auto* view = ConnectCirlceUIE.get()) {
        view->object()->SetActive(true);
        engine::Log::Info("ShowCirclesDelay XX");
        if (view->isVisible())
            CircleUIEStatus = UIEStatus::Closed;  // nothing to play
        else
            view->Show();
    }
}

void LogoCircles::HideCicles() {
    auto* view = ConnectCirlceUIE.get();
    if (!view)
        return;
    // A hide during Opening passes through every state in this one call: the show is completed,
    // the status becomes Closed, the test below lets it through, and Closing begins.
    if (CircleUIEStatus == UIEStatus::Opening) {
        // The show waiting for its delay must not play after this hide.
        StopRoutine(pendingShow_);
        pendingShow_ = {};
        view->InstantShow();  // its finished event sets Closed
    }
    if (CircleUIEStatus != UIEStatus::Closed)
        return;
    CircleUIEStatus = UIEStatus::Closing;
    view->Hide();
}
