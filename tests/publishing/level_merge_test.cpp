// The level-data merge: a menu system whose entries take their level files' data, the
// overrides, the high-quality marks, hint versions, lesson plan and sort orders.
#include "engine/json/json.h"
#include "engine/testing/log_capture.h"
#include "publishing/level_overrides.h"
#include "tests/publishing/admin_test_env.h"
#include "tests/publishing/level_files.h"

#include <nlohmann/json.hpp>

namespace publishing_test {
namespace {

// The menu as the builder leaves it: MAIN has two levels and a sub-menu entry; TWICE holds
// a level whose file names another code, a level without a file, one level twice and the
// test level.
constexpr const char* kMenu = R"({
 "StartMenuCode": "MAIN", "code": "MAIN", "tag": "DEV",
 "MenuList": [
  {"code": "MAIN", "MenuListItems": [
    {"name": "a1", "LevelCode": "AAA-1", "VersionNo": 0, "title": "menu title"},
    {"name": "a2", "LevelCode": "AAA-2", "VersionNo": 3},
    {"name": "to twice", "SubMenuCode": "TWICE"}]},
  {"code": "TWICE", "MenuListItems": [
    {"name": "c1", "LevelCode": "CCC-1", "VersionNo": 1, "title": "kept"},
    {"name": "b1", "LevelCode": "BBB-1", "VersionNo": 1, "title": "no file"},
    {"name": "d1", "LevelCode": "DDD-1", "VersionNo": 1},
    {"name": "d1 again", "LevelCode": "DDD-1", "VersionNo": 1},
    {"name": "test", "LevelCode": "TRNR7-LERO-SYNC3", "VersionNo": 1}]}
 ],
 "OverrideMenuSortOrders": {"MenuSO": [
   {"code": "old", "MenuListCode": "MAIN", "MenuItemName": ["old"]},
   {"code": "twice", "MenuListCode": "TWICE", "MenuItemName": ["DDD-1"]}]}
})";

// Each test starts from the same menu, level files, sort orders and hint list, changes the
// screen's fields or switches it needs, and then calls Merge. The results are read back from the
// written file, or from the screen's own lists, counters and status text.
class LevelMergeTest : public AdminSceneTest {
  protected:
    void SetUp() override {
        AdminSceneTest::SetUp();
        menus = Dir("menus");
        levels = Dir("levels");
        overrides = Dir("overrides");
        // This is a static member rather than a field of the screen, so it has to point into the
        // test's own folder before a merge reads the hint list or writes overrides there.
        ScenesHintsList::SceneOverRidesDir = overrides.generic_string();
        WriteText(menus / "menu.json", kMenu);
        // AAA-1's file says version 0 and plays forward and back; AAA-2's trackers 1 and 2
        // are out of use.
        Level({.code = "AAA-1",
               .version = 0,
               .levelname = "First",
               .difficulty = 2,
               .minScore = 3,
               .orientation = "P",
               .trackers = {{}, {}},
               .reverse = true},
              "AAA-1", 1);
        Level({.code = "AAA-2",
               .version = 3,
               .levelname = "Second",
               .trackers = {{.use = false}, {.use = false}, {.bonus = true}}},
              "AAA-2", 3);
        // The name and the content disagree on purpose: the file is found for the entry CCC-1 but
        // holds the level CCC-9.
        Level({.code = "CCC-9", .levelname = "Other code"}, "CCC-1", 1);
        Level({.code = "DDD-1", .levelname = "Dee", .trackers = {{}}}, "DDD-1", 1);
        WriteText(Dir("sort") / "SO-MAIN.json",
                  R"({"code": "SO-MAIN", "MenuListCode": "MAIN", "MenuItemName": ["AAA-2"]})");
        WriteText(
            Dir("sort") / "SO-MAINPORT.json",
            R"({"code": "SO-MAINPORT", "MenuListCode": "MAINPORT", "MenuItemName": ["AAA-1"]})");
        // One marked video, quality 3 of AAA-2. It sets index 3 of that entry's marks and adds
        // quality 13 to its videos; the other levels get neither.
        WriteText(h.dataDir() / "hq.json",
                  R"({"Levels": [{"ID": "AAA-2-3", "LevelCode": "AAA-2", "MovieQuality": "3"}]})");
        WriteText(
            overrides / "ScenesHintList.json",
            R"({"Scenes": [{"Scenecode": "AAA", "Use": 1, "VersionNo": 4, "HintList": ""}]})");
        Set("MenuJSONDir", menus);
        Set("LevelJSONDir", levels);
        Set("ImpMenuJSONFileName", menus / "menu.json");
        Set("ExpMenuJSONFileName", menus / "export.json");
        Set("UpdateSortOrdDirIF", h.dataDir() / "sort");
        Set("HQLevelsFile", h.dataDir() / "hq.json");
        Set("levelVidsJsonFileName_InputField", h.dataDir() / "videos.json");
    }

    // The code and version in the file name are given apart from those inside the level, so the
    // two can differ. AAA-1 uses this as well: its file is named for version 1 while the level in
    // it says 0.
    void Level(TestLevel level, const std::string& fileCode, int fileVersion) {
        WriteText(levels / ("level-" + fileCode + "-" + std::to_string(fileVersion) + ".json"),
                  LevelJson(level));
    }

    // Loads the menu, merges the level data into it and parses the file that the merge wrote:
    // export.json with the export option, otherwise menu.json itself. The load has to come first,
    // because the update works on the loaded menu system. The checks in here are EXPECTs, since
    // gtest's ASSERT macros need a function returning void; a file that can't be parsed gives
    // null, so callers assert the result before using it.
    std::shared_ptr<MenuSystem> Merge(bool exportFile = true) {
        Switch("UseExportMenuSystemsFile", exportFile);
        screen->LoadMenuSystem();
        EXPECT_TRUE(screen->UpdateLoadedMenuSystemwithLevelData()) << StatusText();
        std::string error;
        auto ms = MenuSystem::ReadJson(ReadText(menus / (exportFile ? "export.json" : "menu.json")),
                                       &error);
        EXPECT_TRUE(ms) << error;
        return ms;
    }

    fs::path menus, levels, overrides;
};

TEST_F(LevelMergeTest, EntriesTakeTheirLevelFilesData) {
    auto ms = Merge();
    ASSERT_TRUE(ms);
    auto a1 = ms->FindLevel("AAA-1");
    auto a2 = ms->FindLevel("AAA-2");
    EXPECT_EQ(a1->VersionNo, 1) << "version 0 becomes 1";
    EXPECT_EQ(a2->VersionNo, 3);
    EXPECT_EQ(a1->title, "First");
    EXPECT_EQ(a1->Difficulty, 2);
    EXPECT_EQ(a1->MinSuccessScore, 3);
    EXPECT_EQ(a1->orientation, "P");
    EXPECT_EQ(a1->movement, "M");
    // LevelJson also writes a tracker with id 0 that is in use, yet it is not listed here: only
    // the level's own trackers count, and of those only the ones in use. AAA-2 has three, with 1
    // and 2 out of use, which leaves "3".
    EXPECT_EQ(a1->trackerlistarr, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(a2->trackerlistarr, (std::vector<std::string>{"3"}));
    EXPECT_EQ(a2->Bonustracksarr, (std::vector<std::string>{"3"}));
    // The list's union: each new entry's ids first.
    EXPECT_EQ(ms->RetMenuList("MAIN")->trackerlistarr, (std::vector<std::string>{"3", "1", "2"}));
    EXPECT_EQ(ms->RetMenuList("MAIN")->Bonustracksarr, (std::vector<std::string>{"3"}));
    // High-quality marks, hint versions, the lesson plan.
    EXPECT_EQ(a2->HQVids, (std::vector<std::string>{"", "", "", "1", "", "", "", "", "", ""}));
    EXPECT_EQ(a1->HQVids, std::vector<std::string>(10));
    // Hint versions go by scene: AAA has version 4 in the hint list, and DDD, which is not in it,
    // stays at 0.
    EXPECT_EQ(a1->HintsVersionNo, 4);
    EXPECT_EQ(ms->FindLevel("DDD-1")->HintsVersionNo, 0);
}

TEST_F(LevelMergeTest, EntriesWithoutAReadableLevelOfTheirCodeStayAsTheyWere) {
    auto ms = Merge();
    ASSERT_TRUE(ms);
    EXPECT_EQ(ms->FindLevel("CCC-1")->title, "kept") << "its file holds CCC-9";
    EXPECT_EQ(ms->FindLevel("BBB-1")->title, "no file");
    EXPECT_NE(StatusText().find("Failed Adding Level to dict"), std::string::npos);
    // The dictionary goes by the code inside the file, so CCC-9 is in it even though no menu entry
    // took its data.
    EXPECT_TRUE(screen->LevelListDict.count("CCC-9"));
    // The list follows the menu's order and holds one code for each merged entry, so DDD-1, which
    // the menu has twice, is there twice. BBB-1, CCC-1 and the test level are left out.
    EXPECT_EQ(screen->LevelList, (std::vector<std::string>{"AAA-1", "AAA-2", "DDD-1", "DDD-1"}));
}

TEST_F(LevelMergeTest, OptionsOfTheScreenShapeTheMergedFile) {
    Set("FirstLessonCodeIF", std::string("AAA-1"));
    Set("LessonPlanIF", std::string("AAA-2,DDD-1"));
    Switch("TestAllLevels", true);
    Switch("DevLevelsOverride", true);
    Set("DevLevelsIF", std::string("DDD-1,X-1"));
    Switch("togCreateLevelJsonFile", true);
    auto ms = Merge();
    ASSERT_TRUE(ms);
    // The lesson plan is split at its commas and becomes the next levels of the first lesson's
    // entry.
    EXPECT_EQ(ms->FindLevel("AAA-1")->NextLevelCodes, (std::vector<std::string>{"AAA-2", "DDD-1"}));
    auto test = ms->FindLevel("TRNR7-LERO-SYNC3");
    EXPECT_EQ(test->title, "Test ALL");
    // The test level leads on to the merged levels exactly as LevelList has them, the repeated
    // DDD-1 included.
    EXPECT_EQ(test->NextLevelCodes, screen->LevelList);
    // X-1 is kept although the menu has no such level: the codes are taken as typed, not looked
    // up.
    EXPECT_EQ(ms->DevLevels, (std::vector<std::string>{"DDD-1", "X-1"}));
    // The level-video list holds a level met twice once.
    LevelList videos;
    videos.Load((h.dataDir() / "videos.json").generic_string());
    // A level has four videos, qualities 1, 3, 5 and 7, and AAA-2 has 13 as a fifth. DDD-1 adds
    // its four once although the menu has it twice, so the total is 13.
    EXPECT_EQ(videos.Levels.size(), 4u + 5u + 4u) << "AAA-1, AAA-2 with 13, DDD-1";
    EXPECT_TRUE(videos.LevelInList("AAA-2-13"));
}

TEST_F(LevelMergeTest, CountersReadTheMergedMenuSystemsDeveloperLevels) {
    auto game = std::make_shared<MenuSystem>();
    // The running game's menu system names a different developer level from the merged one.
    // Counting by this list would make AAA-1 the developer level and give counters of 1 and 3
    // instead of 2 and 2.
    game->DevLevels = std::vector<std::string>{"AAA-1"};
    App::MS = game;
    Switch("DevLevelsOverride", true);
    Set("DevLevelsIF", std::string("DDD-1"));
    engine::testing::LogCapture log;
    Merge();
    // DDD-1 is the developer level and is counted for both of its entries; AAA-1 and AAA-2 make up
    // the other counter.
    EXPECT_EQ(screen->DevLevelCounter, 2);
    EXPECT_EQ(screen->LevelCounter, 2);
    // AAA-1 includes its reverse, so just 50 of its 100 frames count, while AAA-2 counts all 100.
    // The seconds are not halved: each level gives 100 / 25 = 4.
    EXPECT_FLOAT_EQ(screen->FrameCounter, 50 + 100);
    EXPECT_FLOAT_EQ(screen->LevelSecs, 4 + 4);
    EXPECT_TRUE(log.Contains("Level Details 2 2 - 150 - 8"));
}

TEST_F(LevelMergeTest, SortOrdersComeFromTheFolderAndOthersAreKept) {
    auto ms = Merge();
    ASSERT_TRUE(ms && ms->OverrideMenuSortOrders);
    const auto& orders = ms->OverrideMenuSortOrders->MenuSODict;
    ASSERT_TRUE(orders.count("MAIN"));
    // The folder's order replaces the one the menu file had for MAIN, which named "old". Orders
    // are matched by MenuListCode, not by their own code.
    EXPECT_EQ(orders.at("MAIN").MenuItemName, (std::vector<std::string>{"AAA-2"}));
    EXPECT_TRUE(orders.count("MAINPORT"));
    ASSERT_TRUE(orders.count("TWICE")) << "a list the folder has no file for keeps its own";
    EXPECT_EQ(orders.at("TWICE").MenuItemName, (std::vector<std::string>{"DDD-1"}));
}

TEST_F(LevelMergeTest, WithoutTheExportOptionTheImportFileIsReplacedAndBackedUp) {
    auto ms = Merge(false);
    ASSERT_TRUE(ms);
    EXPECT_EQ(ms->FindLevel("AAA-1")->title, "First");
    // The backup must equal the import file byte for byte, since the merge writes over the only
    // other copy.
    EXPECT_EQ(ReadText(menus / "Backup" / "menu000.json"), kMenu);
    EXPECT_FALSE(fs::exists(menus / "export.json"));
}

TEST_F(LevelMergeTest, FirstMeetingsAreRecordedAndLaterMergesTakeTheOverrides) {
    Merge();
    const fs::path file = overrides / "MenuLevelOverrides.json";
    ASSERT_TRUE(fs::exists(file));
    const std::string text = ReadText(file);
    // Sorted by level code, each override ending a line.
    EXPECT_LT(text.find("AAA-1"), text.find("AAA-2"));
    EXPECT_LT(text.find("AAA-2"), text.find("DDD-1"));
    // Three overrides end a line each, and two more line ends belong to the text around them.
    // DDD-1 is met twice in the menu but recorded once; a second record would make the count 6.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3 + 1 + 1);

    // A second merge meets no new level: the file is not written again.
    Merge();
    // Writing over the existing overrides file would leave a backup in this folder, so a count of
    // 0 shows that the file was not written.
    EXPECT_EQ(BackupCount(overrides), 0);

    // The maker's corrections win over the level files.
    WriteText(file, R"({"LOSArray":[
{"title":"Over","LevelCode":"AAA-1","MinSuccessScore":9,"Difficulty":5,"DiffLevels":[0,0,0,0,0]},
{"title":"Second","LevelCode":"AAA-2","MinSuccessScore":0,"Difficulty":1,"DiffLevels":[0,3,0,0,0]},
{"title":"Dee","LevelCode":"DDD-1","MinSuccessScore":0,"Difficulty":1,"DiffLevels":null}]})");
    // The capture starts after the two earlier merges, so the messages checked below come from the
    // merge that reads the corrected file.
    engine::testing::LogCapture log;
    auto ms = Merge();
    ASSERT_TRUE(ms);
    auto a1 = ms->FindLevel("AAA-1");
    EXPECT_EQ(a1->title, "Over");
    EXPECT_EQ(a1->Difficulty, 5);
    EXPECT_EQ(a1->MinSuccessScore, 9);
    EXPECT_FALSE(a1->DiffLevels) << "all zeros clear them";
    // Unlike the all-zero list of AAA-1, one value other than zero is enough for the list to be
    // kept whole, zeros included.
    EXPECT_EQ(ms->FindLevel("AAA-2")->DiffLevels, (std::vector<int>{0, 3, 0, 0, 0}));
    EXPECT_TRUE(log.Contains("Level override AAA-1: title 'Over' instead of the level's 'First'"));
    EXPECT_TRUE(log.Contains("Level override AAA-1: difficulty 5 instead of the level's 2"));
    EXPECT_TRUE(log.Contains("Level override AAA-1: minimum score 9 instead of the level's 3"));
    // This override repeats the level's own title, difficulty and minimum score, and only
    // differences in those are logged. Its DiffLevels were taken without a message.
    EXPECT_FALSE(log.Contains("Level override AAA-2"));
}

// On a fresh data folder nothing has made the scenes' override folder yet.
TEST_F(LevelMergeTest, TheFirstMergeMakesTheOverridesFolder) {
    // Two folder levels are missing here, so making just the last one would not be enough. The
    // hint list is missing with them, and the merge must still succeed.
    const fs::path fresh = h.dataDir() / "fresh" / "SceneOverRides";
    ScenesHintsList::SceneOverRidesDir = fresh.generic_string();
    ASSERT_FALSE(fs::exists(fresh));
    ASSERT_TRUE(Merge());
    EXPECT_NE(ReadText(fresh / "MenuLevelOverrides.json").find("AAA-1"), std::string::npos);
}

// Whatever the file holds, from nothing at all to text that is not JSON, LOSD must exist and be
// empty, so that it can be used without a null check.
TEST(LevelOverridesTest, EmptyOrBracesOnlyFilesStartWithNone) {
    engine::testing::Harness h;
    for (const char* text : {"", "{}", "{} trailing", "not json"}) {
        const auto file = (h.dataDir() / "o.json").generic_string();
        WriteText(file, text);
        LevelOverrides los(true, file);
        ASSERT_TRUE(los.LOSD) << text;
        EXPECT_TRUE(los.LOSD->empty()) << text;
    }
}

TEST_F(LevelMergeTest, AMissingMenuFileLoadsNothing) {
    Set("ImpMenuJSONFileName", menus / "none.json");
    screen->LoadMenuSystem();
    // A failed load leaves the screen without a menu system, and the reason is given in the status
    // text.
    EXPECT_FALSE(screen->MS);
    EXPECT_NE(StatusText().find("Can not find"), std::string::npos);
}

}  // namespace
}  // namespace publishing_test
