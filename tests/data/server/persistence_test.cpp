// What one run writes, the next run reads: the database file is opened again.
#include "tests/data/server/game_cloud_test_support.h"

namespace server_test {
namespace {

// A player writes through each kind of call: a value at a path, a running total, a new record and
// an appended list. After the restart a new client signs in to the same account and reads all four
// back. The first client has to be released before the restart, and the new one is taken from the
// cloud after it.
class PersistenceTest : public GameCloudTest {};

TEST_P(PersistenceTest, DataWrittenInOneRunIsReadInTheNext) {
    std::string uid;
    auto player = Player("keeper@example.test", &uid);
    CallOk(*player, "SaveJSONDoc", Save("LevelStates", "States.ABC-1", {{"TimesPlayed", 2}}));
    CallOk(*player, "IncrementDocumentValues",
           {{"COLLNAME", "UserData"}, {"DATA", {{"TotalLogins", 1}}}});
    CallOk(*player, "SaveJSONDoc", Save("ErrorLog", "", {{"EventName", "E1"}}, true));
    CallOk(*player, "InsertOBJARR",
           {{"COLLNAME", "TrackerStats"}, {"DATA", "[{\"TrackerId\":3}]"}, {"FIELDNAME", "Arr"}});
    player.reset();

    Restart();
    auto next = cloud->NewClient();
    Ok(next->auth().SignInWithEmail("keeper@example.test", "secret-1"));
    // The same id is needed, not just a working sign-in, because the player's data is looked up by
    // it.
    EXPECT_EQ(next->auth().CurrentUser()->uid, uid);
    // Adding again shows that the total goes on from the stored 1 to 2; a lost document would
    // start again and give 1.
    CallOk(*next, "IncrementDocumentValues",
           {{"COLLNAME", "UserData"}, {"DATA", {{"TotalLogins", 1}}}});
    EXPECT_EQ(
        json::parse(
            CallOk(*next, "GetUserLevelStates", {{"UID", uid}})["Results"].get<std::string>()),
        json::parse(R"({"ABC-1":{"TimesPlayed":2}})"));
    EXPECT_EQ(Bodies(Docs(*next, "UserData")), json::parse(R"([{"TotalLogins":2}])"));
    EXPECT_EQ(Bodies(Docs(*next, "ErrorLog")), json::parse(R"([{"EventName":"E1"}])"));
    EXPECT_EQ(Bodies(Docs(*next, "TrackerStats")), json::parse(R"([{"Arr":[{"TrackerId":3}]}])"));
}

CLOUD_OVER_BOTH_TRANSPORTS(PersistenceTest);

}  // namespace
}  // namespace server_test
