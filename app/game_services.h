#pragma once
// Connects the game's subsystems at start-up: a lower folder that must call a higher one
// declares a hook, and this fills it (the level model for the content loader, the score
// rules for the menu items, the downloads of a current game for App).
namespace zarvo {

void InstallGameServices();

}  // namespace zarvo
