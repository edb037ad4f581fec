/*
 * Takes a snapshot of the cache and saves it, all within the constructor, so it has to be made
 * before the entries are removed. App::CSI must be set by then; without App::US or
 * App::CurrUserData the fallbacks -1 and 0 are recorded.
 */
#include "data/content/clear_cache_audit.h"

#include "core/app/app.h"
#include "core/db/db_collections.h"
#include "core/records/db_write.h"
#include "data/content/vid_down_load_manager.h"

#include <algorithm>
#include <limits>

ClearCacheAudit::ClearCacheAudit() {
    const auto& csi = *App::CSI;
    UserCacheSize = App::US ? App::US->UC.UserCacheSize : -1;
    DefCacheSize = csi.DefVidCacheDiskUsage100Mb;
    // Capped, as the field is an int: 3000000000 bytes are recorded as 2147483647.
    ActualCacheSize = static_cast<int>(std::min<std::int64_t>(
        VidDownLoadManager::CurrentDiskUsage(), std::numeric_limits<int>::max()));
    ActualCacheCount = VidDownLoadManager::CachedVideosCount();
    GamesPlayed = App::CurrUserData ? App::CurrUserData->TotalGamesPlayed : 0;
    if (csi.SaveClearCacheAuditVDLM)
        VDLMAtTime = std::make_shared<SaveVDLM>(VidDownLoadManager::GetSaveVDLM());
    SaveToGS();
}

void ClearCacheAudit::SaveToGS() const {
    if (App::CSI->SaveClearCacheAudit)
        DbWrite::NewDocument(*this, DbCollections::ClearCacheAudit);
}
