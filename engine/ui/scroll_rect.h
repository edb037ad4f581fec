#pragma once
// A viewport that shows part of a wider row of content and scrolls it sideways by drags
// (carousels). The content is the child "Content", laid out from the viewport's left edge
// with its own width; its children may be placed by a GridLayout. The normalised position
// runs from 0 (the content's left end at the viewport's left edge) to 1 (its right end at
// the right edge); it is kept as set even when the content fits, so moves over it always end.
// Put a RectMask on the element to clip the content to the viewport.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_handler.h"

#include <memory>

namespace engine::ui {

class ScrollRect : public Behaviour, public PointerHandler {
  public:
    // The position changed (the new normalised position).
    Event<float> onValueChanged;

    // Made when first asked for.
    Object* content() const;
    // Canvas units of content beyond the viewport (0 when it fits).
    float scrollRange() const;

    float horizontalNormalizedPosition() const { return position_; }
    // Clamped to 0..1; places the content at once.
    void SetHorizontalNormalizedPosition(float position);

    bool HandlesPress() const override { return false; }
    bool HandlesDrag() const override { return true; }
    // Dragging left pulls the content left: its later part comes into view.
    void OnDrag(const PointerEventData& e) override;

    void Awake() override;
    // Keeps the content placed for the present sizes.
    void Update() override;

  private:
    void Place();

    float position_ = 0;
    std::weak_ptr<Object> content_;
};

}  // namespace engine::ui
