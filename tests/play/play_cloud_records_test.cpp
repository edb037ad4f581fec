// layers: also data tests/data (the play scene signed in to the embedded cloud: client and
// server, through the cloud client tests' device sign-in)
// A level played by taps while signed in to the embedded cloud: the records the game log
// saves arrive in the cloud's documents and read back field by field.
#include "tests/data/cloud_client/device_on_cloud.h"
#include "tests/play/play_taps_test_env.h"

namespace playscene {
namespace {

using nlohmann::json;
constexpr const char* kToken = "PlayTestToken";

class PlayCloudRecords : public PlayTaps, protected cloud_client_test::DeviceOnCloud {
  protected:
    void SetUp() override { ASSERT_TRUE(SignInOnCloud(h, "dev-play-1", kToken)); }
    void TearDown() override {
        Settle();
        LeaveCloud();
    }
    void Settle() {
        ASSERT_TRUE(h.RunUntil([] { return GoogleCloudFunctions::PendingCalls() == 0; }, 3600));
    }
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
