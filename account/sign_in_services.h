#pragma once
// Puts this subsystem's work into the slots the lower folders call: the game and level
// event logs, the level start and end analytics, the achievements check, the analytics of
// failed sign-ins, error records and scores. Called once at start-up.
void InstallSignInServices();
