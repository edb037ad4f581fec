#pragma once
// A control that runs its listeners when clicked: pressed and released over it while it is
// interactable and active. Listeners are added and removed through onClick's tokens.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button : public Selectable {
  public:
    Event<> onClick;

    // Runs the listeners as a click would, when the button is interactable; false otherwise.
    bool Click();

    void OnPointerClick(const PointerEventData&) override { Click(); }
    void Submit() override { Click(); }
};

}  // namespace engine::ui
