/*
 * Scales the mask between its outer and inner size, with CurrStatus deciding whether a request
 * starts a tween or is answered at once. Each direction packs its ending into a `done` closure,
 * which the tween runs on completion, or the method itself when there is no mask, so a waiting
 * caller still gets its callback.
 */
#include "core/transitions/iris_transition.h"

#include "core/transitions/logo_circles.h"
#include "engine/ui/tween_targets.h"

#include <utility>

namespace {

void ShowCirclesNow(float delay) {
    if (auto* circles = LogoCircles::instance.get())
        circles->ShowCircles(delay);
}

}  // namespace

void IrisTransition::Awake() {
    if (instance && instance.get() != this) {
        duplicate_ = true;
        engine::Destroy(object());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(object());
}

void IrisTransition::Start() {
    if (!duplicate_)
        SetupInitRing();
}

void IrisTransition::OnDestroy() {
    tween_.Kill();
    // A removed duplicate also comes through here and must not clear the reference to the live
    // iris.
    if (instance.get() == this)
        instance.reset();
}

void IrisTransition::SetupInitRing() {
    if (!Iris)
        return;
    Iris->SetActive(true);
    Iris->transform.localScale = {IrisOuterScale, IrisOuterScale, 1};
}

void IrisTransition::EndRunningTween() {
    if (tween_.valid() && !tween_.Finished())
        tween_.Kill(true);
    tween_ = {};
}

void IrisTransition::CloseIrisTransition(bool ShowCirles, float CirclesDelay,
                                         VidStartEventHandler CompletionEvent) {
    if (CurrStatus == UIEStatus::Closed || CurrStatus == UIEStatus::Closing) {
        if (ShowCirles)
            ShowCirclesNow(0);
        if (CompletionEvent)
            CompletionEvent();
        return;
    }
    // This must come before the new status is set, because completing the old tween runs its
    // `done`. Closing during an opening first sets Open, then Closing; the other way round the
    // status would read Open while the iris closes.
    EndRunningTween();
    CurrStatus = UIEStatus::Closing;
    // Opening leaves the mask inactive, so it is switched on again and the close starts from the
    // outer scale.
    SetupInitRing();
    // The flag is cleared before the closure copies it, so the circles are not asked for twice. A
    // delay of -1 shows them as the close begins; 0.5 shows them half a second after it ends.
    if (ShowCirles && CirclesDelay < 0) {
        ShowCirclesNow(0);
        ShowCirles = false;
    }
    engine::Ref<IrisTransition> self(this);
    auto done = [self, ShowCirles, CirclesDelay, cb = std::move(CompletionEvent)] {
        auto* iris = self.get();
        if (!iris)
            return;
        if (ShowCirles)
            ShowCirclesNow(CirclesDelay);
        // Set before the callback, which may itself start the opening; setting it afterwards would
        // overwrite Opening with Closed.
        iris->CurrStatus = UIEStatus::Closed;
        if (cb)
            cb();
    };
    if (!Iris) {
        done();
        return;
    }
    tween_ = engine::ui::tween::Scale(Iris, engine::Vec3{IrisInnerScale, IrisInnerScale, 1},
                                      IristransitionDuration)
                 .SetEase(CloseIrisEase)
                 .OnComplete(std::move(done));
}

void IrisTransition::OpenRingsTransition(VidStartEventHandler CompletionEvent) {
    if (CurrStatus == UIEStatus::Open || CurrStatus == UIEStatus::Opening) {
        if (CompletionEvent)
            CompletionEvent();
        return;
    }
    EndRunningTween();
    CurrStatus = UIEStatus::Opening;
    engine::Ref<IrisTransition> self(this);
    auto done = [self, cb = std::move(CompletionEvent)] {
        auto* iris = self.get();
        if (!iris)
            return;
        if (iris->Iris)
            iris->Iris->SetActive(false);
        if (cb)
            cb();
        iris->CurrStatus = UIEStatus::Open;
    };
    if (!Iris) {
        done();
        return;
    }
    Iris->SetActive(true);
    Iris->transform.localScale = {IrisInnerScale, IrisInnerScale, 1};
    tween_ = engine::ui::tween::Scale(Iris, engine::Vec3{IrisOuterScale, IrisOuterScale, 1},
                                      IristransitionDuration)
                 .SetEase(OpenIrisEase)
                 .OnComplete(std::move(done));
}
