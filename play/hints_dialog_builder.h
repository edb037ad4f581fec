#pragma once
// The hints dialog's interface in the play scene, built in code: its own canvas over the
// play screen with the download animation, the failure message, the dialog window (title,
// grid of lines, add and close controls, the hidden line template) and the large-picture
// view; and the hints button that opens it. Elements carry the names the dialog's fields
// give, so tests find and press them.
#include "engine/core/object.h"
#include "engine/ui/button.h"

class DialogHintsManager;
class scr;

// Fills the dialog's interface fields and returns the hints canvas.
engine::Object* BuildHintsDialog(DialogHintsManager* dialog);
// A hints button on a panel of the play screen: a press asks the controller for the hints.
engine::ui::Button* CreateHintsButton(const char* name, engine::Object* parent, scr* controller);
