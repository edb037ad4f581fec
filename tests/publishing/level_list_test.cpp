// The tools' list of level video files.
#include "publishing/level_list.h"
#include "core/menu_system/menu_system_item.h"
#include "tests/publishing/admin_test_env.h"

namespace publishing_test {
namespace {

// Keeps the list's order and any repeats, so comparing the result checks both.
std::vector<std::string> Ids(const LevelList& list) {
    std::vector<std::string> ids;
    for (const auto& item : list.Levels)
        ids.push_back(item.ID);
    return ids;
}

TEST(LevelListTest, AnEntrysVideosAreEachQualityFollowedByItsHighQualityVariant) {
    MenuListItem entry;
    entry.LevelCode = "ABC-X1-Y";
    entry.VersionNo = 2;
    entry.orientation = "P";
    // Index 3 is marked, so quality 3 is followed by 13, the same digit with a 1 before it. The
    // unmarked 1, 5 and 7 stand alone.
    entry.HQVids = std::vector<std::string>{"", "", "", "1", "", "", "", ""};
    LevelList list;
    list.AddLevels(entry);
    list.AddLevels(entry);  // adds nothing
    list.InitArray();
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"ABC-X1-Y-1", "ABC-X1-Y-3", "ABC-X1-Y-13",
                                                   "ABC-X1-Y-5", "ABC-X1-Y-7"}));
    for (const auto& item : list.Levels) {
        EXPECT_EQ(item.Version, 2);
        EXPECT_EQ(item.RenderQuality, -1);
        EXPECT_TRUE(item.IsPortrait);
    }
    // The scene is the part of the level code before the first dash, and one entry's five videos
    // name it once.
    EXPECT_EQ(list.Scenes, (std::vector<std::string>{"ABC"}));
}

TEST(LevelListTest, HighQualityMarksComeFromTheListsQualities) {
    LevelList list;
    list.AddLevel("L-1-3", "L-1", "3", 1, -1, false);
    list.AddLevel("L-1-7", "L-1", "7", 1, -1, false);
    list.AddLevel("L-1-17", "L-1", "17", 1, -1, false);  // outside 0..9: marks nothing
    list.AddLevel("M-1-5", "M-1", "5", 1, -1, false);
    list.InitArray();
    // The marks are indexed by quality, 0 to 9, so 3 and 7 are set here. The 5 of M-1 must not
    // show up among them.
    EXPECT_EQ(list.HQVids("L-1"),
              (std::vector<std::string>{"", "", "", "1", "", "", "", "1", "", ""}));
    // An unknown code still gives ten empty marks, so indexing by quality stays in range.
    EXPECT_EQ(list.HQVids("NONE-1"), std::vector<std::string>(10));
}

TEST(LevelListTest, SavedListsLoadBackAndTheFirstOfARepeatedIdStays) {
    engine::testing::Harness h;
    const auto file = (h.dataDir() / "levels.json").generic_string();
    LevelList list;
    list.AddLevel("A-1-1", "A-1", "1", 3, 20, true);
    list.AddLevel("B-1-1", "B-1", "1", 1, -1, false);
    ASSERT_TRUE(list.Save(file));
    // This save meets an existing file, the case in which a backup numbered from 000 is expected
    // in the Backup folder beside it.
    ASSERT_TRUE(list.Save(file));
    EXPECT_TRUE(fs::exists(h.dataDir() / "Backup" / "levels000.json"));

    LevelList read;
    read.Load(file);
    EXPECT_EQ(Ids(read), (std::vector<std::string>{"A-1-1", "B-1-1"}));
    EXPECT_EQ(read.LevelsDict.at("A-1-1").RenderQuality, 20);
    EXPECT_TRUE(read.Scenes.empty()) << "scenes are not taken from the file";
    // GetSceneList works the scenes out from the loaded levels, although Scenes itself is still
    // empty.
    EXPECT_EQ(read.GetSceneList(), (std::vector<std::string>{"A", "B"}));

    WriteText(h.dataDir() / "twice.json",
              R"({"Levels":[{"ID":"A-1-1","Version":1},{"ID":"A-1-1","Version":2}]})");
    LevelList twice;
    twice.Load((h.dataDir() / "twice.json").generic_string());
    ASSERT_EQ(twice.LevelsDict.size(), 1u);
    // The repeated id carries Version 1 and then 2, so the value tells which of the two was kept.
    EXPECT_EQ(twice.LevelsDict.at("A-1-1").Version, 1);

    LevelList missing;
    missing.AddLevel("K-1-1", "K-1", "1", 1, -1, false);
    missing.Load((h.dataDir() / "none.json").generic_string());
    EXPECT_TRUE(missing.LevelInList("K-1-1")) << "a missing file changes nothing";
}

}  // namespace
}  // namespace publishing_test
