#pragma once
// The row of menu controls along the grid; it hides while a panel is open over the menu.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/view.h"

class MenuControlsPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::UIView> ControlsPanel;

    // Starts hidden.
    void Start() override;
    void ShowControlsPanel(float delay);
    void HideControlsPanel(float delay, bool InstantAction);

  private:
    engine::Routine ShowAfter(float delay);
    engine::Routine HideAfter(float delay, bool InstantAction);
};
