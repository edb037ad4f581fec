#pragma once
// The player's video list in the dialog service's "Game Options" copy of the options panel,
// with its pager and its buttons (play, play random stretches, clear, find, add). Choosing
// or playing a video closes the dialog itself (VDOptionsPanel::CloseOptions).
#include "engine/core/math.h"

namespace engine {
class Object;
}
class VDOptionsPanel;

// Builds the list and its buttons under `parent`, `at` the block's top-left corner, and sets
// the panel's fields to them.
void BuildDialogVideoControls(VDOptionsPanel* options, engine::Object* parent, engine::Vec2 at);
// Connects the list and the buttons under the panel's object to its handlers (a copy's
// controls start with none).
void BindDialogVideoControls(VDOptionsPanel* options);
