/*
 * Shows strings as a column of buttons and tracks which are selected. Add and Clear keep items_
 * and rows_ in step, so one index serves both and the selection too. A click runs Select, which
 * updates the selection, recolours the rows and raises onSelectionChanged; SetSelectedIndex raises
 * nothing. Add leaves the list's own height alone, so Resize belongs after the last one.
 */
#include "engine/ui/list_view.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/builders.h"

#include <fmt/format.h>

namespace engine::ui {

std::string ListView::selectedItem() const {
    return selected_ >= 0 && selected_ < Count() ? items_[selected_] : std::string();
}

void ListView::SetSelectedIndex(int index) {
    // Past the end means the last item: index 7 of 3 items selects 2. A negative index or an empty
    // list selects none (-1).
    selected_ = index < 0 || items_.empty() ? -1 : std::min(index, Count() - 1);
    selection_.clear();
    if (selected_ >= 0)
        selection_.push_back(selected_);
    ShowSelection();
}

void ListView::SetAllowMultipleSelection(bool on) {
    multiple_ = on;
    // Drops every selected row but the latest.
    if (!on)
        SetSelectedIndex(selected_);
}

// With multiple selection a second click takes the row out again: clicks on 1, 3, 3 leave row 1,
// and selected_ falls back to it. The event is raised even when nothing changed.
void ListView::Select(int index) {
    if (!multiple_ || index < 0 || index >= Count()) {
        SetSelectedIndex(index);
    } else if (auto at = std::ranges::find(selection_, index); at != selection_.end()) {
        selection_.erase(at);
        selected_ = selection_.empty() ? -1 : selection_.back();
        ShowSelection();
    } else {
        selection_.push_back(index);
        selected_ = index;
        ShowSelection();
    }
    onSelectionChanged.Raise(selected_);
}

void ListView::ShowSelection() {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (auto* image = rows_[i]->GetComponent<Image>())
            image->color = std::ranges::find(selection_, static_cast<int>(i)) != selection_.end()
                               ? selectedColor
                               : Color{1, 1, 1, 1};
}

void ListView::Clear() {
    // Gone at once for taps and look-ups; destroyed at the end of the frame.
    for (Object* row : rows_) {
        row->SetActive(false);
        Destroy(row);
    }
    rows_.clear();
    items_.clear();
    selection_.clear();
    selected_ = -1;
}

void ListView::AddRange(const std::vector<std::string>& items) {
    for (const std::string& item : items)
        Add(item);
}

void ListView::Add(const std::string& item) {
    const int index = Count();
    items_.push_back(item);
    Button* row = CreateButton(fmt::format("Item {}: {}", index, item), object(), item);
    auto* rect = RectOf(row->object());
    // Anchored across the parent's top edge with the pivot on top, so offsets are negative: at
    // itemHeight 40, row 2 sits at -80.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, itemHeight};
    rect->SetAnchoredPosition({0, -itemHeight * static_cast<float>(index)});
    if (auto* caption = row->object()->FindChild("Text"))
        if (auto* label = caption->GetComponent<Label>()) {
            label->fontSize = itemFontSize;
            label->richText = false;  // items are names, never markup
        }
    // The handler holds a Ref, not this, so a click does nothing once the list is gone.
    Ref<ListView> self(this);
    row->onClick.Add([self, index] {
        if (auto* list = self.get())
            list->Select(index);
    });
    rows_.push_back(row->object());
}

void ListView::Resize() {
    if (auto* rect = RectOf(object()))
        rect->sizeDelta.y = itemHeight * static_cast<float>(Count());
}

}  // namespace engine::ui
