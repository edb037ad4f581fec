#pragma once
// Helpers for tests that drive screens: find an element by name or path, read it, and use
// it through the same path a tap takes (so an inactive, non-interactable or covered control
// does not react). A path "Dialog/Buttons/OK" starts at any object named "Dialog".
#include "engine/core/object.h"
#include "engine/ui/draw_list.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui::testing {

// Active objects only unless includeInactive; the active scene is searched first.
Object* Find(std::string_view nameOrPath, bool includeInactive = false);

template <typename T>
T* FindComponent(std::string_view nameOrPath, bool includeInactive = false) {
    Object* o = Find(nameOrPath, includeInactive);
    return o ? o->GetComponent<T>() : nullptr;
}

// The handler that a tap on this object reaches (the nearest one above it that takes
// presses); null when none.
Component* ControlOf(Object* hit);

// The text (without rich-text tags) of the label on the element, or of the first label
// below it; empty when there is none.
std::string TextOf(std::string_view nameOrPath);
// The centre of the element on the screen, where a tap on it goes.
Vec2 ScreenCenter(std::string_view nameOrPath);

// Taps the element's centre. True when the element's control got the click.
bool Press(std::string_view nameOrPath);
// Focuses the field by a tap, sets the text and ends the edit as Enter would. False when the
// field cannot be focused (missing, inactive, not interactable, covered).
bool SetInputText(std::string_view nameOrPath, const std::string& text);
// Opens the dropdown by a tap and taps the entry.
bool PickDropdown(std::string_view nameOrPath, int index);
bool PickDropdown(std::string_view nameOrPath, std::string_view optionText);
// Presses the slider where the value lies (wholeNumbers and the range apply). False when the
// slider did not take the press.
bool MoveSlider(std::string_view nameOrPath, float value);
// Taps the toggle when its state differs; true when it ends in the asked state.
bool SetToggle(std::string_view nameOrPath, bool on);

// The draw commands of the objects with this name.
std::vector<DrawCommand> Drawn(std::string_view name);

}  // namespace engine::ui::testing
