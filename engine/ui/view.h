#pragma once
// An element that shows and hides with an animation: a fade (through a CanvasGroup on its
// object), a scale and a slide, each optional, over a duration with an easing curve.
// Shown-state values (position, scale, full alpha) are taken from the element the first
// time it animates. Show plays from the hidden state when the view is hidden, from where it
// is when it is being hidden (and the other way round). The finished events come when the
// animation has run its duration, and at once after an instant show or hide; a view that
// has finished hiding is deactivated unless disableOnHide is off.
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/ease.h"
#include "engine/ui/tween.h"

#include <boost/describe/class.hpp>

namespace engine::ui {

struct ViewAnimation {
    bool fade = true;
    bool scale = false;
    bool slide = false;
    double duration = 0.3;
    double delay = 0;
    Ease ease = Ease::OutQuad;
    // The hidden end of the animation.
    float hiddenAlpha = 0;
    Vec3 hiddenScale{0, 0, 1};
    Vec2 slideOffset{0, -200};  // from the shown position, canvas units

    bool animates() const { return fade || scale || slide; }
};

enum class ViewState { Visible, Hidden, Showing, Hiding };

class UIView : public Component {
  public:
    ViewAnimation showAnimation;
    ViewAnimation hideAnimation;
    bool disableOnHide = true;
    bool useRealTime = false;

    Event<> onShowStarted, onShowFinished;
    Event<> onHideStarted, onHideFinished;

    // Animated; nothing when visible or already showing (hiding).
    void Show();
    void Hide();
    // At once, with the finished event.
    void InstantShow();
    void InstantHide();

    ViewState state() const { return state_; }
    bool isVisible() const { return state_ == ViewState::Visible; }
    bool isHidden() const { return state_ == ViewState::Hidden; }
    bool isShowing() const { return state_ == ViewState::Showing; }
    bool isHiding() const { return state_ == ViewState::Hiding; }

    // Takes the element's present position and scale as its shown state (after the layout
    // moved it).
    void CaptureShownState();

  private:
    struct Look {
        float alpha = 1;
        Vec3 scale{1, 1, 1};
        Vec3 position;
    };
    Look Current() const;
    Look Shown() const;
    Look HiddenOf(const ViewAnimation& a) const;
    void Apply(const Look& look, const ViewAnimation& a);
    void Play(bool show, bool instant);
    void Finish(bool show);

    ViewState state_ = ViewState::Visible;
    bool captured_ = false;
    Vec3 shownPosition_;
    Vec3 shownScale_{1, 1, 1};
    Tween tween_;
};

// The settings a copy of the element takes (engine/ui/clone_described.h).
BOOST_DESCRIBE_STRUCT(UIView, (), (showAnimation, hideAnimation, disableOnHide, useRealTime))

}  // namespace engine::ui
