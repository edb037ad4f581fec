#include "moszel/moszel_save_game.h"

#include "core/app/app.h"
#include "core/db/db_collections.h"
#include "core/records/db_write.h"
#include "core/settings/current_settings.h"
#include "engine/core/clock.h"
#include "moszel/grid_properties.h"

#include <chrono>

MoszelSaveGame::MoszelSaveGame(bool bCompleted, const MZGameProperties& SourceMZGP,
                               const MZGridProperties& SourceGridProperties)
    : MZGP(SourceMZGP), MoveCount(SourceGridProperties.PanelMoveCount), Completed(bCompleted) {
    if (App::GL)
        SecondsPlayed =
            std::chrono::duration<float>(engine::Clock::Now() - SourceGridProperties.StartTime)
                .count();
    startGrid = SourceGridProperties.GridListCopyOrig;
    if (!Completed)
        GiveUpGrid = SourceGridProperties.GridList;
    if (App::CSI->SaveMoszelSaveGame)
        DbWrite::ObjToGS(*this, DbCollections::MoszelSaveGame, "", true, "", "", true, true, "");
}

void RecordPuzzle(MZGridProperties& grid) {
    if (grid.PuzzleRecorded)
        return;
    grid.PuzzleRecorded = true;
    MoszelSaveGame(grid.Finished(), grid.PuzzleMZGP, grid);
}
