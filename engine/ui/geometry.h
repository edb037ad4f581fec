#pragma once
// The layout computation behind RectTransform, the draw list and hit testing. Internal to
// engine/ui.
// internal: engine/ui
#include "engine/core/object.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class Canvas;

struct Placement {
    Rect rect;         // laid out, before scales, in canvas units
    Affine2 toCanvas;  // the scales of the element and its parents
    float pixelsPerUnit = 1;

    Rect CanvasRect() const { return toCanvas.Apply(rect); }
    Affine2 ToScreen() const { return Affine2{{pixelsPerUnit, pixelsPerUnit}, {}}.Then(toCanvas); }
    Rect ScreenRect() const { return ToScreen().Apply(rect); }
};

// A root canvas: the whole screen.
Placement RootPlacement(const Canvas& canvas);
// Objects outside any canvas are laid out in the screen, one unit a pixel.
Placement ScreenPlacement();
// The child placed inside its parent; gridIndex/gridCount when the parent's grid layout
// places it (gridIndex -1 otherwise).
Placement ChildPlacement(const Placement& parent, const Object& child, int gridIndex,
                         int gridCount);
// Walks up to the root canvas.
Placement PlacementOf(const Object* object);
// The grid index of a child among its parent's layout children; -1 when not placed by a grid.
int GridIndexOf(const Object& child, int* count);

}  // namespace engine::ui
