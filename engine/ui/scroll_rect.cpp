/*
 * Keeps a normalised position and turns it into the content's x position, minus the position times
 * the scroll range. Drags go through SetHorizontalNormalizedPosition, which clamps, places the
 * content and raises the event. Update places it again each frame, because the range follows the
 * present widths of content and viewport.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine::ui {

void ScrollRect::Awake() {
    content();
}

Object* ScrollRect::content() const {
    if (auto c = content_.lock(); c && !c->destroyed())
        return c.get();
    if (!object())
        return nullptr;
    Object* c = Object::Create("Content", object());
    auto* r = RectOf(c);
    // Fixed to the viewport's left edge and as high as the viewport; the width is sizeDelta.x,
    // which starts at 0.
    r->anchorMin = {0, 0};
    r->anchorMax = {0, 1};
    r->pivot = {0, 0.5f};
    r->sizeDelta = {0, 0};
    const_cast<ScrollRect*>(this)->content_ = c->weak_from_this();
    return c;
}

float ScrollRect::scrollRange() const {
    auto* view = object() ? object()->GetComponent<RectTransform>() : nullptr;
    Object* c = content();
    if (!view || !c)
        return 0;
    return std::max(0.0f, RectOf(c)->rect().width - view->rect().width);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    const float p = std::clamp(position, 0.0f, 1.0f);
    const bool changed = p != position_;
    position_ = p;
    // Done even for an unchanged position, since the widths may have changed; the event is for
    // real changes alone.
    Place();
    if (changed)
        onValueChanged.Raise(position_);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    auto* view = object() ? object()->GetComponent<RectTransform>() : nullptr;
    const float range = scrollRange();
    if (!view || !(range > 0))
        return;
    const float screenWidth = view->screenRect().width;
    const float layoutWidth = view->rect().width;
    if (!(screenWidth > 0))
        return;
    // For a viewport 300 units wide on 600 pixels with a range of 300, a drag of -60 pixels is -30
    // units and adds 0.1 to the position.
    SetHorizontalNormalizedPosition(position_ - e.delta.x * layoutWidth / screenWidth / range);
}

void ScrollRect::Update() {
    Place();
}

void ScrollRect::Place() {
    if (Object* c = content()) {
        auto* r = RectOf(c);
        const Vec2 at = r->anchoredPosition();
        r->SetAnchoredPosition({-position_ * scrollRange(), at.y});
    }
}

}  // namespace engine::ui
