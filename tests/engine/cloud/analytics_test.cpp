// Analytics reports reach the backend's table with the session, the user id and the
// parameters, over both transports.
#include "engine/cloud/analytics_log.h"
#include "engine/cloud/errors.h"
#include "engine/cloud/testing/cloud_test_support.h"

namespace cloud_test {
namespace {

using nlohmann::json;

// Backend and client are given this same value.
constexpr const char* kKey = "ReportKey";

class AnalyticsTest : public CloudTest {
  protected:
    // Reports before sign-in pass with the key the backend shares with the game.
    void SetUpBackend(engine::cloud::Backend& backend) override { backend.SetAnalyticsKey(kKey); }
    // The base class's SetUp has to run first, since the client is used right after it.
    void SetUp() override {
        CloudTest::SetUp();
        client->analytics().SetKey(kKey);
    }

    // Copies the log out inside the Inspect callback, so the tests hold their own entries and do
    // not keep a reference into the backend.
    std::vector<engine::cloud::AnalyticsEntry> Entries() {
        std::vector<engine::cloud::AnalyticsEntry> entries;
        cloud->backend().Inspect(
            [&](auto&, auto&, engine::cloud::AnalyticsLog& log) { entries = log.Entries(); });
        return entries;
    }
};

TEST_P(AnalyticsTest, EventsAndUserIdsAreRecordedInOrder) {
    Ok(client->analytics().LogEvent("AppStart"));
    Ok(client->auth().CreateUserWithEmail("fan@example.test", "secret-1"));
    std::string uid = client->auth().CurrentUser()->uid;
    Ok(client->analytics().SetUserId(uid));
    Ok(client->analytics().LogEvent("LevelEnd",
                                    {{"LevelCode", "ABC-1"}, {"FoundTrackerCount", 7}}));

    auto entries = Entries();
    // Four calls leave three entries: creating the account adds none of its own.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].kind, "event");
    EXPECT_EQ(entries[0].name, "AppStart");
    // Nobody was signed in for the first event, so it has neither a session nor a user id.
    EXPECT_EQ(entries[0].session, "");
    EXPECT_EQ(entries[0].user_id, "");
    EXPECT_EQ(entries[1].kind, "user");
    EXPECT_EQ(entries[1].user_id, uid);
    EXPECT_EQ(entries[2].name, "LevelEnd");
    // The session is filled from the signed-in account, while the user id comes from the earlier
    // SetUserId call; here both are the same uid.
    EXPECT_EQ(entries[2].session, uid);
    EXPECT_EQ(entries[2].user_id, uid);
    EXPECT_EQ(entries[2].params, (json{{"LevelCode", "ABC-1"}, {"FoundTrackerCount", 7}}));
    EXPECT_LT(entries[1].seq, entries[2].seq);
    EXPECT_GT(entries[2].time_ms, 0);
}

TEST_P(AnalyticsTest, ABadEventIsRefusedAndNotRecorded) {
    EXPECT_EQ(Code(client->analytics().LogEvent("")), engine::cloud::errc::kInvalidArgument);
    // Parameters must be a JSON object; an array is refused even though the event has a name.
    EXPECT_EQ(Code(client->analytics().LogEvent("Odd", json::array({1}))),
              engine::cloud::errc::kInvalidArgument);
    EXPECT_TRUE(Entries().empty());
}

TEST_P(AnalyticsTest, RecordsSurviveARestart) {
    Ok(client->analytics().LogEvent("BeforeRestart"));
    Restart();
    // Nobody signs in during this test, so the event after the restart depends on the key as the
    // first one did.
    client->analytics().SetKey(kKey);
    Ok(client->analytics().LogEvent("AfterRestart"));
    auto entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "BeforeRestart");
}

CLOUD_OVER_BOTH_TRANSPORTS(AnalyticsTest);

}  // namespace
}  // namespace cloud_test
