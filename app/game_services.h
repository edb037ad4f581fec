#pragma once
// Connects the game's subsystems at start-up: a lower folder that must call a higher one
// declares a hook, and this fills it (the level model for the content loader, the score
// rules for the menu items, the downloads of a current game for App).
#include "engine/cloud/backend.h"

#include <memory>

namespace zarvo {

void InstallGameServices();
// Closes the in-process cloud that InstallGameServices opened on the data folder (the
// program's exit does too), so that the folder can go.
void CloseGameCloud();
// That cloud's backend, where the records the game wrote can be read back; null while none
// is open (a server's cloud, or before InstallGameServices).
std::shared_ptr<engine::cloud::Backend> GameCloudBackend();
// The part of it the play scene needs: its view of the current game and the game log
// (scene tests install only this).
void InstallPlayServices();
// The content loader's part: making current games and starting their downloads.
void InstallContentServices();
// The video-grid game's part: the player's videos as current games, and its main-menu tiles.
void InstallMoszelServices();

}  // namespace zarvo
