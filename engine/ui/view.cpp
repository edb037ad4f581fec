/*
 * Moves a view between its shown and hidden looks. The public calls all go through Play, which
 * works out a start and an end Look and either applies the end at once or runs a 0 to 1 tween that
 * blends the two; Finish completes both ways. state_ records the direction and tween_ holds the
 * running animation. State is set before an event is raised, so a listener may call Show or Hide
 * from inside it.
 */
#include "engine/ui/view.h"

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/tweens.h"

#include <exception>

namespace engine::ui {
namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

// Exceptions stop here so that a failing listener does not break off Play or Finish halfway.
void Raise(const Event<>& e, const Object* o) {
    try {
        e.Raise();
    } catch (const std::exception& ex) {
        Log::Error("view '{}' listener failed: {}", o ? o->name() : "", ex.what());
    }
}

}  // namespace

// Reads the live transform, so a call in mid-animation would record the moving values. Without an
// object captured_ stays false and the next Play tries again.
void UIView::CaptureShownState() {
    if (!object())
        return;
    captured_ = true;
    shownPosition_ = object()->transform.localPosition;
    shownScale_ = object()->transform.localScale;
}

UIView::Look UIView::Current() const {
    Look l;
    auto* g = object()->GetComponent<CanvasGroup>();
    // Without a group the element counts as fully opaque.
    l.alpha = g ? g->alpha : 1;
    l.scale = object()->transform.localScale;
    l.position = object()->transform.localPosition;
    return l;
}

UIView::Look UIView::Shown() const {
    return {1, shownScale_, shownPosition_};
}

// Starts from the shown look and replaces only the parts that are switched on. Shown at (100, 50,
// 0) with a slide offset of (0, -200), the hidden position is (100, -150, 0).
UIView::Look UIView::HiddenOf(const ViewAnimation& a) const {
    Look l = Shown();
    if (a.fade)
        l.alpha = a.hiddenAlpha;
    if (a.scale)
        l.scale = a.hiddenScale;
    if (a.slide)
        l.position = shownPosition_ + Vec3{a.slideOffset.x, a.slideOffset.y, 0};
    return l;
}

// Writes only the parts the animation uses, leaving the others to whoever sets them. The group is
// added the first time a fade needs it.
void UIView::Apply(const Look& look, const ViewAnimation& a) {
    Object* o = object();
    if (a.fade) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g)
            g = o->AddComponent<CanvasGroup>();
        g->alpha = look.alpha;
    }
    if (a.scale)
        o->transform.localScale = look.scale;
    if (a.slide)
        o->transform.localPosition = look.position;
}

void UIView::Show() {
    Play(true, false);
}

void UIView::Hide() {
    Play(false, false);
}

void UIView::InstantShow() {
    Play(true, true);
}

void UIView::InstantHide() {
    Play(false, true);
}

void UIView::Play(bool show, bool instant) {
    if (!object() || destroyed())
        return;
    // Shown and HiddenOf both build on the captured values, so this comes before either.
    if (!captured_)
        CaptureShownState();
    const ViewAnimation& a = show ? showAnimation : hideAnimation;
    // Instant calls pass these checks even when the view is already there, so they apply the look
    // and raise the finished event again.
    if (!instant) {
        if (show && (state_ == ViewState::Visible || state_ == ViewState::Showing))
            return;
        if (!show && (state_ == ViewState::Hidden || state_ == ViewState::Hiding))
            return;
    }
    // The old tween goes first; otherwise it would keep writing its own look and later call Finish
    // for the old direction.
    tween_.Kill();
    tween_ = {};
    if (show)
        object()->SetActive(true);
    // With no part to animate the delay and duration are skipped too, and the started event is not
    // raised.
    if (instant || !a.animates()) {
        Apply(show ? Shown() : HiddenOf(a), a);
        Finish(show);
        return;
    }
    // From the hidden state when the view was hidden, else from where it is now.
    const Look from = show && state_ == ViewState::Hidden ? HiddenOf(a) : Current();
    const Look to = show ? Shown() : HiddenOf(a);
    // Applied now because the tween does nothing in its first frame or during its delay, and a
    // view just activated would appear in its old look until then.
    Apply(from, a);
    state_ = show ? ViewState::Showing : ViewState::Hiding;
    Raise(show ? onShowStarted : onHideStarted, object());
    // If a show listener calls Hide, the nested Play has already set the state and its own tween_;
    // going on would overwrite them.
    if (state_ != (show ? ViewState::Showing : ViewState::Hiding))
        return;  // a listener changed course
    // The lambdas hold a Ref and copies of the looks and settings, so they can outlive the view,
    // and later edits to its settings don't affect a running animation.
    Ref<UIView> self(this);
    tween_ =
        tween::Float([] { return 0.0f; },
                     [self, from, to, a](float t) {
                         if (auto* v = self.get())
                             v->Apply({Lerp(from.alpha, to.alpha, t), Lerp(from.scale, to.scale, t),
                                       Lerp(from.position, to.position, t)},
                                      a);
                     },
                     1.0f, a.duration)
            .SetEase(a.ease)
            .SetDelay(a.delay)
            .SetRealTime(useRealTime)
            .SetLink(object())
            .OnComplete([self, show] {
                if (auto* v = self.get())
                    v->Finish(show);
            });
}

void UIView::Finish(bool show) {
    tween_ = {};
    state_ = show ? ViewState::Visible : ViewState::Hidden;
    if (!show && disableOnHide)
        object()->SetActive(false);
    // Raised last, once state and activity are settled, so a listener can start the next Play.
    Raise(show ? onShowFinished : onHideFinished, object());
}

}  // namespace engine::ui
