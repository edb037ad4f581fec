/*
 * Hooks each tab's click to SelectTab at start, then selects the first entry.
 */
#include "menu/tab_control.h"

engine::Object* TabControlEntry::Panel() const {
    // An expired or destroyed panel reads as null, which SelectTab skips.
    auto p = panel.lock();
    return p && !p->destroyed() ? p.get() : nullptr;
}

void TabControl::Start() {
    // The click handler holds references and checks the control again when it runs.
    engine::Ref<TabControl> self(this);
    for (auto& e : entries) {
        auto* entry = e.get();
        if (!entry || !entry->Tab())
            continue;
        engine::Ref<TabControlEntry> ref(entry);
        entry->Tab()->onClick.Add([self, ref] {
            if (auto* control = self.get())
                control->SelectTab(ref.get());
        });
    }
    if (!entries.empty())
        SelectTab(entries.front().get());
}

// A null selection switches off every panel and leaves all the tabs pressable.
void TabControl::SelectTab(TabControlEntry* selected) {
    for (auto& e : entries) {
        auto* entry = e.get();
        if (!entry)
            continue;
        if (auto* button = entry->Tab())
            button->interactable = entry != selected;
        if (engine::Object* p = entry->Panel())
            p->SetActive(entry == selected);
    }
}
