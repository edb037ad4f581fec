#pragma once
// Where an element lies: a rectangle placed inside its parent's rectangle by anchors, pivot,
// size and position, as common interface kits do. The anchors are fractions of the parent's
// rectangle; sizeDelta is what the rectangle adds to the anchors' span (the size, when both
// anchors coincide); the anchored position moves the pivot away from the anchors' reference
// point. The position and the scale are the object's own transform (localPosition x/y and
// localScale), so the engine's transform, tweens and this layout agree.
//
// Sizes are canvas units: screen pixels divided by the canvas scaler's factor. Rectangles
// come in canvas units (bottom left of the root canvas at 0,0) or in screen pixels (bottom
// left, y up, like engine::Input).
#include "engine/core/object.h"
#include "engine/ui/rect.h"

#include <array>

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // The edges' distances from the anchors (bottom left, top right), as some layouts set them.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Anchors at the parent's corners, so the element follows the parent's size; offsetMin is
    // the bottom-left corner's distance from the parent's, offsetMax the top-right's
    // (negative to inset).
    void Stretch(Vec2 offsetMin = {}, Vec2 offsetMax = {});
    // Fixed size, anchored (and pivoted) at one point of the parent, e.g. {0.5, 1} top centre.
    void Place(Vec2 anchor, Vec2 size, Vec2 position = {});

    // The rectangle around the pivot, in the element's own units (no scale): as wide and high
    // as the element is laid out.
    Rect rect() const;
    // The laid-out rectangle with the scales of the element and its parents, in canvas units.
    Rect canvasRect() const;
    // The same in screen pixels.
    Rect screenRect() const;
    // Corners in screen pixels: bottom left, top left, top right, bottom right.
    std::array<Vec2, 4> screenCorners() const;
    // A screen point in the element's own units, relative to its pivot.
    Vec2 ScreenToLocal(Vec2 screen) const;
    Vec2 LocalToScreen(Vec2 local) const;

    // The root canvas above (or on) this element; null outside any canvas.
    Canvas* canvas() const;
};

// The element's RectTransform, added when missing (objects made for the interface need one).
RectTransform* RectOf(Object* object);

}  // namespace engine::ui
