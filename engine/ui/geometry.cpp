/*
 * Works out where an element lies: its unscaled rectangle in canvas units and, apart from that,
 * the scales gathered in toCanvas. PlacementOf recurses up to a root canvas, or to the screen for
 * objects outside one, and applies ChildPlacement once per level on the way back. Nothing is
 * cached, so each call recomputes the whole chain.
 */
#include "engine/ui/geometry.h"

#include "engine/core/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

Placement RootPlacement(const Canvas& canvas) {
    Placement p;
    p.pixelsPerUnit = canvas.scaleFactor();
    Vec2 size = canvas.size();
    p.rect = {0, 0, size.x, size.y};
    return p;
}

Placement ScreenPlacement() {
    Placement p;
    p.rect = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    return p;
}

// Counts layout children only, so a sibling that is left out takes no cell. The early -1 returns
// leave *count untouched; callers set it beforehand.
int GridIndexOf(const Object& child, int* count) {
    const Object* parent = child.parent();
    if (!parent)
        return -1;
    auto* grid = parent->GetComponent<GridLayout>();
    if (!grid || !grid->enabled() || !GridLayout::IsLayoutChild(&child))
        return -1;
    int index = -1, n = 0;
    for (auto& k : parent->children()) {
        if (!GridLayout::IsLayoutChild(k.get()))
            continue;
        if (k.get() == &child)
            index = n;
        ++n;
    }
    if (count)
        *count = n;
    return index;
}

// A gridIndex of 0 or more requires that the child's parent has a GridLayout, since its cell
// rectangle is used as is.
Placement ChildPlacement(const Placement& parent, const Object& child, int gridIndex,
                         int gridCount) {
    // Children without a RectTransform fill their parent through this shared one, built on first
    // use.
    static const RectTransform* const stretch = [] {
        static RectTransform r;
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {0, 0};
        return &r;
    }();
    const RectTransform* rt = child.GetComponent<RectTransform>();
    if (!rt)
        rt = stretch;
    const Vec2 pivot = rt->pivot;
    Rect r;
    if (gridIndex >= 0) {
        r = child.parent()->GetComponent<GridLayout>()->CellRect(gridIndex, gridCount, parent.rect);
    } else {
        const Rect& P = parent.rect;
        const Vec2 pos{child.transform.localPosition.x, child.transform.localPosition.y};
        const float ax0 = P.x + rt->anchorMin.x * P.width, ax1 = P.x + rt->anchorMax.x * P.width;
        const float ay0 = P.y + rt->anchorMin.y * P.height, ay1 = P.y + rt->anchorMax.y * P.height;
        const float w = (ax1 - ax0) + rt->sizeDelta.x, h = (ay1 - ay0) + rt->sizeDelta.y;
        // With P.x 0, width 200, both anchors 0.5, sizeDelta 50, pivot 0.5 and pos 10, px is 110
        // and the rectangle runs from 85 to 135.
        const float px = ax0 + (ax1 - ax0) * pivot.x + pos.x;
        const float py = ay0 + (ay1 - ay0) * pivot.y + pos.y;
        r = {px - w * pivot.x, py - h * pivot.y, w, h};
    }
    Placement out;
    out.rect = r;
    out.pixelsPerUnit = parent.pixelsPerUnit;
    const Vec3 s = child.transform.localScale;
    // Scaling about the pivot leaves that point in place, while r stays unscaled for the
    // children's anchors.
    const Vec2 pv{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
    out.toCanvas = parent.toCanvas.Then(Affine2::ScaleAbout(pv, {s.x, s.y}));
    return out;
}

Placement PlacementOf(const Object* object) {
    if (!object)
        return ScreenPlacement();
    if (auto* c = object->GetComponent<Canvas>(); c && c->isRootCanvas())
        return RootPlacement(*c);
    Placement parent = object->parent() ? PlacementOf(object->parent()) : ScreenPlacement();
    int count = 0;
    int index = GridIndexOf(*object, &count);
    return ChildPlacement(parent, *object, index, count);
}

}  // namespace engine::ui
