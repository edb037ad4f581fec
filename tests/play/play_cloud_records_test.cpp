// A level played by taps while signed in to the embedded cloud: the records the game log
// layers: also data (the play scene signed in to the embedded cloud: client and server)
// saves arrive in the cloud's documents and read back field by field.
#include "data/cloud_client/cloud_platform.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "data/cloud_client/google_cloud_functions.h"
#include "data/server/game_functions.h"
#include "data/server/server_config.h"
#include "engine/cloud/testing/local_cloud.h"
#include "engine/core/device.h"
#include "tests/play/play_taps_test_env.h"

namespace playscene {
namespace {

using nlohmann::json;
constexpr const char* kToken = "PlayTestToken";

class PlayCloudRecords : public PlayTaps {
  protected:
    void SetUp() override {
        GoogleCloudAuthentication::DeviceAccount.Password = "TestDevicePass16";
        engine::Device::mutableInfo().uniqueIdentifier = "dev-play-1";
        cloud = std::make_unique<engine::cloud::testing::LocalCloud>(
            engine::cloud::testing::TransportKind::InProcess, h.dataDir() / "cloud.sqlite",
            [](engine::cloud::Backend& b) {
                server::ServerConfig config;
                config.PSToken = kToken;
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
    }
    void TearDown() override {
        Settle();
        CloudPlatform::Clear();
        engine::Device::Reset();
    }
    void Settle() {
        ASSERT_TRUE(h.RunUntil([] { return GoogleCloudFunctions::PendingCalls() == 0; }, 3600));
    }
    // The player's documents of a collection, in the order they were written.
    std::vector<json> Docs(const std::string& collection) {
        std::vector<json> bodies;
        cloud->backend().Inspect([&](engine::cloud::DocumentStore& docs, engine::cloud::Accounts&,
                                     engine::cloud::AnalyticsLog&) {
            for (const auto& d : docs.ListOwned(uid, collection))
                bodies.push_back(d.body);
        });
        return bodies;
    }

    std::unique_ptr<engine::cloud::testing::LocalCloud> cloud;
    GoogleCloudFunctions* cloudDb = nullptr;
    std::string uid;
};

TEST_F(PlayCloudRecords, ThePlayedLevelsRecordsReadBackFromTheCloud) {
    StartLevel();
    TapAt(Empty());
    TapDifference(1, 0);
    TapDifference(2, 1);
    TapDifference(3, 0);
    h.RunFrames(2);
    ASSERT_TRUE(InMenu(120));
    Settle();

    const auto games = Docs("PlayedGames");
    ASSERT_EQ(games.size(), 1u);
    const json& g = games[0];
    EXPECT_EQ(g["LevelCode"], "BOXES-1-A");
    EXPECT_EQ(g["SceneCode"], "BOXES");
    EXPECT_EQ(g["FoundTrackers"], "1,2,3");
    EXPECT_EQ(g["NewFoundTrackersCount"], 3);
    EXPECT_EQ(g["MissedClicks"], 1);
    EXPECT_EQ(g["Completed"], true);
    EXPECT_EQ(g["UserId"], uid);
    EXPECT_EQ(g["UID"], uid) << "the server fills in the player";

    json events = json::array();
    for (const json& doc : Docs("TrackerStats"))
        for (const json& e : doc["TrackerFoundEventsArr"])
            events.push_back(e);
    ASSERT_EQ(events.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i]["TrackerNo"], static_cast<int>(i) + 1);
        EXPECT_EQ(events[i]["OrderFound"], static_cast<int>(i) + 1);
        EXPECT_EQ(events[i]["TotalMissClick"], 1);
    }

    const auto states = Docs("LevelStates");
    ASSERT_EQ(states.size(), 1u);
    for (const char* code : {"BOXES", "BOXES-1-A"}) {
        SCOPED_TRACE(code);
        const json& st = states[0]["States"][code];
        EXPECT_EQ(st["Completed"], true);
        EXPECT_EQ(st["FoundTrackers"], "1,2,3");
        EXPECT_EQ(st["TimesPlayed"], 1);
        EXPECT_EQ(st["TotalMissedClicks"], 1);
    }

    const auto user = Docs("UserData");
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(user[0]["TotalGamesPlayed"], 1);
    EXPECT_EQ(user[0]["TotalMissedClicks"], 1);
    EXPECT_EQ(user[0]["TotalTrackersFound"], 3);
    EXPECT_EQ(user[0]["TotalLevelsOpened"], 1);
    EXPECT_EQ(user[0]["TotalScenesOpened"], 1);
    EXPECT_EQ(user[0]["TotalLevelsCompleted"], 1);
}

}  // namespace
}  // namespace playscene
