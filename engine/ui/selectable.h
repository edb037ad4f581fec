#pragma once
// The base of controls the player can use: interactable flag, selection (keyboard focus) and
// the check that decides whether a control takes input now.
#include "engine/core/behaviour.h"
#include "engine/ui/pointer_handler.h"

#include <vector>

#include <boost/describe/class.hpp>

namespace engine::ui {

class Selectable : public Behaviour, public PointerHandler {
  public:
    bool interactable = true;

    // Interactable, enabled, active, and no canvas group above forbids it.
    bool IsInteractable() const;

    void Select();
    bool IsSelected() const;
    // The selection moved to or away from this control.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    // The keyboard's Enter or a test asks the control to act as a click would.
    virtual void Submit() {}

    // Active, enabled controls of the loaded scenes.
    static std::vector<Selectable*> AllActive();

    void OnDisable() override;
};

// The settings a copy of the element takes (engine/ui/clone_described.h).
BOOST_DESCRIBE_STRUCT(Selectable, (), (interactable))

}  // namespace engine::ui
