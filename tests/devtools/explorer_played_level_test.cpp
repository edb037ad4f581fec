// layers: also tests/play tests/data data app (a level played on the play scene, signed in
// to the embedded cloud with the cloud client tests' device sign-in, then looked at in the
// explorer)
// The road of the explorer: a level played while signed in, then the explorer opened on the
// same embedded cloud, as an administrator or as the player; the tables list that game's
// records with their fields, and a player sees only their own.
#include "core/services/test_system.h"
#include "core/ui/frame_rate_script.h"
#include "devtools/data_explorer.h"
#include "devtools/data_explorer_scene_builder.h"
#include "devtools/device_test_runner.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/ui/testing.h"
#include "tests/data/cloud_client/device_on_cloud.h"
#include "tests/play/play_taps_test_env.h"

namespace playscene {
namespace {

using nlohmann::json;
using Texts = std::vector<std::string>;
constexpr const char* kToken = "ExplorerTestToken";

// The play scene signed in to the embedded cloud with the device account, an
// administrator when Admin() says so.
class PlayOnCloud : public PlayTaps, protected cloud_client_test::DeviceOnCloud {
  protected:
    virtual bool Admin() const { return false; }
    void SetUp() override {
        const bool admin = Admin();
        ASSERT_TRUE(SignInOnCloud(h, "dev-explorer-1", kToken, [admin](server::ServerConfig& c) {
            if (admin)
                c.Administrators = {GoogleCloudAuthentication::DeviceEmail()};
        }));
        const std::string email = GoogleCloudAuthentication::DeviceEmail();
        cloud->backend().Inspect(
            [&](engine::cloud::DocumentStore& docs, engine::cloud::Accounts& accounts, auto&) {
                accounts.MarkEmailVerified(email);
                // Another player's game, written before.
                docs.Put("PlayedGames", "g-other", "other-player",
                         json{{"LevelCode", "CITY-2"}, {"UID", "other-player"}});
            });
    }
    void TearDown() override {
        Settle();
        LeaveCloud();
    }
    void Settle() {
        ASSERT_TRUE(h.RunUntil([] { return GoogleCloudFunctions::PendingCalls() == 0; }, 3600));
    }
    bool Loaded(DataExplorer* de) {
        return h.RunUntilWorkDone(
            [de] { return GoogleCloudFunctions::PendingCalls() == 0 && de->pendingParses() == 0; });
    }
    // The cells of one column of a table, by field name, without the padding.
    static Texts Column(DataExplorer* de, const std::string& table, const std::string& field) {
        Texts out;
        const auto& fields = de->TableDataDict.at(table).ColFields;
        const auto at = std::find(fields.begin(), fields.end(), field);
        if (at == fields.end())
            return out;
        for (const auto& row : de->DataTableList.at(table)->rows()) {
            std::string cell = row.cells.at(at - fields.begin());
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            out.push_back(cell);
        }
        return out;
    }
};

// The value of a property row of a property-and-value table, without the padding; "" when
// the table has no such row.
std::string Value(const engine::ui::DataTable* table, const std::string& property) {
    for (const auto& r : table->rows())
        if (r.cells.size() > 1 && r.cells[0] == property) {
            std::string cell = r.cells[1];
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            return cell;
        }
    return "";
}

class ExplorerAfterPlay : public PlayOnCloud, public ::testing::WithParamInterface<bool> {
  protected:
    bool Admin() const override { return GetParam(); }
};

TEST_P(ExplorerAfterPlay, TheTablesListThePlayedGamesRecords) {
    // The player's choices, as the settings panel saves them.
    App::US->UC.SaveChoiceSettingstoGS();
    StartLevel();
    TapAt(Empty());
    TapDifference(1, 0);
    TapDifference(2, 1);
    TapDifference(3, 0);
    h.RunFrames(2);
    ASSERT_TRUE(InMenu(120));
    Settle();

    h.Register(kDataExplorerSceneName, BuildDataExplorerScene);
    h.LoadScene(kDataExplorerSceneName);
    h.RunFrames(1);
    auto* de = engine::FindFirst<DataExplorer>();
    ASSERT_TRUE(de);
    ASSERT_TRUE(engine::ui::testing::Press("AllPlayersButton"));
    ASSERT_TRUE(Loaded(de));

    Texts levels = Column(de, "PlayedGamesTable", "LevelCode");
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, GetParam() ? (Texts{"BOXES-1-A", "CITY-2"}) : (Texts{"BOXES-1-A"}));
    const auto& fields = de->TableDataDict.at("PlayedGamesTable").ColFields;
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(fields.front(), "Updated");
    EXPECT_EQ(fields.back(), "UID");
    const Texts found = Column(de, "PlayedGamesTable", "FoundTrackers");
    EXPECT_NE(std::find(found.begin(), found.end(), "1,2,3"), found.end());
    const Texts totals = Column(de, "UserDataMultiTable", "TotalTrackersFound");
    EXPECT_EQ(totals, (Texts{"3"}));
    // The game keeps a player's finds as one document with an array: one row per find.
    EXPECT_EQ(Column(de, "TrackerFoundEventTable", "TrackerNo"), (Texts{"1", "2", "3"}));

    // A click on the game's row loads that player: their level states and totals.
    const Texts all = Column(de, "PlayedGamesTable", "LevelCode");
    const int row = static_cast<int>(std::find(all.begin(), all.end(), "BOXES-1-A") - all.begin());
    de->DataTableList.at("PlayedGamesTable")->ClickCell(row, 1);
    ASSERT_TRUE(Loaded(de));
    EXPECT_EQ(de->CurrDisplayText->text, "FS USER: " + uid);
    Texts codes = Column(de, "LevelstatesTable", "Code");
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (Texts{"BOXES", "BOXES-1-A"}));
    EXPECT_EQ(Value(de->DeviceSingleTable.get(), "deviceUniqueIdentifier"), "dev-explorer-1");
    // The player's totals and settings, and the finds with the magnifier's columns (no find
    // was made through the glass).
    EXPECT_EQ(Value(de->UserDataSingleTable.get(), "TotalTrackersFound"), "3");
    EXPECT_EQ(Value(de->UserDataSingleTable.get(), "UID"), uid);
    EXPECT_EQ(Value(de->UserSettingsTable.get(), "UID"), uid);
    EXPECT_EQ(Value(de->UserSettingsTable.get(), "GameDifficulty"),
              std::to_string(App::US->UC.GameDifficulty));
    EXPECT_EQ(Column(de, "TrackerFoundEventTable", "TrackerNo"), (Texts{"1", "2", "3"}));
    EXPECT_EQ(Column(de, "TrackerFoundEventTable", "MGProp.m_Amount").size(), 3u);

    // Back in the all-players view, a click on the totals row loads that player.
    ASSERT_TRUE(engine::ui::testing::Press("AllPlayersButton"));
    ASSERT_TRUE(Loaded(de));
    EXPECT_EQ(de->CurrDisplayText->text, "FS SYS");
    EXPECT_EQ(Column(de, "UserDataMultiTable", "UID"), (Texts{uid}));
    ASSERT_TRUE(de->UserTabs->SelectTab("UserData"));
    de->DataTableList.at("UserDataMultiTable")->ClickCell(0, 0);
    ASSERT_TRUE(Loaded(de));
    EXPECT_EQ(de->CurrDisplayText->text, "FS USER: " + uid);
    EXPECT_EQ(Value(de->UserDataSingleTable.get(), "TotalTrackersFound"), "3");
}

INSTANTIATE_TEST_SUITE_P(AsAdministratorOrPlayer, ExplorerAfterPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Admin" : "Player"; });

// The main menu as the batch sees it: the test runner and its meter on the controller's
// object, and the start-up's hand-back after a test level.
class ReturnFromTestOnStart : public engine::Behaviour {
  public:
    void Start() override {
        if (App::TestMode)
            if (auto* tests = engine::FindFirst<TestSystem>())
                tests->ReturnFromTest();
    }
};

class DeviceTestBatch : public PlayOnCloud {
  protected:
    // The main menu with the test runner; the runner, or null.
    DeviceTestRunner* OpenMenu() {
        h.Register(kMenuScene, [](engine::Scene&) {
            engine::Object* menu = engine::Object::Create("ZarvoMainMenuUpdate");
            menu->AddComponent<DeviceTestRunner>();
            menu->AddComponent<FrameRateScript>();
            menu->AddComponent<ReturnFromTestOnStart>();
        });
        h.LoadScene(kMenuScene);
        return engine::FindFirst<DeviceTestRunner>();
    }
    // Until the batch has ended, back in the menu, its summary saved.
    bool BatchEnded() {
        return h.RunUntilWorkDone([] {
            auto* r = engine::FindFirst<DeviceTestRunner>();
            return !App::TestMode && engine::Scenes::IsLoaded(kMenuScene) && r &&
                   !r->savingSummary() && GoogleCloudFunctions::PendingCalls() == 0;
        });
    }
    // The device's one "TestDevice" document (null when there is not exactly one).
    json TestDeviceDocument() {
        json doc;
        cloud->backend().Inspect([&](engine::cloud::DocumentStore& docs, auto&, auto&) {
            const auto all = docs.List("TestDevice");
            EXPECT_EQ(all.size(), 1u);
            if (all.size() == 1)
                doc = all[0].body;
        });
        return doc;
    }
};

TEST_F(DeviceTestBatch, ABatchPlaysItsTestLevelsThroughThePlaySceneToTheEnd) {
    auto level = json::parse(ReadAll(fs::path(ZARVO_FIXTURES_DIR) / "levels/level-BOXES-1-1.json"));
    level["levelcode"] = "LDINT";
    level["scenecode"] = "LDINT";
    level["levelfilename"] = "level-LDINT-1.json";
    for (const fs::path& root : {localRoot, webRoot}) {
        const fs::path folder = root / "LDINT" / "LDINT";
        WriteAll(folder / "level-LDINT-1.json", level.dump());
        for (int quality : {1, 5})
            fs::copy_file(LevelClip(), folder / ("LDINT-" + std::to_string(quality) + "-1.mp4"),
                          fs::copy_options::overwrite_existing);
    }
    UseLocal();
    DeviceTestRunner* runner = OpenMenu();
    ASSERT_TRUE(runner);
    runner->StartTestBatch(3);
    ASSERT_TRUE(BatchEnded());
    const json doc = TestDeviceDocument();
    EXPECT_EQ(doc["LastBatchNumber"], 3);
    EXPECT_EQ(doc["LastBatchSuccess"], true) << doc.dump();
    EXPECT_EQ(doc["LastBatchFailedTestList"], "");
    EXPECT_EQ(doc["deviceUniqueIdentifier"], "dev-explorer-1");
    for (const char* test : {"10", "11", "12"}) {
        SCOPED_TRACE(test);
        ASSERT_TRUE(doc.contains(test)) << doc.dump();
        EXPECT_EQ(doc[test]["Success"], true);
        EXPECT_GT(doc[test]["AvgFrameRate"].get<float>(), 0.0f);
    }
}

// "Run Test" on the built-in content store, served over HTTP on 127.0.0.1: every test of
// batch 1 plays its level (downloaded, streamed, under stress) to the end.
TEST_F(DeviceTestBatch, RunTestPlaysEveryTestOfTheBuiltInContentToItsEnd) {
    engine::testing::LocalWebStore content(fs::path(ZARVO_BINARY_DIR) / "content");
    std::string root = content.Url("");
    root.pop_back();
    UseRoot(root);
    DeviceTestRunner* runner = OpenMenu();
    ASSERT_TRUE(runner);
    runner->RunTestMode();
    ASSERT_TRUE(BatchEnded());
    const json doc = TestDeviceDocument();
    EXPECT_EQ(doc["LastBatchNumber"], 1);
    EXPECT_EQ(doc["LastBatchSuccess"], true) << doc.dump(1);
    EXPECT_EQ(doc["LastBatchFailedTestList"], "");
    for (int test = 2; test <= 12; ++test) {
        SCOPED_TRACE(test);
        const std::string key = std::to_string(test);
        ASSERT_TRUE(doc.contains(key)) << doc.dump();
        EXPECT_EQ(doc[key]["Success"], true) << doc[key].dump();
        EXPECT_GT(doc[key]["AvgFrameRate"].get<float>(), 0.0f);
    }
    EXPECT_GE(content.RequestCount("TESTCOMP/TESTCOMP/level-TESTCOMP-1.json"), 1);
    EXPECT_GE(content.RequestCount("LDINT/LDINT/level-LDINT-1.json"), 1);
}

}  // namespace
}  // namespace playscene
