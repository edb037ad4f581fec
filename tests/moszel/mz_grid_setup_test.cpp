// The video-grid game's main-menu tiles on a four-column grid: the Info tile, one tile per
// entry, the blanks that end the section's row, and how a library video's icon is shown.
#include "moszel/mz_grid_setup.h"
#include "core/app/app.h"
#include "core/menu_system/menu_system_moszel_levels.h"
#include "core/zrf/zrf_screen.h"
#include "engine/core/device.h"
#include "engine/testing/harness.h"
#include "menu/my_grid_item_model.h"
#include "moszel/mz_vid_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Type = enumMenuItemType;

// Reads the global list that loadOSALevelButtons fills, so that list must be set.
std::vector<Type> Types() {
    std::vector<Type> types;
    for (const auto& t : *App::GridMenuItems)
        types.push_back(t->MenuItemType);
    return types;
}

// Section(true, 5, Type::Moszel, 2) gives Info, five Moszel and two Blank: eight tiles, two full
// rows of four.
std::vector<Type> Section(bool info, int entries, Type entry, int blanks) {
    std::vector<Type> types;
    if (info)
        types.push_back(Type::Info);
    types.insert(types.end(), entries, entry);
    types.insert(types.end(), blanks, Type::Blank);
    return types;
}

class GridTiles : public ::testing::Test {
  protected:
    GridTiles() {
        engine::Screen::Set(3840, 2160, 96);  // 40 inches wide: four columns
        App::MVL = std::make_shared<MZVidList>();
    }
    void Videos(int n) {
        for (int i = 0; i < n; ++i)
            App::MVL->AddVid(std::make_shared<MZVid>("/v/" + std::to_string(i) + ".mp4",
                                                     "v" + std::to_string(i), "",
                                                     MZVidType::Normal));
    }
    engine::testing::Harness h;
};

TEST_F(GridTiles, EachSectionEndsItsRow) {
    // The blank counts below hold for four columns only, so a different width stops the test here.
    ASSERT_EQ(ZRF::X::GetGridColumnCountWidth(), 4);
    struct Case {
        int videos;
        bool info;
        int blanks;
    };
    // Blanks fill the started row, and where that takes fewer than two, a whole further row is
    // added: 2 tiles get 2, 3 get 1 + 4 = 5, 4 get 0 + 4. The Info tile counts as well, so 3
    // videos with it also get 4.
    for (const Case c : {Case{2, false, 2}, Case{3, false, 5}, Case{4, false, 4}, Case{3, true, 4},
                         Case{0, true, 0}}) {
        App::MVL = std::make_shared<MZVidList>();
        Videos(c.videos);
        // Cleared for each case, because a section is appended to the tiles already in the list.
        App::GridMenuItems = nullptr;
        MZUserGridSetup().loadOSALevelButtons(nullptr, c.info);
        ASSERT_TRUE(App::GridMenuItems);
        // The Info tile is expected only beside at least one video: an empty library yields no
        // tiles even when info is asked for.
        EXPECT_EQ(Types(), Section(c.info && c.videos > 0, c.videos, Type::MZVid, c.blanks))
            << c.videos << " videos, info " << c.info;
    }

    auto levels = std::make_shared<MZFileList>();
    // The list is reached through -> below, so it is given an empty vector before anything is
    // pushed.
    levels->FileList = std::vector<MZFile>();
    for (const char* code : {"A", "B", "C", "D", "E"})
        levels->FileList->push_back({"MZFile", code, std::string("Level ") + code});
    App::GridMenuItems = nullptr;
    MZGridSetup().loadOSALevelButtons(levels, nullptr, true);
    // Info and five levels are 6 tiles; two blanks complete the second row.
    EXPECT_EQ(Types(), Section(true, 5, Type::Moszel, 2));
    // Index 0 is the Info tile, so the first level is at 1.
    EXPECT_EQ((*App::GridMenuItems)[1]->LevelCode, "A");
    EXPECT_EQ((*App::GridMenuItems)[1]->title, "Level A");
    EXPECT_EQ((*App::GridMenuItems)[1]->Difficulty, 1);

    // A section follows the tiles already there.
    MZUserGridSetup().loadOSALevelButtons(nullptr, false);
    EXPECT_EQ(App::GridMenuItems->size(), 8u) << "an empty library adds nothing";
}

TEST_F(GridTiles, AVideosIconIsShownByItsKind) {
    struct Case {
        const char* name;
        MZVidType type;
        bool hasIcon;
        float snapTime;
        int versionNo;
        bool downloadedImage;
    };
    // VersionNo is 1 for a captured icon whatever its snap time, -1 for the site's thumbnail,
    // marked by a snap time of -1, and 0 without an icon. DownLoadedImage follows the video's type
    // alone, even where there is no icon.
    const Case cases[] = {
        {"device video with a captured icon", MZVidType::Normal, true, 2.5f, 1, true},
        {"video-site video with the site's thumbnail", MZVidType::YouTubeVideo, true, -1, -1,
         false},
        {"video-site video with a captured icon", MZVidType::YouTubeVideo, true, 3, 1, false},
        {"video without an icon", MZVidType::Normal, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        App::MVL = std::make_shared<MZVidList>();
        auto video = std::make_shared<MZVid>("/v/a.mp4", "a", "", c.type);
        video->HasIcon = c.hasIcon;
        video->IconSnapTime = c.snapTime;
        App::MVL->AddVid(video);
        App::GridMenuItems = nullptr;
        MZUserGridSetup().loadOSALevelButtons(nullptr, false);
        // With one video and no Info tile, the front tile is the video's.
        const MyGridItemModel& tile = *App::GridMenuItems->front();
        EXPECT_EQ(tile.LevelCode, std::to_string(video->ID)) << c.name;
        EXPECT_EQ(tile.VersionNo, c.versionNo) << c.name;
        EXPECT_EQ(tile.DownLoadedImage, c.downloadedImage) << c.name;
    }
}

}  // namespace
