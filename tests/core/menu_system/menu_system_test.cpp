/*
 * Exercises the menu model in memory: moving between lists, finding lists and levels, points by
 * name, web paths, scores and saving. Small builders make levels, sub-menu entries and lists, and
 * the tests join these into a MenuSystem, calling Init where indexes have to be ready. Scores
 * combine tracker ids from the lists with the found ids kept in a LevelStates. App::MS and the
 * registered score rules are shared by the whole process, so the fixtures that set them clear them
 * again in TearDown.
 */
#include "core/menu_system/menu_system.h"

#include "core/app/app.h"
#include "core/menu_system/menu_system_level_codes.h"
#include "core/menu_system/menu_system_score_rules.h"
#include "core/player/level_states.h"
#include "engine/json/json.h"
#include "tests/support/recording_db_access.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Ids = std::vector<std::string>;

// Passing nullopt leaves a tracker list absent, which is not the same as an empty list; the score
// tests use both. The name repeats the code, so it adds a points keyword only if the code contains
// one.
std::shared_ptr<MenuListItem> Level(std::string levelCode, std::optional<Ids> trackers,
                                    std::optional<Ids> bonus = std::nullopt) {
    auto item = std::make_shared<MenuListItem>();
    item->LevelCode = std::move(levelCode);
    item->name = item->LevelCode;
    item->trackerlistarr = std::move(trackers);
    item->Bonustracksarr = std::move(bonus);
    return item;
}

// Only SubMenuCode and the name are set, so LevelCode keeps its default. The code is copied first
// and moved last, as a moved-from string could not be used again.
std::shared_ptr<MenuListItem> SubMenu(std::string code) {
    auto item = std::make_shared<MenuListItem>();
    item->SubMenuCode = code;
    item->name = std::move(code);
    return item;
}

// `code` and `SceneCode` get the same text, so a test can file found trackers under the list's own
// code.
std::shared_ptr<MenuList> List(std::string code,
                               std::vector<std::shared_ptr<MenuListItem>> items = {}) {
    auto list = std::make_shared<MenuList>();
    list->code = code;
    list->SceneCode = std::move(code);
    list->MenuListItems = std::move(items);
    return list;
}

// A menu system of the lists MAIN, A, B and C, prepared as after reading.
class MenuNavigation : public ::testing::Test {
  protected:
    void SetUp() override {
        // MenuList is an optional and needs a value before anything can be pushed. Init comes
        // after the loop so that it sees all four lists.
        ms.MenuList.emplace();
        for (const char* code : {"MAIN", "A", "B", "C"})
            ms.MenuList->push_back(List(code));
        ms.Init();
    }
    std::string Current() { return ms.CurrentMenuList()->code; }
    MenuSystem ms;
};

TEST_F(MenuNavigation, StartsOnTheStartMenu) {
    EXPECT_EQ(Current(), "MAIN");
    EXPECT_EQ(ms.ParentMenuList()->code, "MAIN");  // empty stack: the current list
    // Asking for the current list above has already settled the code on MAIN. A later change of
    // StartMenuCode has no effect, and a copy takes the settled code with it.
    ms.StartMenuCode = "B";
    MenuSystem fresh = ms;
    EXPECT_EQ(fresh.CurrentMenuList()->code, "MAIN");  // the code is fixed once shown
    // A new object with the same lists has shown nothing yet, so its start code still counts. It
    // also works without a call to Init.
    MenuSystem other;
    other.MenuList = ms.MenuList;
    other.StartMenuCode = "B";
    EXPECT_EQ(other.CurrentMenuList()->code, "B");
}

TEST_F(MenuNavigation, BackRetracesTheWayIn) {
    // From MAIN these four moves leave MAIN, A, B, A on the stack, with C as the current list. A
    // menu visited twice is stored twice, so going back shows A, B, A and then MAIN.
    for (const char* code : {"A", "B", "A", "C"})
        ms.ChangeMenu(code);
    EXPECT_EQ(Current(), "C");
    EXPECT_EQ(ms.ParentMenuList()->code, "A");
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        ms.ChangeToParent();
        shown.push_back(Current());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "A"}));
    ms.ChangeToParent();
    EXPECT_EQ(Current(), "MAIN");
    EXPECT_TRUE(ms.parentMenuListCodes().empty());
}

TEST_F(MenuNavigation, UnknownCodesAndAnEmptyStackChangeNothing) {
    ms.ChangeMenu("A");
    // A move to an unknown code must not push the current list either, or the next step back would
    // lead from A to A.
    ms.ChangeMenu("NOPE");
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(ms.parentMenuListCodes(), (std::vector<std::string>{"MAIN"}));
    ms.ChangeToParent();
    // The stack held one entry, so this second step back, like the removal after it, meets an
    // empty stack and has to do nothing.
    ms.ChangeToParent();
    ms.RemoveLastParent();
    EXPECT_EQ(Current(), "MAIN");
    EXPECT_TRUE(ms.parentMenuListCodes().empty());
    EXPECT_EQ(ms.RetMenuList("NOPE"), nullptr);

    // AddParent puts codes on the stack that ParentMenuList reads: after B and C, dropping the
    // last one leaves B as the parent.
    ms.AddParent("B");
    ms.AddParent("C");
    ms.RemoveLastParent();
    EXPECT_EQ(ms.ParentMenuList()->code, "B");
}

TEST(MenuSystemLists, RetMenuListBuildsTheIndexWhenMissingAndKeepsTheFirstOfACode) {
    MenuSystem ms;
    auto first = List("X"), second = List("X");
    // Init is not called, so the first lookup has to build the index. Two lists with code X and a
    // null entry give one index entry, which points to the first list.
    ms.MenuList = {first, second, nullptr};
    EXPECT_EQ(ms.RetMenuList("X"), first);
    EXPECT_EQ(ms.MenuListDict.size(), 1u);
}

TEST(MenuSystemLists, FindLevelTakesTheFirstMatchAndIgnoresTheVersion) {
    MenuSystem ms;
    auto a1 = Level("ABC-1", Ids{"1"}), a1again = Level("ABC-1", Ids{"2"});
    // ABC-1 stands in both lists, and the search over the whole system stops at the one in L1. The
    // search on a single list sees just its own entries, so L2 answers with its own level.
    ms.MenuList = {List("L1", {Level("ABC-2", std::nullopt), a1}), List("L2", {a1again})};
    EXPECT_EQ(ms.FindLevel("ABC-1", 99), a1);
    // FindLevel wants the full code, so a bare scene code finds nothing. Find1STLevelBySceneCode
    // compares the scene part and returns ABC-2, the first entry in list order.
    EXPECT_EQ(ms.FindLevel("ABC", 1), nullptr);
    EXPECT_EQ((*ms.MenuList)[1]->FindLevel("ABC-1"), a1again);
    EXPECT_EQ((*ms.MenuList)[0]->Find1STLevelBySceneCode("ABC")->LevelCode, "ABC-2");
}

// One row of the keyword table: the two texts that are searched and the points expected from them.
struct PointsCase {
    const char* name;
    const char* tags;
    int points;
};

TEST(MenuListItemPoints, ByNameKeyword) {
    // Keywords match inside words, so MEDIUM counts as MED and PANORAMA as PAN. EASY gives 1, MED
    // and DEV give 3, HARD and PAN give 5, and a name without a keyword gives 1. Where two
    // keywords meet, the order of the tests decides, so changing that order changes the points.
    const PointsCase cases[] = {
        {"Harbour EASY", "", 1},
        {"Harbour HARD", "", 5},
        {"Harbour MED HARD", "", 5},  // HARD is tested before MED
        {"Harbour PAN EASY", "", 1},  // EASY is tested before PAN
        {"Harbour MEDIUM", "", 3},
        {"Harbour DEV", "", 3},
        {"Harbour", "DEV", 3},
        {"PANORAMA", "", 5},
        {"PAN", "DEV", 3},        // DEV is tested before PAN
        {"harbour easy", "", 1},  // keywords are upper case: no match, the default
        {"", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.tags);
        MenuListItem item;
        item.name = c.name;
        item.MenuTags = c.tags;
        EXPECT_EQ(item.MaxPoints(), c.points);
        // Difficulty is left at its default of 0 here, and the value then follows the points from
        // the name.
        EXPECT_EQ(item.DifficultyVal(), c.points);
    }
}

TEST(MenuListItemPoints, DifficultyTextAndHighQualityCodes) {
    MenuListItem item;
    item.name = "X HARD";
    EXPECT_EQ(item.DifficultyText(), "Hard");
    // A Difficulty that has been set goes before the keyword in the name. A value without a text
    // of its own, such as 9, is shown as the number.
    item.Difficulty = 2;
    EXPECT_EQ(item.DifficultyText(), "EMed");
    item.Difficulty = 9;
    EXPECT_EQ(item.DifficultyText(), "9");

    EXPECT_EQ(item.getHQ(5), "");  // no HQVids at all
    // The answer is the number in the entry with the index after it: entry 5 holds 1, which gives
    // "15", and entry 3 holds 2, which gives "23". The array has seven entries, so 6 is the last
    // valid index.
    item.HQVids = Ids{"", "1", "", "2", "", "1", ""};
    EXPECT_EQ(item.getHQ(5), "15");
    EXPECT_EQ(item.getHQ(3), "23");
    EXPECT_EQ(item.getHQ(6), "");  // empty entry
    EXPECT_EQ(item.getHQ(7), "");  // beyond the array
    EXPECT_EQ(item.getHQ(-1), "");
    item.HQVids = Ids{"x"};
    EXPECT_EQ(item.getHQ(0), "");  // not a number
}

TEST(MenuListItemPoints, SceneCodeAndLevelCode) {
    MenuListItem item;
    item.name = "PARK";
    // Without a level code the name stands in for the scene. With one, the scene is the text
    // before the first "-", so ABC-1-2 gives ABC.
    EXPECT_EQ(item.SceneCode(), "PARK");
    item.LevelCode = "ABC-1-2";
    item.VersionNo = 4;
    EXPECT_EQ(item.SceneCode(), "ABC");
    item.LevelCode = "ABC";
    EXPECT_EQ(item.SceneCode(), "ABC");
    // The object takes its code and version from the item as it is now, after LevelCode became
    // "ABC".
    const objLevelCode olc(item);
    EXPECT_EQ(olc.LevelCode, "ABC");
    EXPECT_EQ(olc.Version, 4);
    EXPECT_EQ(objLevelCode().Version, 1);
    EXPECT_EQ(LevelListItem().Version, -1);
    EXPECT_EQ(LevelListItem().RenderQuality, -1);
}

// App::MS outlives a test, so it is released here; otherwise later tests would find this menu
// system where they expect none.
class GameWideMenu : public ::testing::Test {
  protected:
    void TearDown() override { App::MS.reset(); }
};

TEST_F(GameWideMenu, DevLevelsAndSortOrdersComeFromAppMS) {
    MenuListItem item;
    item.LevelCode = "PARK-2";
    EXPECT_FALSE(item.IsDevLevel());  // no menu system

    App::MS = std::make_shared<MenuSystem>();
    EXPECT_FALSE(item.IsDevLevel());  // no list
    App::MS->DevLevels = Ids{"PARK-20", "PARK-2"};
    EXPECT_TRUE(item.IsDevLevel());
    // PARK is the beginning of both codes in the list and must still not match.
    item.LevelCode = "PARK";
    EXPECT_FALSE(item.IsDevLevel());  // exact codes only

    MenuSystem local;
    EXPECT_FALSE(local.GetMenuSortOrder("PARK"));
    App::MS->OverrideMenuSortOrders = std::make_shared<MenuSortOrders>();
    App::MS->OverrideMenuSortOrders->MenuSO =
        std::vector<MenuSortOrder>{{"S1", "PARK", Ids{"b", "a"}}, {"S2", "PARK", Ids{"z"}}};
    // The lookup goes through an index, so Init has to run after MenuSO is filled. Both rows have
    // the list code PARK, and S1 is kept because it comes first.
    App::MS->Init();
    const auto order = local.GetMenuSortOrder("PARK");  // another object: App::MS answers
    ASSERT_TRUE(order);
    EXPECT_EQ(order->code, "S1");  // the first of a repeated list code
    EXPECT_FALSE(local.GetMenuSortOrder("MAIN"));

    // With MenuSO absent, InitArray has to give it a value again. It comes back with one entry
    // instead of two, in line with the single index entry for PARK.
    App::MS->OverrideMenuSortOrders->MenuSO.reset();
    App::MS->OverrideMenuSortOrders->InitArray();
    ASSERT_TRUE(App::MS->OverrideMenuSortOrders->MenuSO);
    EXPECT_EQ(App::MS->OverrideMenuSortOrders->MenuSO->size(), 1u);
}

// One row of the path table: the file locations, the scene asked for and the expected folder. An
// empty `sceneDir` means that no path may be given.
struct PathCase {
    const char* what;
    const char* root;
    const char* ext;
    std::vector<ZarvoFileLocationDir> dirs;
    const char* scene;
    const char* sceneDir;
};

TEST(WebPaths, SceneFoldersJoinRootExtensionAndSubFolder) {
    // The path is root, extension, "/", the sub-folder with its own "/" if the scene has one, then
    // the scene and "/". Nothing is put between root and extension: "files/" and "Live" give
    // "files/Live/S/". An empty code, a separator or ".." in the code, and a sub-folder that
    // climbs or starts at "/" give an empty path.
    const PathCase cases[] = {
        {"root ending in / is joined as it stands", "R/", "/X", {}, "S", "R//X/S/"},
        {"no extension", "https://h/c", "", {}, "S", "https://h/c/S/"},
        {"local store root", "files/", "Live", {}, "S", "files/Live/S/"},
        {"scene in a sub-folder", "R", "/X", {{"S", "Sub"}}, "S", "R/X/Sub/S/"},
        {"other scenes stay at the root", "R", "/X", {{"T", "Sub"}}, "S", "R/X/S/"},
        {"empty sub-folder still adds its /", "R", "/X", {{"S", ""}}, "S", "R/X//S/"},
        {"nested sub-folder", "R", "", {{"S", "a/b"}}, "S", "R/a/b/S/"},
        {"backslashes become /", "C:\\Root", "\\Ext", {{"S", "a\\b"}}, "S", "C:/Root/Ext/a/b/S/"},
        {"scene code with a /", "R", "", {}, "S/x", ""},
        {"scene code with a backslash", "R", "", {}, "S\\x", ""},
        {"scene code with ..", "R", "", {}, "..", ""},
        {"empty scene code", "R", "", {}, "", ""},
        {"sub-folder leaving the root", "R", "", {{"S", "../up"}}, "S", ""},
        {"absolute sub-folder", "R", "", {{"S", "/etc"}}, "S", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MenuSystem ms;
        // The locations are filled in without a call to Init, so the lookup has to find
        // sub-folders from the list alone.
        ms.OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
        ms.OverrideDirLocations->RootDir = c.root;
        ms.OverrideDirLocations->RootDirExt = c.ext;
        ms.OverrideDirLocations->FileLocList = c.dirs;
        EXPECT_EQ(ms.ReturnWebScenePath(c.scene), c.sceneDir);
    }
}

TEST(WebPaths, LevelFoldersFollowTheirScene) {
    MenuSystem ms;
    EXPECT_EQ(ms.ReturnWebLevelPath("S-1"), "");  // no file locations
    ms.OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
    ms.OverrideDirLocations->RootDir = "R/";
    ms.OverrideDirLocations->RootDirExt = "/X";
    ms.OverrideDirLocations->FileLocList = {{"S", "Sub"}};
    // This is the scene folder "R//X/Sub/S/" with the full level code after it. For T-2-b the
    // scene is T, which has no sub-folder.
    EXPECT_EQ(ms.ReturnWebLevelPath("S-1"), "R//X/Sub/S/S-1");
    EXPECT_EQ(ms.ReturnWebLevelPath("T-2-b"), "R//X/T/T-2-b");
    EXPECT_EQ(ms.ReturnWebLevelPath("S"), "R//X/Sub/S/S");  // a code without "-"
    // The scene part S is fine in both codes, so the test of the scene alone is not enough: the
    // whole level code has to be checked before it is appended.
    EXPECT_EQ(ms.ReturnWebLevelPath("S-../../x"), "");
    EXPECT_EQ(ms.ReturnWebLevelPath("S-1/x"), "");
}

// Two levels of one scene that share tracker 4, and a bonus tracker in each.
class MenuScores : public ::testing::Test {
  protected:
    void SetUp() override {
        park = List("PARK", {Level("PARK-1", Ids{"1", "2", "4"}, Ids{"2"}),
                             Level("PARK-2", Ids{"4", "5", "12"}, Ids{"12"})});
        // The list's own arrays name each tracker of its levels once. They have to stay in step
        // with the levels above, because the scene scores and the per-level scores are compared
        // with each other.
        park->trackerlistarr = Ids{"1", "2", "4", "5", "12"};
        park->Bonustracksarr = Ids{"2", "12"};
        ms.MenuList = {List("MAIN", {SubMenu("PARK"), Level("SOLO-1", std::nullopt)}), park};
        ms.Init();
    }
    // Writes straight into the map, so a second call for a code replaces its state, whereas
    // LevelStates::Add would keep the first. Found trackers are a comma-separated text, filed
    // under a scene code or a level code.
    void Found(const std::string& code, const std::string& found) {
        LevelState state;
        state.Code = code;
        state.FoundTrackers = found;
        ls.LevelStatesList[code] = state;
    }
    // Empty functions bring back the plain rules. The rules registered in one test hold a
    // reference to a local counter there, so they must not live on after it.
    void TearDown() override { MenuScoreRules::Register(nullptr, nullptr); }

    MenuSystem ms;
    std::shared_ptr<MenuList> park;
    LevelStates ls;
};

TEST_F(MenuScores, SharedTrackersCountOnceForTheScene) {
    EXPECT_EQ(park->MaxSceneScore(false), 5);  // 1, 2, 4, 5, 12: tracker 4 once
    EXPECT_EQ(park->MaxSceneScore(true), 2);
    // Without an argument the bonus trackers are taken off: 5 - 2 = 3 for the scene, and 6 - 2 = 4
    // when each level counts for itself.
    EXPECT_EQ(park->MaxScore(), 3);
    park->ScoreByIndividualLevels = true;  // per level: 4 counts in each
    EXPECT_EQ(park->MaxScore(false), 6);
    EXPECT_EQ(park->MaxScore(true), 2);
    EXPECT_EQ(park->MaxScore(), 4);
}

TEST_F(MenuScores, AbsentTrackerListsCountAsEmpty) {
    // E-1 has no tracker list and E-2 has an empty one; both must count as 0, and the absent list
    // must not be dereferenced.
    auto list = List("EMPTY", {Level("E-1", std::nullopt), Level("E-2", Ids{})});
    EXPECT_EQ(list->MaxSceneScore(false), 0);
    EXPECT_EQ(list->MaxScore(), 0);
    list->ScoreByIndividualLevels = true;
    EXPECT_EQ(list->MaxScore(false), 0);
    EXPECT_EQ(list->Score(&ls), 0);
    EXPECT_EQ(List("NONE")->MaxSceneScore(false), 0);
}

TEST_F(MenuScores, FoundTrackersMatchWholeIds) {
    Found("PARK", "1,12,3");  // "1" must not match inside "12", nor "2" inside "12"
    EXPECT_EQ(park->SceneScore(&ls, false), 2);  // 1 and 12
    EXPECT_EQ(park->SceneScore(&ls, true), 1);   // 12
    // Two found trackers less the one bonus tracker, 12. The found id 3 belongs to no list here
    // and adds nothing.
    EXPECT_EQ(park->Score(&ls), 1);
    EXPECT_EQ(park->SceneScore(nullptr, false), 0);

    const auto& levels = *park->MenuListItems;
    // The first flag chooses the state to read: false takes the scene's state under PARK, true the
    // level's own. The second flag counts against the bonus list instead of the full list.
    EXPECT_EQ(levels[0]->NumFoundTrackers(&ls, false, false), 1);  // 1 of 1, 2, 4
    EXPECT_EQ(levels[1]->NumFoundTrackers(&ls, false, false), 1);  // 12 of 4, 5, 12
    EXPECT_EQ(levels[1]->NumFoundTrackers(&ls, false, true), 1);
    EXPECT_EQ(levels[0]->NumFoundTrackers(&ls, true, false), 0);  // no state for PARK-1

    Found("PARK-1", "4,2");
    park->ScoreByIndividualLevels = true;
    // PARK-1 has found 4 and 2, both in its list, and 2 is its bonus tracker. PARK-2 has no state
    // of its own and adds 0; the scene's state is not used in this mode.
    EXPECT_EQ(park->Score(&ls, false), 2);
    EXPECT_EQ(park->Score(&ls, true), 1);

    MenuListItem blank;
    blank.LevelCode = "PARK-9";
    blank.trackerlistarr = Ids{""};
    // Splitting ",," gives empty parts, which must not match the empty id in the list.
    Found("PARK", ",,");
    EXPECT_EQ(blank.NumFoundTrackers(&ls, false, false), 0);  // one empty id is no tracker
}

TEST_F(MenuScores, SubMenuEntriesTakeTheirListsScores) {
    Found("PARK", "1,4,5,12");
    auto& main = *ms.RetMenuList("MAIN")->MenuListItems;
    EXPECT_EQ(main[0]->TotalMaxScore(&ms, false), 5);
    EXPECT_EQ(main[0]->TotalMaxScore(&ms, true), 2);
    // The last argument picks one count: 1, 4, 5 and 12 are four found trackers, of which 12 is a
    // bonus. Left out, the score rules combine the two, 4 - 1 normal plus 1 bonus.
    EXPECT_EQ(main[0]->Score(&ls, false, &ms, false), 4);
    EXPECT_EQ(main[0]->Score(&ls, false, &ms, true), 1);
    EXPECT_EQ(main[0]->Score(&ls, false, &ms), 4);  // plain rules: 3 normal + 1 bonus
    EXPECT_EQ(main[0]->MaxScore(&ms), 3);           // plain rules: the normal differences
    EXPECT_EQ(main[1]->TotalMaxScore(&ms, false), 0);

    // A code without a list, or no menu system to look it up in, gives 0 rather than a failure.
    auto unknown = SubMenu("GONE");
    EXPECT_EQ(unknown->TotalMaxScore(&ms, false), 0);
    EXPECT_EQ(unknown->Score(&ls, false, &ms, false), 0);
    EXPECT_EQ(unknown->TotalMaxScore(nullptr, false), 0);
}

TEST_F(MenuScores, MaxScoreUsesTheRegisteredRulesAndCachesThem) {
    int calls = 0;
    // Each argument gets its own decimal place, so a swapped or wrong value shows in the result.
    // The counter tells a calculation from a cached answer.
    MenuScoreRules::Register(
        [&](int M, int B_M, bool showAll, int minSuccess,
            const std::optional<std::vector<int>>& t) {
            ++calls;
            return M * 100 + B_M * 10 + (showAll ? 1 : 0) + minSuccess * 1000 +
                   (t ? static_cast<int>(t->size()) * 10000 : 0);
        },
        [](int T, int B, bool) { return T * 10 + B; });
    auto& level = *(*park->MenuListItems)[0];
    level.MinSuccessScore = 2;
    level.DiffLevels = std::vector<int>{0, 5};
    // Two difficulty levels, a minimum of 2, three trackers and one bonus tracker make 22310. The
    // rule receives the full count of 3, with the bonus tracker still in it.
    EXPECT_EQ(level.MaxScore(&ms), 20000 + 2000 + 300 + 10);
    level.MinSuccessScore = 0;
    EXPECT_EQ(level.MaxScore(&ms), 22310);  // cached
    // The second argument forces a new calculation, which now sees the minimum of 0: 20000 + 300 +
    // 10. It is not passed on as showAll, which would have added 1.
    EXPECT_EQ(level.MaxScore(&ms, true), 20310);
    EXPECT_EQ(calls, 2);

    Found("PARK", "1,2");
    // This rule gets the normal count with the bonus already taken off, unlike the one for the
    // maximum: 1 * 10 + 1 = 11.
    EXPECT_EQ(level.Score(&ls, false, &ms), 11);  // normal 1 (tracker 1), bonus 1 (tracker 2)
}

TEST(MenuSave, SavetoDBWritesTheMenuUnderItsTag) {
    MenuSystem ms;
    ms.VersionNo = 7;
    ms.SavetoDB("MAIN2", "LIVE");  // no database: dropped, fields still set
    EXPECT_EQ(ms.code, "MAIN2");
    EXPECT_EQ(ms.tag, "LIVE");

    RecordingDbAccess db;
    db.Register();
    ms.SavetoDB("MAIN3", "BETA");
    const auto writes = db.WritesTo("MenusBase31");
    // The first save ran before Register, so just the second one may be recorded.
    ASSERT_EQ(writes.size(), 1u);
    const DbCall& w = writes[0];
    EXPECT_EQ(w.Op, "ObjToGS");
    EXPECT_EQ(w.CollectionIndex, "BETA");
    EXPECT_EQ(w.PathRoot, "");
    EXPECT_EQ(w.SrchKey, "");
    EXPECT_FALSE(w.InsertNewDoc || w.PlayerObject || w.MergeDoc);
    EXPECT_EQ(w.Object["code"], "MAIN3");
    EXPECT_EQ(w.Object["tag"], "BETA");
    // The whole menu is stored as text inside the object, beside code and tag, so it needs a parse
    // of its own. The new tag is in that text too, which shows that the fields are set before the
    // menu is written out.
    const auto back = engine::json::FromJson<MenuSystem>(w.Object["JSON"].get<std::string>());
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value().VersionNo, 7);
    EXPECT_EQ(back.value().tag, "BETA");
}

}  // namespace
