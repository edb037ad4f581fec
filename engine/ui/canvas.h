#pragma once
// The root of an interface tree. Root canvases fill the screen and are drawn over the game
// in order of sortingOrder (equal orders in the order they were made); a canvas inside
// another canvas is laid out as an ordinary element and drawn with its parent, unless
// overrideSorting gives it its own place in that order.
#include "engine/core/object.h"
#include "engine/ui/rect.h"

#include <vector>

namespace engine::ui {

class Canvas : public Component {
  public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    bool isRootCanvas() const;
    // The outermost canvas of this one's tree (itself when it is a root).
    Canvas* rootCanvas() const;
    // Screen pixels per canvas unit, from the root's CanvasScaler (1 without one).
    float scaleFactor() const;
    // The root canvas's size in canvas units (the screen size divided by the factor).
    Vec2 size() const;

    // Canvases drawn on their own, in draw order: active, enabled root canvases and nested
    // ones with overrideSorting.
    static std::vector<Canvas*> DrawOrder();

    void OnAttached() override;
};

// The topmost canvas above (or on) the object: where dialogs and pop-up lists go.
Canvas* RootCanvasOf(const Object* object);

}  // namespace engine::ui
