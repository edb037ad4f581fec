/*
 * Raises a button's click listeners when it is interactable; a std::exception from them is logged,
 * and Click still returns true.
 */
#include "engine/ui/button.h"

#include "engine/core/log.h"

#include <exception>

namespace engine::ui {

bool Button::Click() {
    if (!IsInteractable())
        return false;
    try {
        onClick.Raise();
    } catch (const std::exception& e) {
        Log::Error("button '{}' listener failed: {}", object()->name(), e.what());
    }
    return true;
}

}  // namespace engine::ui
