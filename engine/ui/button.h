#pragma once
// A control that runs its listeners when clicked: pressed and released over it while it is
// interactable and active. Listeners are added and removed through onClick's tokens.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

#include <boost/describe/class.hpp>

namespace engine::ui {

class Button : public Selectable {
  public:
    Event<> onClick;

    // Runs the listeners as a click would, when the button is interactable; false otherwise.
    bool Click();

    void OnPointerClick(const PointerEventData&) override { Click(); }
    void Submit() override { Click(); }
};

// The settings a copy of the element takes (engine/ui/clone_described.h).
BOOST_DESCRIBE_STRUCT(Button, (Selectable), ())

}  // namespace engine::ui
