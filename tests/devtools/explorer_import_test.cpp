// layers: also tests/data (the explorer on the cloud client tests' embedded cloud)
// The former backend's export: imported into its own collections, shown, compared with a
// cloud load and cleared again; a bad export imports nothing, and the guards refuse.
#include "tests/devtools/explorer_test_env.h"

#include <map>

namespace explorer_test {
namespace {

using Texts = std::vector<std::string>;
namespace fs = std::filesystem;

// A small export: two played games, 3 + 2 found differences, one player's totals and
// device, and the level states of one player.
const std::map<std::string, std::string> kExport{
    {"script.PlayedGames.json",
     R"([{"LevelCode": "A-1", "PlayerID": "gsp1"}, {"LevelCode": "A-2", "PlayerID": "gsp2"}])"},
    {"script.TrackerStats1.json",
     R"({"Results": [{"TrackerNo": 1, "PlayerID": "gsp1"}, {"TrackerNo": 2, "PlayerID": "gsp1"},
                     {"TrackerNo": 3, "PlayerID": "gsp2"}]})"},
    {"script.TrackerStats2.json",
     R"([{"TrackerNo": 4, "PlayerID": "gsp1"}, {"TrackerNo": 5, "PlayerID": "gsp2"}])"},
    {"script.UserData.json", R"([{"TotalLogins": 9, "PlayerID": "gsp1"}])"},
    {"script.UserDevice.json", R"([{"deviceUniqueIdentifier": "d1", "PlayerID": "gsp1"}])"},
    {"script.LevelStates.json",
     R"({"test": [{"PlayerID": "gsp1", "UpdateDate": {"when": 1},
                   "A-1": {"Code": "A-1", "UserId": "gsp1", "Points": 3},
                   "A-2": {"Code": "A-2", "UserId": "gsp1"}, "Note": "a text"}]})"},
};

// Each test starts from an open explorer whose export folder holds the six files of kExport. A
// test starts the import with TestGSgetJsonDocs, waits in Imported, then reads the drawn tables or
// the stored documents.
class ExplorerImport : public ExplorerTest {
  protected:
    void SetUp() override {
        ExplorerTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // scene would be opened on a failed sign-in.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Open());
        folder = h.dataDir() / "export";
        fs::create_directories(folder);
        for (const auto& [name, text] : kExport)
            std::ofstream(folder / name) << text;
        // This has to follow Open, because de is null until the scene is loaded.
        de->GSExportFolder = folder.string();
    }
    // Both conditions are needed: the import has to be over and the cloud calls it started have to
    // be answered, or Counts could run before the last write. False means the limit was reached
    // first.
    bool Imported() {
        return h.RunUntil(
            [this] { return !de->importing() && GoogleCloudFunctions::PendingCalls() == 0; }, 600);
    }
    // Counts stored documents, not table rows. The names use the literal "xxGS_" whatever
    // de->prefix holds, and a collection without documents gives 0, so the map has the same five
    // keys each time and can be compared whole.
    std::map<std::string, std::size_t> Counts() {
        std::map<std::string, std::size_t> out;
        for (const char* c :
             {"LevelStates", "UserDevice", "UserData", "PlayedGames", "TrackerStats"})
            out[c] = Docs(std::string("xxGS_") + c).size();
        return out;
    }
    using CountMap = std::map<std::string, std::size_t>;
    fs::path folder;
};

TEST_F(ExplorerImport, TheExportGoesIntoItsOwnCollectionsIsComparedAndCleared) {
    de->TestGSgetJsonDocs();
    // The import runs on after the call returns, so the flag is already set before any frame has
    // run.
    EXPECT_TRUE(de->importing());
    ASSERT_TRUE(Imported());
    EXPECT_EQ(de->CurrDisplayText->text, "GS SYS");
    // The rows of both tracker files end up in one table: 1 to 3 from the "Results" object, then 4
    // and 5 from the bare array.
    EXPECT_EQ(Column("TrackerFoundEventTable", "TrackerNo"), (Texts{"1", "2", "3", "4", "5"}));
    // One exported record holds both levels. "A-1" and "A-2" become a row each, while "UpdateDate"
    // and "Note" give none, so the tab says 2 where the collection below has 1 document.
    EXPECT_EQ(Column("LevelstatesTable", "Code"), (Texts{"A-1", "A-2"}));
    EXPECT_EQ(TabText("LevelStates"), "LevelStates(2)");
    EXPECT_TRUE(TabButtonShown("GSP"));

    EXPECT_EQ(Counts(), (CountMap{{"LevelStates", 1},
                                  {"UserDevice", 1},
                                  {"UserData", 1},
                                  {"PlayedGames", 2},
                                  {"TrackerStats", 5}}));
    const auto states = Docs("xxGS_LevelStates");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["States"]["A-1"]["Points"], 3);
    EXPECT_TRUE(states[0]["States"].contains("A-2"));
    // Nothing of the live collections changed.
    EXPECT_TRUE(Docs("PlayedGames").empty());
    EXPECT_TRUE(Docs("LevelStates").empty());

    // One player of the export, from the import (nothing written again), against a cloud
    // load of the signed-in player.
    GameState mine;
    // A level code that the export lacks shows, in the comparison, which side a row came from.
    mine.LevelCode = "B-1";
    db->ObjToGS(mine, "PlayedGames", "", true, "", "", true, true, "");
    ASSERT_TRUE(CallsDone());
    de->UpdateTablesFS(uid, true);
    // The cloud side must have arrived before the import's side is shown and the two are compared.
    ASSERT_TRUE(Loaded());
    de->UpdateTablesGS("gsp1");
    EXPECT_EQ(Column("PlayedGamesTable", "LevelCode"), (Texts{"A-1"}));
    EXPECT_EQ(Counts()["PlayedGames"], 2u);
    de->CompareCurrrUserData();
    h.RunFrames(2);
    EXPECT_EQ(de->CurrDisplayText->text, "FS SYS");
    // The cloud's row comes first and the import's row after it.
    EXPECT_EQ(Column("PlayedGamesTable", "LevelCode"), (Texts{"B-1", "A-1"}));
    EXPECT_TRUE(TabButtonShown("LevelStates"));

    ASSERT_TRUE(de->ClearGS());
    // ClearGS returns before its deletions are answered, so counting has to wait.
    ASSERT_TRUE(CallsDone());
    EXPECT_EQ(Counts(), (CountMap{{"LevelStates", 0},
                                  {"UserDevice", 0},
                                  {"UserData", 0},
                                  {"PlayedGames", 0},
                                  {"TrackerStats", 0}}));
    // The signed-in player's own game, B-1, survives the clearing.
    EXPECT_EQ(Docs("PlayedGames").size(), 1u);
}

// Without SaveData the records are only shown; the devices are written all the same.
TEST_F(ExplorerImport, ShowOnlyWritesOnlyTheDevices) {
    de->SaveData = false;
    de->TestGSgetJsonDocs();
    ASSERT_TRUE(Imported());
    ASSERT_TRUE(CallsDone());
    EXPECT_EQ(Column("TrackerFoundEventTable", "TrackerNo").size(), 5u);
    EXPECT_EQ(Counts(), (CountMap{{"LevelStates", 0},
                                  {"UserDevice", 1},
                                  {"UserData", 0},
                                  {"PlayedGames", 0},
                                  {"TrackerStats", 0}}));
}

TEST_F(ExplorerImport, ABadFileImportsNothingAndSaysWhichAndWhy) {
    struct Case {
        const char* file;
        const char* text;  // nullptr: the file is removed
        // Text that must appear in the same log line as "nothing written".
        const char* reason;
    };
    const std::vector<Case> cases{
        {"script.UserDevice.json", "[{\"deviceUniqueIdentifier\": 5", "script.UserDevice.json"},
        {"script.TrackerStats2.json", nullptr, "the file is missing"},
        {"script.PlayedGames.json", "", "the file is empty"},
        {"script.LevelStates.json", R"({"test": {"PlayerID": "x"}})", "\"test\""},
        {"script.LevelStates.json", R"({"test": [{"A-1": {"Points": "many"}}]})", "A-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Writing the whole export again undoes the damage of the case before, including a removed
        // file.
        for (const auto& [name, text] : kExport)
            std::ofstream(folder / name) << text;
        // An empty text is not null: it leaves a file of zero bytes, while nullptr deletes the
        // file.
        if (c.text)
            std::ofstream(folder / c.file) << c.text;
        else
            fs::remove(folder / c.file);
        // A new capture for each case keeps an earlier case's message from satisfying this one.
        engine::testing::LogCapture logs;
        de->LastGSSysDataLoad.reset();
        de->TestGSgetJsonDocs();
        ASSERT_TRUE(Imported());
        bool said = false;
        for (const auto& line : logs.Lines())
            said = said || (line.find("nothing written") != std::string::npos &&
                            line.find(c.reason) != std::string::npos);
        EXPECT_TRUE(said);
        // One bad file holds back the five good ones too, the devices included.
        EXPECT_EQ(Counts(), (CountMap{{"LevelStates", 0},
                                      {"UserDevice", 0},
                                      {"UserData", 0},
                                      {"PlayedGames", 0},
                                      {"TrackerStats", 0}}));
    }
}

TEST_F(ExplorerImport, ThePrefixGuardsRefuseLiveCollections) {
    for (const char* prefix : {"", "PlayedGames", "UserData"}) {
        SCOPED_TRACE(prefix);
        // The prefix goes in front of the collection's name, so an empty one would turn
        // "xxGS_PlayedGames" into the live "PlayedGames".
        de->prefix = prefix;
        // The recorder keeps adding up over the passes, so each pass compares with its own
        // starting counts.
        const auto calls = recorder.CallsTo("DeleteDocsFromCollection").size();
        const auto writes = recorder.CallsTo("SaveJSONDoc").size();
        EXPECT_FALSE(de->ClearGS());
        EXPECT_EQ(recorder.CallsTo("DeleteDocsFromCollection").size(), calls);
        de->LastGSSysDataLoad.reset();
        de->TestGSgetJsonDocs();
        // A refused import must still come to an end, with importing() false again.
        ASSERT_TRUE(Imported());
        EXPECT_EQ(recorder.CallsTo("SaveJSONDoc").size(), writes);
    }
    de->prefix = "xxGS_";
    EXPECT_TRUE(de->ClearGS());
    // One deletion call for each of the five collections. The count covers the whole test, so it
    // also shows that the refused passes sent none.
    EXPECT_EQ(recorder.CallsTo("DeleteDocsFromCollection").size(), 5u);
}

}  // namespace
}  // namespace explorer_test
