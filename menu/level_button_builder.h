#pragma once
// The level button's template: a button with its background, icon, back arrow, sub-menu
// sign, fill, text panel with title and score, and the downloaded mark, named as its fields.
#include "engine/core/object.h"

class LevelButton;

LevelButton* CreateLevelButton(engine::Object* parent);
