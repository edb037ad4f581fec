/*
 * Converts between the stored layout values (anchors, pivot, size and the object's own position)
 * and the forms callers want. The setters write just those values; the rectangles and point
 * conversions ask PlacementOf at the time of the call, so no result is cached here. The offsets
 * are derived from position, size and pivot, which is why setting one changes size and position
 * together.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"
#include "engine/ui/geometry.h"

namespace engine::ui {

Vec2 RectTransform::anchoredPosition() const {
    if (!object())
        return {};
    const auto& p = object()->transform.localPosition;
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    if (!object())
        return;
    object()->transform.localPosition.x = p.x;
    object()->transform.localPosition.y = p.y;
}

Vec2 RectTransform::offsetMin() const {
    Vec2 a = anchoredPosition();
    return {a.x - sizeDelta.x * pivot.x, a.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 a = anchoredPosition();
    return {a.x + sizeDelta.x * (1 - pivot.x), a.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    sizeDelta = sizeDelta - d;
    Vec2 a = anchoredPosition();
    SetAnchoredPosition({a.x + d.x * (1 - pivot.x), a.y + d.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta = sizeDelta + d;
    Vec2 a = anchoredPosition();
    SetAnchoredPosition({a.x + d.x * pivot.x, a.y + d.y * pivot.y});
}

void RectTransform::Stretch(Vec2 min, Vec2 max) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // The anchors already span the parent, so this is just the difference: an inset of 10 on both
    // sides (min 10, max -10) gives -20.
    sizeDelta = max - min;
    SetAnchoredPosition({min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y});
}

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position) {
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

Rect RectTransform::rect() const {
    Rect r = PlacementOf(object()).rect;
    return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

Rect RectTransform::canvasRect() const {
    return PlacementOf(object()).CanvasRect();
}

Rect RectTransform::screenRect() const {
    return PlacementOf(object()).ScreenRect();
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
    Rect r = screenRect();
    return {Vec2{r.xMin(), r.yMin()}, Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMax()},
            Vec2{r.xMax(), r.yMin()}};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    Placement p = PlacementOf(object());
    Vec2 layout = p.ToScreen().Invert(screen);
    // The pivot's point in layout units. Subtracting it here, and adding it in LocalToScreen,
    // makes the two conversions use the same origin.
    Vec2 pv{p.rect.x + p.rect.width * pivot.x, p.rect.y + p.rect.height * pivot.y};
    return layout - pv;
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
    Placement p = PlacementOf(object());
    Vec2 pv{p.rect.x + p.rect.width * pivot.x, p.rect.y + p.rect.height * pivot.y};
    return p.ToScreen().Apply(pv + local);
}

Canvas* RectTransform::canvas() const {
    return object() ? RootCanvasOf(object()) : nullptr;
}

RectTransform* RectOf(Object* object) {
    if (!object)
        return nullptr;
    if (auto* r = object->GetComponent<RectTransform>())
        return r;
    return object->AddComponent<RectTransform>();
}

}  // namespace engine::ui
