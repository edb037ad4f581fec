/*
 * Checks the tiles that ZRGridSetup appends to App::GridMenuItems for a described menu. A test
 * hands lists and sort orders to UseMenu, changes settings or player state where needed, runs
 * loadOSALevelButtons and compares TilesText with a string worked out by hand. The App objects are
 * global, so both fixtures reset them before and after a test, and both set a screen of three
 * columns, on which the expected filler counts rest. A table drives the rules of order and
 * filtering; separate tests cover bad data, a large menu and a list that already holds a tile.
 */
#include "menu/zr_grid_setup.h"

#include "core/player/level_states.h"
#include "engine/testing/log_capture.h"
#include "menu/my_grid_item_model.h"
#include "menu_test_env.h"

#include <functional>
#include <ostream>
#include <sstream>

using engine::testing::LogCapture;

namespace {

using namespace menu_test;

// The tiles as text: "I" the information tile, "B" a blank (with its difficulty), "~" before
// the code of a special level's tile; level tiles by their code.
std::string TilesText() {
    // A null list and an empty one read differently: null gives "(none)", which the cases without
    // tiles expect, while an empty vector gives an empty string.
    if (!App::GridMenuItems)
        return "(none)";
    std::ostringstream out;
    for (const auto& t : *App::GridMenuItems) {
        if (!out.str().empty())
            out << ' ';
        switch (t->MenuItemType) {
            case enumMenuItemType::Info:
                out << 'I';
                break;
            case enumMenuItemType::Blank:
                // A blank of difficulty -1 prints as "B-1", the same text as a level with the code
                // B-1. Where the levels are all filtered out, "I B-1 B-1" is the information tile
                // and two such blanks.
                out << 'B' << t->Difficulty;
                break;
            case enumMenuItemType::Moszel:
                out << '~' << t->LevelCode;
                break;
            default:
                out << t->LevelCode;
        }
    }
    return out.str();
}

// The cases fill the fields by position, so their order matters. The expected tiles follow one
// filler rule: a change of difficulty fills the row to its end and adds nothing to a full row,
// while the end of the grid adds one to three blanks. Two easy levels and a medium one give A-1
// A-3 B1, then A-2 B3 B3.
struct GridCase {
    const char* name;
    std::vector<ListSpec> lists;
    std::vector<SortSpec> orders;
    bool portrait = false;
    bool info = true;
    // Called between UseMenu and the build; an empty function leaves the state as the fixture and
    // UseMenu made it.
    std::function<void()> setup;  // settings, player state
    const char* tiles;            // the expected App::GridMenuItems
};

// GoogleTest finds this through the namespace of GridCase, so the two must stay together. A
// failure then shows the case's name instead of the bytes of the struct.
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

// Stores A-1 as completed at 2. The cases expect it behind B-1 when that is at least the player's
// difficulty: 2 against 0 or 2 moves it, 2 against 3 does not. With recalc set, the stored mark
// does not move it either.
void CompletedAtDifficulty2(int playerDifficulty, bool recalc) {
    App::CSI->SetupDiffChoices = std::vector<int>{0, 2, 3};
    App::US->UC.GameDifficulty = playerDifficulty;
    App::CSI->ReCalcCompletedScore = recalc;
    App::UserLevelScores = std::make_shared<LevelStates>();
    LevelState s("A-1", "Level");
    s.CompletedDifficulty = 2;
    App::UserLevelScores->Add("A-1", s);
}

// Must stay above kCases, which copies it: objects at namespace scope in one source file are
// initialised from top to bottom.
const ListSpec kScenesAB{"MAIN", {{"A-1"}, {"A-2"}, {"A-3"}, {"B-1"}, {"B-2"}}};

const GridCase kCases[] = {
    {"a scene's first level comes before the later levels of all scenes",
     {kScenesAB},
     {},
     false,
     false,
     {},
     "A-1 B-1 A-2 A-3 B-2 B1"},
    {"a level after one of another difficulty counts as a first level",
     {{"MAIN", {{"A-1", 1}, {"A-2", 3}, {"A-3", 1}}}},
     {},
     false,
     false,
     {},
     "A-1 A-3 B1 A-2 B3 B3"},
    {"info and five easy fill two rows, the medium row gets one filler",
     {{"MAIN", {{"A-1"}, {"B-1"}, {"C-1"}, {"D-1"}, {"E-1"}, {"F-1", 3}, {"G-1", 3}}}},
     {},
     false,
     true,
     {},
     "I A-1 B-1 C-1 D-1 E-1 F-1 G-1 B3"},
    {"four easy leave one filler before the medium levels",
     {{"MAIN", {{"A-1"}, {"B-1"}, {"C-1"}, {"D-1"}, {"F-1", 3}, {"G-1", 3}}}},
     {},
     false,
     true,
     {},
     "I A-1 B-1 C-1 D-1 B1 F-1 G-1 B3"},
    {"a full last row still gets a whole row of fillers",
     {{"MAIN", {{"A-1"}, {"B-1"}, {"C-1"}, {"D-1"}, {"E-1"}, {"F-1"}}}},
     {},
     false,
     false,
     {},
     "A-1 B-1 C-1 D-1 E-1 F-1 B1 B1 B1"},
    {"a level stored as completed at difficulty 2 goes last for a player on 0",
     {{"MAIN", {{"A-1"}, {"B-1"}}}},
     {},
     false,
     false,
     [] { CompletedAtDifficulty2(0, false); },
     "B-1 A-1 B1"},
    {"... and for a player on 2",
     {{"MAIN", {{"A-1"}, {"B-1"}}}},
     {},
     false,
     false,
     [] { CompletedAtDifficulty2(2, false); },
     "B-1 A-1 B1"},
    {"... but not for a player on 3",
     {{"MAIN", {{"A-1"}, {"B-1"}}}},
     {},
     false,
     false,
     [] { CompletedAtDifficulty2(3, false); },
     "A-1 B-1 B1"},
    {"... nor when completion is recalculated from the scores",
     {{"MAIN", {{"A-1"}, {"B-1"}}}},
     {},
     false,
     false,
     [] { CompletedAtDifficulty2(0, true); },
     "A-1 B-1 B1"},
    {"the sort order places levels and scenes first",
     {{"MAIN", {{"A-1"}, {"B-1"}, {"C-1"}}}},
     {{"MAIN", {"C-1", "B"}}},
     false,
     false,
     {},
     "C-1 B-1 A-1 B1 B1 B1"},
    {"portrait without a PORT order uses the landscape order and shows only P levels",
     {{"MAIN", {{"A-1", 1, "P"}, {"B-1", 1, "P"}, {"C-1", 1, ""}}}},
     {{"MAIN", {"B-1"}}},
     true,
     false,
     {},
     "B-1 A-1 B1"},
    {"portrait takes its own order when there is one",
     {{"MAIN", {{"A-1", 1, "P"}, {"B-1", 1, "P"}}}},
     {{"MAIN", {"B-1"}}, {"MAINPORT", {"A-1", "B-1"}}},
     true,
     false,
     {},
     "A-1 B-1 B1"},
    {"landscape hides P levels",
     {{"MAIN", {{"A-1", 1, "P"}, {"B-1"}}}},
     {},
     false,
     false,
     {},
     "B-1 B1 B1"},
    {"a level without the settings' scene tag is hidden, one without tags is not",
     {{"MAIN", {{"A-1", 1, "", "LIVE"}, {"B-1", 1, "", "OLD"}, {"C-1"}}}},
     {},
     false,
     false,
     [] { App::CSI->SceneTags = "LIVE"; },
     "A-1 C-1 B1"},
    {"the developer-levels switch shows every tag",
     {{"MAIN", {{"A-1", 1, "", "LIVE"}, {"B-1", 1, "", "OLD"}}}},
     {},
     false,
     false,
     [] {
         App::CSI->SceneTags = "LIVE";
         // Without this switch the tag LIVE would hide B-1, as it does in the case before.
         App::US->IUS.ShowDevLevels = true;
     },
     "A-1 B-1 B1"},
    {"special levels are dropped unless asked for",
     {{"MAIN", {{"S-1", 1, "", "", true}, {"A-1"}}}},
     {},
     false,
     false,
     {},
     "A-1 B1 B1"},
    {"a special level shown stands last as a video-grid tile",
     {{"MAIN", {{"S-1", 1, "", "", true}, {"A-1"}}}},
     {},
     false,
     false,
     [] { App::CSI->ShowIsSpecial = true; },
     "A-1 ~S-1 B1"},
    {"... but not when special levels are switched off",
     {{"MAIN", {{"S-1", 1, "", "", true}, {"A-1"}}}},
     {},
     false,
     false,
     [] {
         App::CSI->ShowIsSpecial = true;
         // This switch wins over ShowIsSpecial, so S-1 gets no tile and A-1 is followed by two
         // blanks.
         App::CSI->ShowSpecialLevels = false;
     },
     "A-1 B1 B1"},
    {"sub-menus are gathered right after their entry",
     {{"MAIN", {{"A-1", 3}, {"SUB"}, {"Z-1", 3}}}, {"SUB", {{"S-1", 3}, {"T-1", 3}}}},
     {},
     false,
     false,
     {},
     "A-1 S-1 T-1 Z-1 B3 B3"},
    {"an empty menu list makes no tile at all", {{"MAIN", {}}}, {}, false, true, {}, "(none)"},
    {"a menu with no level for the orientation makes no tile",
     {{"MAIN", {{"A-1", 1, "P"}}}},
     {},
     false,
     true,
     {},
     "(none)"},
    {"levels all filtered out leave one full row",
     {{"MAIN", {{"A-1", 1, "", "OLD"}}}},
     {},
     false,
     true,
     [] { App::CSI->SceneTags = "LIVE"; },
     "I B-1 B-1"},
};

class GridComposition : public ::testing::TestWithParam<GridCase> {
  protected:
    GridComposition() {
        ResetMenuState();
        ThreeColumnScreen();
    }
    ~GridComposition() override { ResetMenuState(); }
};

TEST_P(GridComposition, TilesAndOrder) {
    const GridCase& c = GetParam();
    UseMenu(c.lists, c.orders);
    if (c.setup)
        c.setup();
    ZRGridSetup().loadOSALevelButtons(App::MS->CurrentMenuList(), nullptr, c.info, c.portrait);
    EXPECT_EQ(TilesText(), c.tiles);
}

// Tests are numbered by their place in kCases, from 0, so a case put in the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, GridComposition, ::testing::ValuesIn(kCases));

class GridBadInput : public ::testing::Test {
  protected:
    GridBadInput() {
        ResetMenuState();
        ThreeColumnScreen();
    }
    ~GridBadInput() override { ResetMenuState(); }
};

TEST_F(GridBadInput, BadMenuDataIsSkippedWithALogLine) {
    // Has to exist before the build, or the lines checked at the end would not be captured.
    engine::testing::LogCapture log;
    // SUB holds itself and MAIN; A-1 is listed twice under two names; the sort order names
    // an item that does not exist; a difficulty beyond the buckets goes to the last one.
    UseMenu({{"MAIN", {{"A-1"}, {"SUB"}, {"A-1", 1, "", "", false, "again"}, {"H-1", 99}}},
             {"SUB", {{"SUB"}, {"MAIN"}, {"S-1"}}}},
            {{"MAIN", {"NOPE", "X-9"}}});
    ZRGridSetup().loadOSALevelButtons(App::MS->CurrentMenuList(), nullptr, false, false);
    // A-1 and S-1 leave one place in the easy row, hence B1. H-1 starts a new row, and its two
    // blanks carry the level's own difficulty, 99, not the number of the bucket it was put in.
    EXPECT_EQ(TilesText(), "A-1 S-1 B1 H-1 B99 B99");
    EXPECT_TRUE(log.Contains("listed twice"));
    EXPECT_TRUE(log.Contains("names no item"));
    EXPECT_TRUE(log.Contains("reached twice"));
}

TEST_F(GridBadInput, FiveThousandLevelsBuildWithEveryLevelOnce) {
    std::vector<ItemSpec> items;
    // Item 251 becomes S1-251 with difficulty 1 + 2 * 2 = 5. The codes differ because each ends in
    // i; the scenes repeat after 250 items and the difficulties run 1, 3, 5.
    for (int i = 0; i < 5000; ++i)
        items.push_back({"S" + std::to_string(i % 250) + "-" + std::to_string(i), 1 + 2 * (i % 3)});
    UseMenu({{"MAIN", items}});
    ZRGridSetup().loadOSALevelButtons(App::MS->CurrentMenuList(), nullptr, true, false);
    ASSERT_TRUE(App::GridMenuItems);
    int levels = 0;
    // Lies below the difficulties used here, so the first level tile passes the check.
    int lastDifficulty = -1;
    for (const auto& t : *App::GridMenuItems)
        if (t->MenuItemType == enumMenuItemType::Game) {
            ++levels;
            EXPECT_GE(t->Difficulty, lastDifficulty) << "levels run by difficulty";
            lastDifficulty = t->Difficulty;
        }
    EXPECT_EQ(levels, 5000);
    // The information tile and 1667 easy levels fill 556 rows, the next 1667 levels need one blank
    // and the last 1666 need two: 5004 tiles in all.
    EXPECT_EQ(App::GridMenuItems->size() % 3, 0u) << "rows are whole";
    int highest = 0;
    for (const auto& item : *App::MS->CurrentMenuList()->MenuListItems)
        highest = std::max(highest, item->number);
    EXPECT_EQ(highest, 5000) << "each level tile numbers its item";
}

TEST_F(GridBadInput, TilesAppendToThoseOfEarlierBuilders) {
    UseMenu({{"MAIN", {{"A-1"}}}});
    App::GridMenuItems = std::make_shared<std::vector<std::shared_ptr<MyGridItemModel>>>();
    auto earlier = std::make_shared<MyGridItemModel>();
    earlier->LevelCode = "EARLIER-1";
    App::GridMenuItems->push_back(earlier);
    ZRGridSetup().loadOSALevelButtons(App::MS->CurrentMenuList(), nullptr, false, false);
    // A-1 gets two blanks, so the builder counts rows from its own first tile. Counted together
    // with the earlier tile, one blank would have been enough.
    EXPECT_EQ(TilesText(), "EARLIER-1 A-1 B1 B1");
}

}  // namespace
