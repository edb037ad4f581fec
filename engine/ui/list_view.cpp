#include "engine/ui/list_view.h"

#include "engine/core/object.h"
#include "engine/ui/builders.h"

#include <fmt/format.h>

namespace engine::ui {

std::string ListView::selectedItem() const {
    return selected_ >= 0 && selected_ < Count() ? items_[selected_] : std::string();
}

void ListView::SetSelectedIndex(int index) {
    selected_ = index < 0 || items_.empty() ? -1 : std::min(index, Count() - 1);
}

void ListView::Select(int index) {
    SetSelectedIndex(index);
    onSelectionChanged.Raise(selected_);
}

void ListView::Clear() {
    // Gone at once for taps and look-ups; destroyed at the end of the frame.
    for (Object* row : rows_) {
        row->SetActive(false);
        Destroy(row);
    }
    rows_.clear();
    items_.clear();
    selected_ = -1;
}

void ListView::Add(const std::string& item) {
    const int index = Count();
    items_.push_back(item);
    Button* row = CreateButton(fmt::format("Item {}: {}", index, item), object(), item);
    auto* rect = RectOf(row->object());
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
