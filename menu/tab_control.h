#pragma once
// A row of buttons used as tabs over panels: the selected entry's panel is the only one on,
// and its button the only one that cannot be pressed.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

#include <memory>
#include <vector>

class TabControlEntry : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Button> tab;
    std::weak_ptr<engine::Object> panel;

    engine::ui::Button* Tab() const { return tab.get(); }
    engine::Object* Panel() const;
};

class TabControl : public engine::Behaviour {
  public:
    std::vector<engine::Ref<TabControlEntry>> entries;

    // Each tab selects its entry; the first entry is selected.
    void Start() override;
    void SelectTab(TabControlEntry* selected);
    // No click handling is attached to an added entry.
    void AddEntry(TabControlEntry* entry) { entries.push_back(entry); }
};
