// layers: also tests/data (the explorer on the cloud client tests' embedded cloud)
// The explorer's tables over described records: columns, nested columns, a null first
// value, the property-and-value layout, counts on the tabs, header sorting and row clicks.
#include "devtools/data_explorer_display.h"
#include "engine/core/paths.h"
#include "engine/prefs/prefs.h"
#include "tests/devtools/explorer_test_env.h"

#include <boost/describe.hpp>

#include <optional>

namespace explorer_test {
namespace {

struct Magnifier {
    float Zoom = 2;
    std::string Shape = "round";
};
BOOST_DESCRIBE_STRUCT(Magnifier, (), (Zoom, Shape))

struct Row : DataBaseIDs {
    std::optional<std::string> Note;
    int TotalHits = 0;
    std::shared_ptr<Magnifier> Mag;
};
BOOST_DESCRIBE_STRUCT(Row, (DataBaseIDs), (Note, TotalHits, Mag))

using Texts = std::vector<std::string>;

Row MakeRow(std::optional<std::string> note, int hits, bool mag) {
    Row r;
    r.Note = std::move(note);
    r.TotalHits = hits;
    r.UID = "u" + std::to_string(hits);
    if (mag)
        r.Mag = std::make_shared<Magnifier>();
    return r;
}

GameState Game(const std::string& level, float time, const std::string& user) {
    GameState g;
    g.LevelCode = level;
    g.PlayTime = time;
    g.UID = user;
    return g;
}

class ExplorerTables : public ExplorerTest {};

TEST_F(ExplorerTables, HeadersNestedColumnsAndANullFirstValueFixTheColumns) {
    ASSERT_TRUE(Open());
    // The found-differences table takes nested columns; the first record has a null note.
    DataTable* t = Table("TrackerFoundEventTable");
    const std::vector<Row> rows{MakeRow(std::nullopt, 1, true), MakeRow("late", 2, false)};
    de->DisplayTable(t, &rows, true, true, false);
    EXPECT_EQ(de->TableDataDict["TrackerFoundEventTable"].ColFields,
              (Texts{"Created", "TotalHits", "Mag.Zoom", "Mag.Shape", "PlayerID", "UID"}));
    std::vector<std::string> headers;
    for (const auto& c : t->columns())
        headers.push_back(c.header);
    // "Total" leaves the header, a nested column shows its own name.
    EXPECT_EQ(headers, (Texts{"   Created   ", "   Hits   ", "   Zoom   ", "   Shape   ",
                              "   PlayerID   ", "   UID   "}));
    EXPECT_EQ(Column("TrackerFoundEventTable", "Mag.Zoom"), (Texts{"2", ""}));
    EXPECT_EQ(Column("TrackerFoundEventTable", "UID"), (Texts{"u1", "u2"}));
    EXPECT_EQ(TabText("Tracker Stats"), "Tracker Stats(2)");

    // The columns stay as the first drawing made them while the scene is open.
    const std::vector<Row> later{MakeRow("now set", 3, false)};
    de->DisplayTable(t, &later, true, true, false);
    EXPECT_EQ(de->TableDataDict["TrackerFoundEventTable"].ColFields.size(), 6u);
    EXPECT_EQ(Column("TrackerFoundEventTable", "Mag.Zoom"), (Texts{""}));

    // A table without nested columns leaves them out.
    de->DisplayTable(Table("ErrorLogsTable"), &rows, true, false, false);
    EXPECT_EQ(de->TableDataDict["ErrorLogsTable"].ColFields,
              (Texts{"Created", "TotalHits", "PlayerID", "UID"}));
    // Drawing waits for the frame's end, and only when asked.
    EXPECT_EQ(Table("ErrorLogsTable")->renderCount(), 0);
    const int drawn = t->renderCount();
    h.RunFrames(1);
    EXPECT_EQ(t->renderCount(), drawn + 2);  // both drawings of the frame
    EXPECT_EQ(Table("ErrorLogsTable")->renderCount(), 0);
    ASSERT_TRUE(de->UserTabs->SelectTab("Errors"));
    EXPECT_EQ(Table("ErrorLogsTable")->renderCount(), 1);
}

TEST_F(ExplorerTables, MissingAndEmptyListsAndThePropertyLayout) {
    ASSERT_TRUE(Open());
    DataTable* games = Table("PlayedGamesTable");
    de->DisplayTable<GameState>(games, nullptr, true, true, false);
    EXPECT_EQ(TabText("Games Played"), "Games Played");
    const std::vector<GameState> none;
    de->DisplayTable(games, &none, true, true, false);
    EXPECT_EQ(TabText("Games Played"), "Games Played(0)");
    EXPECT_TRUE(games->rows().empty());

    // One row per field, the property's name and its value.
    const std::vector<Row> one{MakeRow("hello", 7, true)};
    DataTable* single = Table("UserDataSingleTable");
    de->DisplayObjectArrayVert(single, &one, true);
    ASSERT_EQ(single->ColumnCount(), 2);
    Texts props, values;
    for (const auto& r : single->rows()) {
        props.push_back(r.cells[0]);
        values.push_back(Trimmed(r.cells[1]));
    }
    EXPECT_EQ(props, (Texts{"Created", "Note", "TotalHits", "Zoom", "Shape", "PlayerID", "UID"}));
    EXPECT_EQ(values[1], "hello");
    EXPECT_EQ(values[2], "7");
    EXPECT_EQ(single->renderCount(), 1);

    // A click on a property row names a field, not a player: nothing loads.
    const int calls = static_cast<int>(recorder.Calls().size());
    single->ClickCell(static_cast<int>(props.size()) - 1, 1);
    EXPECT_FALSE(CallsDone() && static_cast<int>(recorder.Calls().size()) != calls);
    EXPECT_EQ(engine::Prefs::GetString("LastFSCUST"), "");
}

TEST_F(ExplorerTables, HeaderClicksSortTheLoadAscendingThenDescendingWithTiesByTheFirst) {
    ASSERT_TRUE(Open());
    auto load = std::make_shared<DataLoad>();
    load->GSD = std::make_shared<GameStatesData>();
    load->GSD->Results = std::vector<GameState>{Game("B-1", 30, "u1"), Game("A-1", 10, "u2"),
                                                Game("B-1", 10, "u3"), Game("A-1", 30, "u4")};
    de->UpdateTables(load, false);
    DataTable* t = Table("PlayedGamesTable");
    const auto& fields = de->TableDataDict["PlayedGamesTable"].ColFields;
    auto col = [&](const char* f) {
        return static_cast<int>(std::find(fields.begin(), fields.end(), f) - fields.begin());
    };
    // Sorting goes by the column's field name, not by its header text.
    t->ClickHeader(col("PlayTime"));
    EXPECT_EQ(Column("PlayedGamesTable", "PlayTime"), (Texts{"10", "10", "30", "30"}));
    t->ClickHeader(col("PlayTime"));
    EXPECT_EQ(Column("PlayedGamesTable", "PlayTime"), (Texts{"30", "30", "10", "10"}));
    // A second column sorts ascending and breaks ties by the first one (descending now).
    t->ClickHeader(col("LevelCode"));
    EXPECT_EQ(Column("PlayedGamesTable", "UID"), (Texts{"u4", "u2", "u1", "u3"}));
    // The load's own list is sorted: its redisplay keeps the order.
    de->UpdateTables(load, false);
    EXPECT_EQ(Column("PlayedGamesTable", "UID"), (Texts{"u4", "u2", "u1", "u3"}));
    EXPECT_EQ(de->CurrDisplayText->text, "FS SYS");
    EXPECT_EQ(TabText("Games Played"), "Games Played(4)");
}

TEST_F(ExplorerTables, TheColumnListFileFixesATablesColumns) {
    const auto file = engine::Paths::DataDir() / "AdminScreenSetttings" / "DETableColumnList.json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"ColNames": {"PlayedGamesTable": "UID,LevelCode,Nothing"}})";
    ASSERT_TRUE(Open());
    const std::vector<GameState> games{Game("C-1", 5, "u9")};
    de->DisplayTable(Table("PlayedGamesTable"), &games, true, true, false);
    EXPECT_EQ(de->TableDataDict["PlayedGamesTable"].ColFields,
              (Texts{"UID", "LevelCode", "Nothing"}));
    ASSERT_EQ(Table("PlayedGamesTable")->rows().size(), 1u);
    EXPECT_EQ(Table("PlayedGamesTable")->rows()[0].cells, (Texts{"   u9   ", "   C-1   ", ""}));
}

TEST_F(ExplorerTables, TheUserListAndTheStoredFields) {
    engine::Prefs::SetString("DEUserList", "a,b");
    ASSERT_TRUE(Open());
    EXPECT_EQ(de->LoadCustomerUID->text(), "");
    EXPECT_EQ(de->IF_MaxRecords->text(), "200");
    auto* list = de->DEUL.get();
    EXPECT_EQ(list->UserListIF->text(), "2-a,b");
    list->AddtoUserList("a");
    EXPECT_EQ(list->UserListIF->text(), "2-a,b");
    list->AddtoUserList("c");
    EXPECT_EQ(list->UserListIF->text(), "3-a,b,c");
    EXPECT_EQ(engine::Prefs::GetString("DEUserList"), "a,b,c");
    list->ClearUserList();
    EXPECT_EQ(list->UserListIF->text(), "0-");
    EXPECT_EQ(engine::Prefs::GetString("DEUserList"), "a,b,c");
}

TEST_F(ExplorerTables, ViewModesHideTheirTabs) {
    ASSERT_TRUE(Open());
    struct Case {
        bool user, gsp, compare;
        Texts hidden, shown;
        const char* selected;
    };
    const std::vector<Case> cases{
        {true,
         false,
         false,
         {"Devices", "UserData", "User Settings", "GSP"},
         {"UserDetails"},
         "UserDetails"},
        {false,
         false,
         false,
         {"UserDetails", "LevelStates", "GSP"},
         {"Games Played", "Devices"},
         "Games Played"},
        {false, false, true, {"UserDetails", "GSP"}, {"LevelStates"}, "Games Played"},
        {false, true, false, {"UserDetails", "LevelStates"}, {"GSP"}, "Games Played"},
    };
    for (const auto& c : cases) {
        de->ShowUserData(c.user, c.gsp, c.compare, false);
        for (const auto& tab : c.hidden)
            EXPECT_FALSE(TabButtonShown(tab)) << tab;
        for (const auto& tab : c.shown)
            EXPECT_TRUE(TabButtonShown(tab)) << tab;
        EXPECT_EQ(de->UserTabs->selected()->name, c.selected);
    }
}

}  // namespace
}  // namespace explorer_test
