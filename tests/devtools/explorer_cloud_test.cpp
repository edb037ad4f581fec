// layers: also tests/data (the explorer on the cloud client tests' embedded cloud)
// The explorer's cloud loads: an administrator sees every player's records, a player only
// their own; replies are parsed on workers and belong to the load that asked; a bad reply
// is logged cut short.
#include "core/records/moszel_save_game.h"
#include "core/settings/current_settings.h"
#include "engine/prefs/prefs.h"
#include "tests/devtools/explorer_test_env.h"

namespace explorer_test {
namespace {

using Texts = std::vector<std::string>;

class ExplorerCloud : public ExplorerTest, public ::testing::WithParamInterface<bool> {
  protected:
    ExplorerCloud() { admin = GetParam(); }
    void WriteRecords() {
        GameState mine;
        mine.LevelCode = "BOXES-1";
        db->ObjToGS(mine, "PlayedGames", "", true, "", "", true, true, "");
        ErrorLog error("Video Error", "Test", "key", "a detail", false);
        db->ObjToGS(error, "ErrorLog", "", true, "", "", true, true, "");
        MoszelSaveGame puzzle;
        puzzle.MZGP.XSize = 4;
        puzzle.MoveCount = 17;
        puzzle.GiveUpGrid = {1, 0, 2};
        db->ObjToGS(puzzle, "MoszelSaveGame", "", true, "", "", true, true, "");
        ASSERT_TRUE(CallsDone());
        PutOthers("PlayedGames", "g-other", {{"LevelCode", "CITY-2"}, {"PlayerID", "p2"}});
        PutOthers("UserData", "other-player", {{"TotalLogins", 4}, {"PlayerID", "p2"}});
    }
};

TEST_P(ExplorerCloud, AllPlayersLoadShowsWhatTheCloudLetsTheCallerRead) {
    WriteRecords();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(App::CSI->InMultiThread);
    ASSERT_TRUE(engine::ui::testing::Press("AllPlayersButton"));
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(de->CurrDisplayText->text, "FS SYS");
    EXPECT_EQ(engine::Prefs::GetInt("IF_MaxRecords"), 200);

    Texts levels = Column("PlayedGamesTable", "LevelCode");
    std::sort(levels.begin(), levels.end());
    const Texts expected = GetParam() ? Texts{"BOXES-1", "CITY-2"} : Texts{"BOXES-1"};
    EXPECT_EQ(levels, expected);
    EXPECT_EQ(TabText("Games Played"), "Games Played(" + std::to_string(expected.size()) + ")");
    // The player's own identity is filled by the cloud and ends every row.
    for (const auto& row : Table("PlayedGamesTable")->rows())
        EXPECT_FALSE(Trimmed(row.cells.back()).empty());
    // The played games are drawn at once; the other tables wait for their tabs.
    EXPECT_GE(Table("PlayedGamesTable")->renderCount(), 1);
    EXPECT_EQ(Table("EventLogsTable")->renderCount(), 0);
    EXPECT_EQ(Column("ErrorLogsTable", "EventName"), (Texts{"Video Error"}));
    // Only the other player has totals yet.
    EXPECT_EQ(TabText("UserData"), GetParam() ? "UserData(1)" : "UserData(0)");
    // The video-grid game's records, with the nested options as columns of their own.
    EXPECT_EQ(Column("MoszelSaveGameTable", "MoveCount"), (Texts{"17"}));
    EXPECT_EQ(Column("MoszelSaveGameTable", "MZGP.XSize"), (Texts{"4"}));
    EXPECT_EQ(TabText("Moszel"), "Moszel(1)");
    // Twelve requests: the totals, devices, settings and nine log collections.
    int reads = 0;
    for (const auto& c : recorder.CallsTo("GETJSONDOCS")) {
        EXPECT_EQ(c.payload.value("SORTFLD", ""), "updated");
        ++reads;
    }
    EXPECT_EQ(reads, 12);
}

TEST_P(ExplorerCloud, ARowClickLoadsThatPlayerAlone) {
    WriteRecords();
    ASSERT_TRUE(Open());
    de->TestFSgetJsonDocs(true);
    ASSERT_TRUE(Loaded());
    DataTable* games = Table("PlayedGamesTable");
    const auto levels = Column("PlayedGamesTable", "LevelCode");
    const int mine =
        static_cast<int>(std::find(levels.begin(), levels.end(), "BOXES-1") - levels.begin());
    ASSERT_LT(mine, static_cast<int>(levels.size()));
    games->ClickCell(mine, 0);
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(engine::Prefs::GetString("LastFSCUST"), uid);
    EXPECT_EQ(de->CurrDisplayText->text, "FS USER: " + uid);
    EXPECT_EQ(Column("PlayedGamesTable", "LevelCode"), (Texts{"BOXES-1"}));
    EXPECT_EQ(de->UserTabs->selected()->name, "UserDetails");
    EXPECT_TRUE(de->LastFSSysDataLoad && de->LastFSUserDataLoad);
}

INSTANTIATE_TEST_SUITE_P(AsAdministratorOrPlayer, ExplorerCloud, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Admin" : "Player"; });

class ExplorerReplies : public ExplorerTest {};

TEST_F(ExplorerReplies, ALateReplyOfAnOlderLoadStaysInThatLoad) {
    ASSERT_TRUE(Open());
    GameState mine;
    mine.LevelCode = "BOXES-1";
    db->ObjToGS(mine, "PlayedGames", "", true, "", "", true, true, "");
    ASSERT_TRUE(CallsDone());
    de->TestFSgetJsonDocs(true);
    // A one-player load starts before the first load's replies are in.
    de->UpdateTablesFS("nobody", true);
    ASSERT_TRUE(Loaded());
    ASSERT_TRUE(de->LastFSSysDataLoad->GSD && de->LastFSSysDataLoad->GSD->Records());
    EXPECT_EQ(de->LastFSSysDataLoad->GSD->Records()->size(), 1u);
    EXPECT_EQ(de->CurrDataLoad, de->LastFSUserDataLoad);
    EXPECT_TRUE(Table("PlayedGamesTable")->rows().empty());
}

TEST_F(ExplorerReplies, BadRepliesAreLoggedCutShortAndShowAnEmptyList) {
    ASSERT_TRUE(Open());
    const std::string secret(400, 'x');
    recorder.Answer("GETJSONDOCS", {{"Results", "[{\"Email\": \"" + secret + "\", broken"}});
    engine::testing::LogCapture logs;
    de->TestFSgetJsonDocs(true);
    ASSERT_TRUE(Loaded());
    bool logged = false;
    for (const auto& line : logs.Lines()) {
        EXPECT_EQ(line.find(secret), std::string::npos) << "a reply was logged in full";
        logged = logged || line.find("JSON read of GameStatesData failed") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    // The empty list of a failed read: no records, the bare tab name.
    EXPECT_EQ(TabText("Games Played"), "Games Played");
    EXPECT_TRUE(Table("PlayedGamesTable")->rows().empty());
}

TEST_F(ExplorerReplies, AMaxRecordsThatIsNotAWholeNumberLoadsNothing) {
    ASSERT_TRUE(Open());
    de->IF_MaxRecords->SetText("12x");
    const auto before = recorder.Calls().size();
    de->TestFSgetJsonDocs(false);
    EXPECT_EQ(recorder.Calls().size(), before);
    EXPECT_FALSE(de->LastFSSysDataLoad);
}

TEST_F(ExplorerReplies, TheTestSignInNeedsTheConfiguredAccount) {
    ASSERT_TRUE(Open());
    engine::testing::LogCapture logs;
    ASSERT_TRUE(engine::ui::testing::Press("TestSignInButton"));
    h.RunFrames(2);
    bool refused = false;
    for (const auto& line : logs.Lines())
        refused = refused || line.find("test account is not configured") != std::string::npos;
    EXPECT_TRUE(refused);
    EXPECT_TRUE(recorder.CallsTo("GETJSONDOCS").empty());
}

TEST_F(ExplorerReplies, LeavingTheSceneAnyWayEndsTheWorkerMode) {
    ASSERT_TRUE(Open());
    EXPECT_TRUE(App::CSI->InMultiThread);
    h.Register("Elsewhere", [](engine::Scene&) { engine::Object::Create("Other"); });
    h.LoadScene("Elsewhere");
    h.RunFrames(1);
    EXPECT_FALSE(App::CSI->InMultiThread);
}

}  // namespace
}  // namespace explorer_test
