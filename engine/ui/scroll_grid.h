#pragma once
// A scrolled grid of many items in which only the visible cells exist. Cells ("holders")
// are made by createHolder when first needed and reused as the grid scrolls: a holder that
// leaves the view is kept aside and bound to the next item that comes in, through bindItem.
// Items run in rows from the top left; the grid scrolls vertically by drags and the mouse
// wheel. The grid's own rectangle is the viewport; put a RectMask on it to clip the cells
// (ui::CreateScrollGrid does).
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/pointer_handler.h"

#include <functional>
#include <map>
#include <vector>

namespace engine::ui {

// On every holder: the item it shows now (-1 while kept aside).
class ScrollGridCell : public Component {
  public:
    int itemIndex = -1;
};

class ScrollGrid : public Behaviour, public PointerHandler {
  public:
    // Makes one holder under `content` (the grid positions and sizes it).
    std::function<Object*(Object* content)> createHolder;
    // Fills a holder with the item at `index`.
    std::function<void(Object* holder, int index)> bindItem;
    // After a holder was made (once per holder).
    std::function<void(Object* holder)> onHolderCreated;
    // The scroll offset changed (canvas units from the top).
    Event<float> onScroll;

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Padding padding;
    float scrollSensitivity = 60;  // canvas units per wheel step
    // A fling: canvas units per second, y upwards (later rows come into view). It slows by
    // decelerationRate per second and stops at either end.
    Vec2 velocity{0, 0};
    float decelerationRate = 0.135f;

    int itemCount() const { return itemCount_; }
    // Rebinds every visible holder too: the data has changed.
    void SetItemCount(int count);
    int columns() const { return columns_; }
    void SetColumns(int columns);

    float scrollOffset() const { return offset_; }
    // Clamped to 0 (top) .. maxScrollOffset().
    void SetScrollOffset(float offset);
    float maxScrollOffset() const;
    // 1 at the top, 0 at the bottom.
    float normalizedPosition() const;
    void SetNormalizedPosition(float position);
    // Scrolls so that the item's row is at the top (as far as the end allows).
    void ScrollTo(int index);

    // Binds every visible holder again.
    void Refresh();
    // Places the holders for the present offset and size; runs every frame by itself.
    void UpdateVisible();

    Object* content() const;
    Object* HolderFor(int index) const;
    std::vector<Object*> visibleHolders() const;
    int holderCount() const { return static_cast<int>(all_.size()); }
    // bindItem calls so far: what recycling saves shows here.
    int bindCount() const { return binds_; }

    bool HandlesPress() const override { return false; }
    bool HandlesDrag() const override { return true; }
    void OnDrag(const PointerEventData& e) override;

    void Awake() override;
    void Update() override;

  private:
    float ViewportHeight() const;
    float ContentHeight() const;
    Object* Take();
    void Bind(Object* holder, int index);
    void Position(Object* holder, int index);

    int itemCount_ = 0, columns_ = 1;
    float offset_ = 0;
    int binds_ = 0;
    std::weak_ptr<Object> content_;
    std::vector<std::weak_ptr<Object>> all_;
    std::map<int, std::weak_ptr<Object>> visible_;
    std::vector<std::weak_ptr<Object>> spare_;
};

}  // namespace engine::ui
