#pragma once
// The contents of the main menu's settings and information panels, built into their panel
// objects. Elements carry the names the panels' fields give, so tests find them.
#include "engine/core/object.h"

class InfoPanel;
class MenuSceneDisplay;
class UserSetupPanel;

UserSetupPanel* BuildUserSetupPanel(engine::Object* panel, MenuSceneDisplay* sd);
InfoPanel* BuildInfoPanel(engine::Object* panel, MenuSceneDisplay* sd);
