#pragma once
// A list of text items, one under the other, of which the player picks one. Each item is a
// button named "Item <i>: <text>" under the list's own object, so tests can press it; a pick
// raises onSelectionChanged with its index. Resize() fits the list's height to its items.
// With allowMultipleSelection a pick adds the item to the selection or takes it out again;
// the selection keeps the order in which the items were picked. A copy (engine/ui/clone.h)
// has the items, rows of its own and the selection, without listeners.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/gfx/texture.h"

#include <boost/describe.hpp>

#include <string>
#include <vector>

namespace engine::ui {

class ListView : public Behaviour {
  public:
    float itemHeight = 48;
    float itemFontSize = 26;
    // Selected items are drawn in this colour, the others in the button's own.
    Color selectedColor{0.55f, 0.75f, 1, 1};

    Event<int> onSelectionChanged;

    const std::vector<std::string>& items() const { return items_; }
    // The items' row objects, in item order.
    const std::vector<Object*>& rows() const { return rows_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // -1 when nothing is selected; with several selected, the last one picked.
    int selectedIndex() const { return selected_; }
    // Every selected item, in the order picked (one at most without multiple selection).
    const std::vector<int>& selectedIndices() const { return selection_; }
    bool allowMultipleSelection() const { return multiple_; }
    // Turning it off keeps only the last picked item selected.
    void SetAllowMultipleSelection(bool on);
    // The selected item's text; "" when none.
    std::string selectedItem() const;
    // Clamped to the items (-1 for none); the only selected item; without a notification.
    void SetSelectedIndex(int index);
    // As a pick by the player: selects (or, with multiple selection, adds or takes out) and
    // notifies.
    void Select(int index);

    void Clear();
    void Add(const std::string& item);
    // Several items at once (the rows are made in one pass).
    void AddRange(const std::vector<std::string>& items);
    void Resize();

  private:
    void ShowSelection();

    std::vector<std::string> items_;
    std::vector<Object*> rows_;
    std::vector<int> selection_;
    int selected_ = -1;
    bool multiple_ = false;
};

// The settings a copy of the element takes (engine/ui/clone_described.h).
BOOST_DESCRIBE_STRUCT(ListView, (), (itemHeight, itemFontSize, selectedColor))

}  // namespace engine::ui
