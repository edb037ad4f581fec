#pragma once
// The record of one video-grid puzzle as it was left: its options, the start grid, the grid
// as left (unsolved only), the time played and the moves; cloud collection
// "MoszelSaveGame". Here, beside the other records, so that the data explorer reads it
// back; the video-grid game builds and writes it from its grid (moszel/moszel_save_game.h).
#include "core/db/database_ids.h"
#include "core/services/moszel_services.h"

#include <boost/describe.hpp>

#include <vector>

struct MoszelSaveGame : DataBaseIDs {
    MZGameProperties MZGP;
    std::vector<int> startGrid;
    std::vector<int> GiveUpGrid;
    float SecondsPlayed = 0;
    int MoveCount = 0;
    bool Completed = false;
};
BOOST_DESCRIBE_STRUCT(MoszelSaveGame, (DataBaseIDs),
                      (MZGP, startGrid, GiveUpGrid, SecondsPlayed, MoveCount, Completed))
