/*
 * Turns level files and library videos into menu tiles and appends them to the shared
 * App::GridMenuItems. Both builders go through AppendSection, which does the counting and padding
 * and asks a callback for each entry's tile. MZGridTiles only picks the source list and passes it
 * on. Sections pile up in the order of the calls, since nothing here empties the shared list.
 */
#include "moszel/mz_grid_setup.h"

#include "core/app/app.h"
#include "core/menu_system/menu_system.h"
#include "core/menu_system/menu_system_moszel_levels.h"
#include "core/zrf/zrf_screen.h"
#include "menu/menu_scene_display.h"
#include "menu/my_grid_item_model.h"
#include "moszel/mz_vid_list.h"
#include "moszel/scene_icon_manager.h"

#include <functional>

namespace {

using Tiles = std::vector<std::shared_ptr<MyGridItemModel>>;

// Info tiles get no difficulty. The other kinds start at difficulty 1, with a BCR only when a
// screen is given.
std::shared_ptr<MyGridItemModel> Tile(enumMenuItemType type, MenuSceneDisplay* SD) {
    auto tile = std::make_shared<MyGridItemModel>();
    tile->MenuItemType = type;
    if (type != enumMenuItemType::Info) {
        tile->Difficulty = 1;
        if (SD)
            tile->BCR = SD->GetDifficultyBCR(1);
    }
    return tile;
}

// The steps both builders share: the screen's flags, an Info tile first when asked, one tile
// per entry, blanks to the end of the row (a whole row when the entries end one).
void AppendSection(MenuSceneDisplay* SD, bool IncludeInfo, std::size_t n,
                   const std::function<std::shared_ptr<MyGridItemModel>(std::size_t)>& make) {
    if (SD) {
        SD->SceneStarted = false;
        SD->SetLoginSecretButtons();
    }
    const int c = std::max(1, ZRF::X::GetGridColumnCountWidth());
    Tiles added;
    // With no entries the section adds nothing, not even the Info tile or blanks.
    if (n > 0) {
        if (IncludeInfo)
            added.push_back(Tile(enumMenuItemType::Info, SD));
        for (std::size_t k = 1; k <= n; ++k) {
            // Refreshes the count text once for each of the first c * c entries: nine times at
            // most with 3 columns.
            if (static_cast<int>(k) <= c * c)
                VideoGridTiles::Current().SetConnectDownloadText();
            added.push_back(make(k - 1));
        }
        // With c = 4 and n = 5, the Info tile makes six tiles and 4 - 6 % 4 = 2 blanks; without it
        // there are five tiles and 5 - 2 = 3 blanks. Both end at eight, two full rows.
        const int blanks = c + (IncludeInfo ? 0 : 1) - static_cast<int>((n + 1) % c);
        for (int b = 0; b < blanks; ++b)
            added.push_back(Tile(enumMenuItemType::Blank, SD));
    }
    if (!App::GridMenuItems)
        App::GridMenuItems = std::make_shared<Tiles>();
    App::GridMenuItems->insert(App::GridMenuItems->end(), added.begin(), added.end());
}

}  // namespace

void MZGridSetup::loadOSALevelButtons(const std::shared_ptr<MZFileList>& MZFL, MenuSceneDisplay* SD,
                                      bool IncludeInfo) {
    // Stands in for a missing list, so the reference below has something to bind to and the
    // section comes out empty.
    const std::vector<MZFile> none;
    const std::vector<MZFile>& files = MZFL && MZFL->FileList ? *MZFL->FileList : none;
    AppendSection(SD, IncludeInfo, files.size(), [&](std::size_t i) {
        auto tile = Tile(enumMenuItemType::Moszel, SD);
        tile->LevelCode = files[i].Code;
        tile->title = files[i].Description;
        return tile;
    });
}

void MZUserGridSetup::loadOSALevelButtons(MenuSceneDisplay* SD, bool IncludeInfo) {
    const MZVidList& library = MZVidList::Current();
    const auto& videos = library.VidList;
    AppendSection(SD, IncludeInfo, videos.size(), [&](std::size_t i) {
        const MZVid& video = *videos[i];
        auto tile = Tile(enumMenuItemType::MZVid, SD);
        tile->LevelCode = std::to_string(video.ID);
        tile->title = video.Name;
        const bool site = video.enumVidType() == MZVidType::YouTubeVideo;
        // 0 means no icon, -1 a YouTube video with an icon but no snap time, and 1 any other video
        // with an icon.
        tile->VersionNo = !video.HasIcon ? 0 : (site && video.IconSnapTime <= 0 ? -1 : 1);
        tile->DownLoadedImage = !site;
        return tile;
    });
}

void MZGridTiles::AppendLevelTiles(MenuSceneDisplay* SD, bool IncludeInfo) {
    levels_.loadOSALevelButtons(App::MS ? App::MS->MoszelLevels : nullptr, SD, IncludeInfo);
}

void MZGridTiles::AppendUserVideoTiles(MenuSceneDisplay* SD, bool IncludeInfo) {
    MZUserGridSetup().loadOSALevelButtons(SD, IncludeInfo);
}

void MZGridTiles::SetConnectDownloadText() {
    SceneIconManager::SetConnectDownloadText();
}
