/*
 * Turns a puzzle's grid state into a save record and hands it to the database writer, with
 * RecordPuzzle limiting this to once per puzzle through the grid's PuzzleRecorded flag.
 */
#include "moszel/moszel_save_game.h"

#include "core/app/app.h"
#include "core/db/db_collections.h"
#include "core/records/db_write.h"
#include "core/settings/current_settings.h"
#include "engine/core/clock.h"
#include "moszel/grid_properties.h"

#include <chrono>

MoszelSaveGame MoszelSaveGameOf(bool bCompleted, const MZGameProperties& SourceMZGP,
                                const MZGridProperties& SourceGridProperties) {
    MoszelSaveGame record;
    record.MZGP = SourceMZGP;
    record.MoveCount = SourceGridProperties.PanelMoveCount;
    record.Completed = bCompleted;
    // Without App::GL the played time keeps the record's default.
    if (App::GL)
        record.SecondsPlayed =
            std::chrono::duration<float>(engine::Clock::Now() - SourceGridProperties.StartTime)
                .count();
    record.startGrid = SourceGridProperties.GridListCopyOrig;
    // Only an unsolved puzzle stores the grid as it was left.
    if (!record.Completed)
        record.GiveUpGrid = SourceGridProperties.GridList;
    if (App::CSI->SaveMoszelSaveGame)
        DbWrite::ObjToGS(record, DbCollections::MoszelSaveGame, "", true, "", "", true, true, "");
    return record;
}

void RecordPuzzle(MZGridProperties& grid) {
    if (grid.PuzzleRecorded)
        return;
    // Set before the record is built, so a repeated call returns early.
    grid.PuzzleRecorded = true;
    MoszelSaveGameOf(grid.Finished(), grid.PuzzleMZGP, grid);
}
