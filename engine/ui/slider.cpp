/*
 * Keeps a number inside a range and shows it through the anchors of two rectangles. New values,
 * from code or from the pointer, go through Set, which clamps, rounds, redraws and then notifies.
 * A pointer position first becomes a share of the track's length, so it needs a laid-out area.
 */
#include "engine/ui/slider.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine::ui {

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    Set(value_, true);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero. A range given backwards works: from 10 to 0, the value 4
    // gives (4 - 10) / (0 - 10) = 0.6.
    if (max_ == min_)
        return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    Set(min_ + (max_ - min_) * n, true);
}

void Slider::Set(float v, bool notify) {
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers)
        v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    // The value and the rectangles are already updated here, so a listener that calls value()
    // reads the new number. A listener's std::exception is logged and does not reach the caller.
    if (changed && notify) {
        try {
            onValueChanged.Raise(v);
        } catch (const std::exception& e) {
            Log::Error("slider '{}' listener failed: {}", object()->name(), e.what());
        }
    }
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    const bool vertical =
        direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed =
        direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (auto* fill = fillRect.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        float& a = vertical ? lo.y : lo.x;
        float& b = vertical ? hi.y : hi.x;
        // At n = 0.3 the fill spans 0 to 0.3 of the axis, or 0.7 to 1 when reversed; the other
        // axis stays fully stretched.
        if (reversed)
            a = 1 - n;
        else
            b = n;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (auto* handle = handleRect.get()) {
        const float at = reversed ? 1 - n : n;
        Vec2 lo{0, 0}, hi{1, 1};
        (vertical ? lo.y : lo.x) = at;
        (vertical ? hi.y : hi.x) = at;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::FollowPointer(Vec2 screen) {
    if (!IsInteractable())
        return;
    // The handle moves inside its parent's area when it has one, else inside the slider.
    RectTransform* area = nullptr;
    if (auto* h = handleRect.get(); h && h->object()->parent())
        area = h->object()->parent()->GetComponent<RectTransform>();
    if (!area)
        area = object()->GetComponent<RectTransform>();
    if (!area)
        return;
    const Rect r = area->screenRect();
    const bool vertical =
        direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed =
        direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float len = vertical ? r.height : r.width;
    // Written as a negation so that a NaN length is turned away along with zero and negative ones.
    if (!(len > 0))
        return;
    float n = vertical ? (screen.y - r.y) / len : (screen.x - r.x) / len;
    n = std::clamp(n, 0.0f, 1.0f);
    if (reversed)
        n = 1 - n;
    SetNormalizedValue(n);
}

}  // namespace engine::ui
