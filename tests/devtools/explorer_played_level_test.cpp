// layers: also tests/play data app (a level played on the play scene, signed in to the
// embedded cloud, then looked at in the explorer)
// The road of the explorer: a level played while signed in, then the explorer opened on the
// same embedded cloud, as an administrator or as the player; the tables list that game's
// records with their fields, and a player sees only their own.
#include "data/cloud_client/cloud_platform.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "data/cloud_client/google_cloud_functions.h"
#include "data/server/game_functions.h"
#include "data/server/server_config.h"
#include "devtools/data_explorer.h"
#include "devtools/data_explorer_scene_builder.h"
#include "engine/cloud/testing/local_cloud.h"
#include "engine/core/device.h"
#include "engine/ui/testing.h"
#include "tests/play/play_taps_test_env.h"

namespace playscene {
namespace {

using nlohmann::json;
using Texts = std::vector<std::string>;
constexpr const char* kToken = "ExplorerTestToken";

class ExplorerAfterPlay : public PlayTaps, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        GoogleCloudAuthentication::DeviceAccount.Password = "TestDevicePass16";
        engine::Device::mutableInfo().uniqueIdentifier = "dev-explorer-1";
        const bool admin = GetParam();
        const std::string email = GoogleCloudAuthentication::DeviceEmail();
        cloud = std::make_unique<engine::cloud::testing::LocalCloud>(
            engine::cloud::testing::TransportKind::InProcess, h.dataDir() / "cloud.sqlite",
            [admin, email](engine::cloud::Backend& b) {
                server::ServerConfig config;
                config.PSToken = kToken;
                if (admin)
                    config.Administrators = {email};
                server::RegisterGameFunctions(b, config);
            });
        CloudPlatform::Use(std::shared_ptr<engine::cloud::Client>(cloud->NewClient()), kToken);
        engine::Object* object = engine::Object::Create("Database");
        object->AddComponent<GoogleCloudAuthentication>();
        cloudDb = object->AddComponent<GoogleCloudFunctions>();
        h.RunFrames(1);
        cloudDb->DeviceAuthentication("DEVICE");
        ASSERT_TRUE(
            h.RunUntil([] { return !GoogleCloudAuthentication::TestingAuthentication; }, 3600));
        ASSERT_TRUE(cloudDb->DBConnected()) << App::LastGSError;
        uid = cloudDb->UserId();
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
        CloudPlatform::Clear();
        engine::Device::Reset();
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

    std::unique_ptr<engine::cloud::testing::LocalCloud> cloud;
    GoogleCloudFunctions* cloudDb = nullptr;
    std::string uid;
};

TEST_P(ExplorerAfterPlay, TheTablesListThePlayedGamesRecords) {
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
    bool sawDevice = false;
    for (const auto& r : de->DeviceSingleTable->rows())
        sawDevice = sawDevice || (r.cells[0] == "deviceUniqueIdentifier" &&
                                  r.cells[1] == "   dev-explorer-1   ");
    EXPECT_TRUE(sawDevice);
}

INSTANTIATE_TEST_SUITE_P(AsAdministratorOrPlayer, ExplorerAfterPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Admin" : "Player"; });

}  // namespace
}  // namespace playscene
