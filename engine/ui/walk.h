#pragma once
// Visiting the interface trees in draw order with what each element inherits (placement,
// group alpha, input locks, clipping). Internal to engine/ui: the draw list and hit testing
// both walk this way, so what is drawn on top is what gets the pointer.
// internal: engine/ui
#include "engine/core/object.h"
#include "engine/ui/geometry.h"

#include <functional>

namespace engine::ui {

struct WalkNode {
    Object* object = nullptr;
    Placement placement;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
    int sortingOrder = 0;
};

// Every active object of every drawn canvas, parents before children, later siblings after
// earlier ones, canvases by sorting order.
void WalkInDrawOrder(const std::function<void(const WalkNode&)>& visit);
// The node of one object, computed up from its root canvas.
WalkNode NodeOf(Object* object);

}  // namespace engine::ui
