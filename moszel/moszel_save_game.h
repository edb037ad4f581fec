#pragma once
// The record of one puzzle as it was left: its options, the start grid, the grid as left
// (unsolved only), the time played and the moves. Written once per puzzle to the cloud
// collection "MoszelSaveGame"; the data explorer reads them back.
#include "core/db/database_ids.h"
#include "core/services/moszel_services.h"

#include <boost/describe.hpp>

#include <vector>

class MZGridProperties;

struct MoszelSaveGame : DataBaseIDs {
    MZGameProperties MZGP;
    std::vector<int> startGrid;
    std::vector<int> GiveUpGrid;
    float SecondsPlayed = 0;
    int MoveCount = 0;
    bool Completed = false;

    MoszelSaveGame() = default;
    // Builds the record from the grid model and writes it (unless the settings say not to).
    MoszelSaveGame(bool bCompleted, const MZGameProperties& SourceMZGP,
                   const MZGridProperties& SourceGridProperties);
};
BOOST_DESCRIBE_STRUCT(MoszelSaveGame, (DataBaseIDs),
                      (MZGP, startGrid, GiveUpGrid, SecondsPlayed, MoveCount, Completed))

// Records the grid model's puzzle once, when it is left or replaced: completed exactly when
// it is solved. Nothing when there is no puzzle or it was already recorded.
void RecordPuzzle(MZGridProperties& grid);
