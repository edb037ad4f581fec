#pragma once
// Fills the main menu's account places: the sign-in panel ("LoginPanel", which the menu
// opens and closes), the providers' drop-down beside it, and the rows of the dialog
// service's leaderboard template. Called by the program after the menu scene is built.
#include "engine/core/scene.h"

class LoginPanel;
class LoginDropDown;
class loginrequired;

void BuildAccountPanels(engine::Scene& scene);
// The panel's interface under `place`; the screen controller closes it.
LoginPanel* BuildLoginPanel(engine::Object* place);
LoginDropDown* BuildLoginDropDown(engine::Object* parent);
// The level menu's sign-in marker: the prompt at the right end of the bar `bar`, which moves
// for a device account (pressed, it runs the platform's social sign-in of the SocialManager
// on it), and the signed-in player's name at the top left of `top`. The menu's panel switch
// refreshes it.
loginrequired* BuildLoginRequired(engine::Object* bar, engine::Object* top);
