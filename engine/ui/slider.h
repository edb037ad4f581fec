#pragma once
// A value between minValue and maxValue picked along the control's length. It moves to where
// it is pressed and follows a drag; the fill and handle rectangles show the value.
#include "engine/core/event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

#include <boost/describe/class.hpp>

namespace engine::ui {

class Slider : public Selectable {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    // Shown by the value: the fill spans from the start to the value, the handle sits at it.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Also brings the value into the new range (notifying when that changes it).
    void SetRange(float min, float max);
    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override { FollowPointer(e.position); }
    void OnDrag(const PointerEventData& e) override { FollowPointer(e.position); }

  private:
    void FollowPointer(Vec2 screen);
    void Set(float v, bool notify);
    void UpdateVisuals();
    float min_ = 0, max_ = 1, value_ = 0;
};

// The settings a copy of the element takes (engine/ui/clone_described.h).
BOOST_DESCRIBE_STRUCT(Slider, (Selectable), (direction, wholeNumbers, fillRect, handleRect))

}  // namespace engine::ui
