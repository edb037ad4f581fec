#pragma once
// A puzzle's saved-game record (core/records/moszel_save_game.h), built from the grid model
// and written once per puzzle to the cloud collection "MoszelSaveGame".
#include "core/records/moszel_save_game.h"

class MZGridProperties;

// Builds the record from the grid model and writes it (unless the settings say not to).
MoszelSaveGame MoszelSaveGameOf(bool bCompleted, const MZGameProperties& SourceMZGP,
                                const MZGridProperties& SourceGridProperties);

// Records the grid model's puzzle once, when it is left or replaced: completed exactly when
// it is solved. Nothing when there is no puzzle or it was already recorded.
void RecordPuzzle(MZGridProperties& grid);
