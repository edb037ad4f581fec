#pragma once
// Keyboard focus for the menu's controls: Tab moves to the next control in reading order
// (top to bottom, then left to right), Shift-Tab to the previous one, both wrapping; Enter
// in a text field moves to the next control and clicks it when it is a button.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

#include <vector>

class TabSelect : public engine::Behaviour {
  public:
    std::vector<engine::ui::Selectable*> m_orderedSelectables;

    void Update() override;
    void LateUpdate() override;

    void HandleHotkeySelect(bool backward, bool wrapAround, bool enterSelect);
    void SortSelectables();
    engine::ui::Selectable* FindNextSelectable(int index, bool backward, bool wrapAround) const;
    int FindSortedIndexForSelectable(int index, engine::ui::Selectable* control) const;
    static void ApplyEnterSelect(engine::ui::Selectable* control);
    void SelectFirstSelectable(bool enterSelect);

  private:
    // The selection at the end of the last frame: a text field that ends its edit on Enter
    // has let go of the selection before this behaviour hears the same key.
    engine::Ref<engine::ui::Selectable> lastSelected_;
};
