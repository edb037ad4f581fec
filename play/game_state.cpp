/*
 * Stamps the record with the build version even when settings are absent or logging is off and
 * nothing is stored.
 */
#include "play/game_state.h"

#include "core/app/app.h"
#include "core/db/db_collections.h"
#include "core/records/db_write.h"
#include "core/settings/current_settings.h"

void GameState::SaveToGS() {
    ZRVersion = ZRF::X::BuildVersion();
    if (App::CSI && App::CSI->SaveGameStateLogs)
        DbWrite::ObjToGS(*this, DbCollections::PlayedGames, "", true, "", "", true, true, "");
}
