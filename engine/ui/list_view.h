#pragma once
// A list of text items, one under the other, of which the player picks one. Each item is a
// button named "Item <i>: <text>" under the list's own object, so tests can press it; a pick
// raises onSelectionChanged with its index. Resize() fits the list's height to its items.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"

#include <string>
#include <vector>

namespace engine::ui {

class ListView : public Behaviour {
  public:
    float itemHeight = 48;
    float itemFontSize = 26;

    Event<int> onSelectionChanged;

    const std::vector<std::string>& items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // -1 when nothing is selected.
    int selectedIndex() const { return selected_; }
    // The selected item's text; "" when none.
    std::string selectedItem() const;
    // Clamped to the items (-1 for none); without a notification.
    void SetSelectedIndex(int index);
    // As a pick by the player: selects and notifies.
    void Select(int index);

    void Clear();
    void Add(const std::string& item);
    void Resize();

  private:
    std::vector<std::string> items_;
    std::vector<Object*> rows_;
    int selected_ = -1;
};

}  // namespace engine::ui
