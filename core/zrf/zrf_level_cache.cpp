#include "core/zrf/zrf_level_cache.h"

#include "core/app/app.h"
#include "core/menu_system/menu_system.h"
#include "core/zrf/zrf_file_names.h"
#include "core/zrf/zrf_movie_quality.h"

namespace ZRF::X {

bool IsLevelVideoCached(const MenuListItem& Mli) {
    if (!LevelCacheQuery::VideoCached)
        return false;
    const std::string name =
        SourceFileName(Mli.LevelCode, CalcDeviceMovieQuality(Mli.HQVids), Mli.VersionNo);
    return LevelCacheQuery::VideoCached(name, Mli.VersionNo);
}

bool ShowMenuItemDownLoadIcon(const MenuListItem& Mli) {
    if (!App::CSI->ShowLevelDownLoadedImage || Mli.IsSpecial)
        return false;
    return IsLevelVideoCached(Mli);
}

bool ShowLevelDownLoadIcon(const std::string& LevelCode, int VersionNo) {
    if (!App::MS)
        return false;
    const auto item = App::MS->FindLevel(LevelCode, VersionNo);
    return item && ShowMenuItemDownLoadIcon(*item);
}

}  // namespace ZRF::X
