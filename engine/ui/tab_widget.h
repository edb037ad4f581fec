#pragma once
// Tabs over content objects: each tab has a name, a normal and an active button (both
// captioned with the tab's text) and a content object; the selected tab's content and
// active button are on, the others' content is off and their normal button on. Tabs
// whose names are in the hidden list show neither button. Selecting raises onTabChanged.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

class TabWidget : public Behaviour {
  public:
    struct Tab {
        std::string name;
        Ref<Button> normal, active;
        std::weak_ptr<Object> content;
        Object* Content() const;
    };

    std::vector<Tab> tabs;
    std::vector<std::string> hiddenTabs;
    Event<> onTabChanged;

    // The normal button selects the tab.
    void AddTab(std::string name, Button* normal, Button* active, Object* content);
    // False when no tab has that name.
    bool SelectTab(const std::string& name);
    // Shows the selected tab and the buttons as the hidden list says.
    void Apply();
    const Tab* selected() const;
    // The caption of both buttons.
    static void SetButtonTexts(const Tab& tab, const std::string& text);
    static std::string ButtonText(const Button* button);

  private:
    int selected_ = -1;
};

}  // namespace engine::ui
