/*
 * Switches between content objects by turning them and their buttons on or off. A click on a
 * normal button leads to SelectTab, which stores the index, lets Apply set every tab's objects and
 * only then raises the event. Adding a tab selects nothing and leaves the active states alone
 * until Apply runs.
 */
#include "engine/ui/tab_widget.h"

#include "engine/ui/label.h"

#include <algorithm>
#include <utility>

namespace engine::ui {
namespace {

Label* CaptionOf(const Button* button) {
    if (!button)
        return nullptr;
    Object* text = button->object()->FindChild("Text");
    return text ? text->GetComponent<Label>() : nullptr;
}

}  // namespace

Object* TabWidget::Tab::Content() const {
    // The widget does not keep the content alive, and an object marked destroyed counts as gone
    // even while something else still holds it.
    auto o = content.lock();
    return o && !o->destroyed() ? o.get() : nullptr;
}

void TabWidget::AddTab(std::string name, Button* normal, Button* active, Object* content) {
    Tab tab{std::move(name), normal, active, {}};
    if (content)
        tab.content = content->weak_from_this();
    SetButtonTexts(tab, tab.name);
    // The handler needs its own copy, since the tab is moved into the list on the next line. It
    // finds the tab by name at click time; with duplicate names the first one is selected.
    const std::string tabName = tab.name;
    tabs.push_back(std::move(tab));
    if (normal) {
        Ref<TabWidget> self(this);
        normal->onClick.Add([self, tabName] {
            if (TabWidget* w = self.get())
                w->SelectTab(tabName);
        });
    }
}

bool TabWidget::SelectTab(const std::string& name) {
    auto it = std::find_if(tabs.begin(), tabs.end(), [&](const Tab& t) { return t.name == name; });
    if (it == tabs.end())
        return false;
    selected_ = static_cast<int>(it - tabs.begin());
    Apply();
    onTabChanged.Raise();
    return true;
}

void TabWidget::Apply() {
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        const Tab& t = tabs[i];
        const bool on = i == selected_;
        // Hiding affects only the buttons: a hidden tab that is selected still shows its content.
        const bool hidden =
            std::find(hiddenTabs.begin(), hiddenTabs.end(), t.name) != hiddenTabs.end();
        if (Object* c = t.Content())
            c->SetActive(on);
        if (Button* b = t.normal.get())
            b->object()->SetActive(!hidden && !on);
        if (Button* b = t.active.get())
            b->object()->SetActive(!hidden && on);
    }
}

const TabWidget::Tab* TabWidget::selected() const {
    return selected_ >= 0 && selected_ < static_cast<int>(tabs.size()) ? &tabs[selected_] : nullptr;
}

void TabWidget::SetButtonTexts(const Tab& tab, const std::string& text) {
    for (const Button* b : {tab.normal.get(), tab.active.get()})
        if (Label* l = CaptionOf(b))
            l->text = text;
}

std::string TabWidget::ButtonText(const Button* button) {
    const Label* l = CaptionOf(button);
    return l ? l->text : "";
}

}  // namespace engine::ui
