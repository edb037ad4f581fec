#pragma once
// What a control does with pointers. A component that is also a PointerHandler receives the
// pointers that hit its element or anything below it that has no handler of its own.
#include "engine/core/math.h"

namespace engine::ui {

struct PointerEventData {
    int pointer = 0;
    Vec2 position;       // screen pixels
    Vec2 pressPosition;  // where the pointer went down
    Vec2 delta;          // since the pointer's previous event
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    // False for handlers that only follow drags (a scrolled list): a press goes past them to
    // the nearest handler above that takes presses.
    virtual bool HandlesPress() const { return true; }
    virtual bool HandlesDrag() const { return false; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Down and up over the same handler, with no drag by another handler in between.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine::ui
