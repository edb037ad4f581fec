// "GETJSONDOCS", "GetUserLevelStates" and the deletions: what players and administrators
// may read and delete, sorted and limited reads.
#include "tests/data/server/game_cloud_test_support.h"

namespace server_test {
namespace {

// Setup signs in two players and an administrator and writes a small, known set of records, which
// the tests then read, search and delete. The expected lists and counts all rest on that set: six
// played games, four of player one and two of player two, a level state for each player, and one
// "UserData" document, which is player one's. The same calls are made as player and as
// administrator, to show how the caller's role changes what is reached.
class ReadsAndAccessTest : public GameCloudTest {
  protected:
    void SetUp() override {
        GameCloudTest::SetUp();
        one = Player("one@example.test", &uid1);
        two = Player("two@example.test", &uid2);
        admin = Admin();
        // Played games of both players, in this order.
        for (auto [who, score] : {std::pair{one.get(), 30},
                                  {two.get(), 10},
                                  {one.get(), 20},
                                  {two.get(), 50},
                                  {one.get(), 40}}) {
            // INSERT is on, so each score becomes a record of its own. The "NFS" is replaced by
            // the id of the player who writes, which is what the searches by "UID" below rely on.
            CallOk(*who, "SaveJSONDoc",
                   Save("PlayedGames", "", {{"Score", score}, {"UID", "NFS"}}, true));
        }
        // A record without a score, to show where sorting puts documents that lack the field.
        CallOk(*one, "SaveJSONDoc",
               Save("PlayedGames", "", {{"NoScore", true}, {"UID", "NFS"}}, true));
        CallOk(*one, "SaveJSONDoc", Save("LevelStates", "States.A-1", {{"TimesPlayed", 3}}));
        CallOk(*two, "SaveJSONDoc", Save("LevelStates", "States.B-1", {{"TimesPlayed", 1}}));
        CallOk(*one, "SaveJSONDoc", Save("UserData", "", {{"TotalLogins", 1}}));
    }
    // A missing field becomes null instead of being skipped, so the result has one entry for each
    // document and shows its position.
    static std::vector<json> Field(const json& docs, const char* key) {
        std::vector<json> values;
        for (const json& d : docs) {
            values.push_back(d.value(key, json()));
        }
        return values;
    }

    std::unique_ptr<Client> one, two, admin;
    std::string uid1, uid2;
};

TEST_P(ReadsAndAccessTest, AdministratorsReadEveryPlayerSortedFilteredAndLimited) {
    using V = std::vector<json>;
    json all = Docs(*admin, "PlayedGames");
    EXPECT_EQ(Field(all, "Score"), (V{30, 10, 20, 50, 40, nullptr})) << "in the order written";
    EXPECT_EQ(Field(Docs(*admin, "PlayedGames", "Score"), "Score"),
              (V{10, 20, 30, 40, 50, nullptr}))
        << "documents without the field last";
    // A leading "-" turns the order round, but the document without the field still comes last
    // rather than first.
    EXPECT_EQ(Field(Docs(*admin, "PlayedGames", "-Score"), "Score"),
              (V{50, 40, 30, 20, 10, nullptr}));
    EXPECT_EQ(Field(Docs(*admin, "PlayedGames", "Score", 2), "Score"), (V{10, 20}));
    // The skip is applied after sorting and before the limit: 10 is passed over, then 20 and 30
    // are taken. A limit of 0, as in the searches below, means no limit.
    EXPECT_EQ(Field(Docs(*admin, "PlayedGames", "Score", 2, nullptr, 1), "Score"), (V{20, 30}));
    EXPECT_EQ(Field(Docs(*admin, "PlayedGames", "Score", 0, {{"UID", uid2}}), "Score"),
              (V{10, 50}));
    // Both conditions must hold. Player one has the scores 30, 20 and 40, and the stored whole
    // number 20 matches the 20.0 searched for.
    EXPECT_EQ(Field(Docs(*admin, "PlayedGames", "", 0, {{"UID", uid1}, {"Score", 20.0}}), "Score"),
              (V{20}))
        << "numbers match by value";
    EXPECT_TRUE(Docs(*admin, "PlayedGames", "", 0, {{"UID", "nobody"}}).empty());
    EXPECT_EQ(all[0]["DocId"].get<std::string>().size(), 20u);

    json states = json::parse(
        CallOk(*admin, "GetUserLevelStates", {{"UID", uid2}})["Results"].get<std::string>());
    EXPECT_EQ(states, json::parse(R"({"B-1":{"TimesPlayed":1}})"));
    // An unknown player gives an empty object as text, not an error.
    EXPECT_EQ(CallOk(*admin, "GetUserLevelStates", {{"UID", "nobody"}})["Results"], "{}");
}

// The game writes a player's totals, settings and found differences without its "UID": the
// server puts the owner's id there, so a search by "UID" finds them.
TEST_P(ReadsAndAccessTest, APlayersOwnDocumentsCarryItsIdForASearch) {
    // Setup wrote no "UserData" for player two, so this call also has to create the document, with
    // the owner's id in it.
    CallOk(*two, "IncrementDocumentValues",
           {{"COLLNAME", "UserData"}, {"DATA", {{"TotalLogins", 2}}}});
    CallOk(*two, "SaveJSONDoc", Save("UserSettings", "", {{"Music", true}}));
    CallOk(*two, "InsertOBJARR",
           {{"COLLNAME", "TrackerStats"},
            {"FIELDNAME", "TrackerFoundEventsArr"},
            {"DATA", json::array({{{"TrackerNo", 4}, {"UID", "NFS"}}}).dump()}});
    for (const char* collection : {"UserData", "UserSettings", "TrackerStats"}) {
        const json found = Docs(*admin, collection, "", 0, {{"UID", uid2}});
        ASSERT_EQ(found.size(), 1u) << collection;
        EXPECT_EQ(found[0]["UID"], uid2) << collection;
    }
    // The id is filled in inside the list as well: the event was sent with "NFS", in DATA given as
    // JSON text.
    EXPECT_EQ(
        Docs(*admin, "TrackerStats", "", 0, {{"UID", uid2}})[0]["TrackerFoundEventsArr"][0]["UID"],
        uid2);
    // Level states keep their own layout.
    EXPECT_FALSE(Docs(*admin, "LevelStates", "", 0, {{"UID", uid2}}).size());
    // Player one's document came from a plain save in setup, so the id is added on that path too
    // and not only by increments.
    EXPECT_EQ(Docs(*admin, "UserData", "", 0, {{"UID", uid1}}).size(), 1u);
}

TEST_P(ReadsAndAccessTest, APlayerReadsOnlyItsOwnData) {
    using V = std::vector<json>;
    EXPECT_EQ(Field(Docs(*two, "PlayedGames", "Score"), "Score"), (V{10, 50}));
    // A search by another player's id is not an error: it is narrowed to the caller's own records
    // and so finds nothing. Asking for that player's level states by id, below, is refused
    // outright.
    EXPECT_EQ(Field(Docs(*two, "PlayedGames", "", 0, {{"UID", uid1}}), "Score"), V{})
        << "a search cannot reach another player's records";
    EXPECT_TRUE(Docs(*two, "UserData").empty());
    EXPECT_EQ(CallCode(*two, "GetUserLevelStates", {{"UID", uid1}}), "PermissionDenied");
    // An empty UID stands for the caller.
    json own = json::parse(
        CallOk(*two, "GetUserLevelStates", {{"UID", ""}})["Results"].get<std::string>());
    EXPECT_EQ(own, json::parse(R"({"B-1":{"TimesPlayed":1}})"));
    EXPECT_EQ(CallCode(*two, "GETJSONDOCS", {{"COLLNAME", "Played Games"}}), "InvalidArgument");
    // This client never signed in, so even a valid collection name gets it nowhere.
    EXPECT_EQ(CallCode(*cloud->NewClient(), "GETJSONDOCS", {{"COLLNAME", "PlayedGames"}}),
              "Unauthenticated");
}

TEST_P(ReadsAndAccessTest, APlayerDeletesOnlyItsOwnDocuments) {
    EXPECT_EQ(CallCode(*two, "DeleteDocsFromCollection",
                       {{"COLLNAME", "PlayedGames"}, {"KEY", ""}, {"VALUE", ""}}),
              "PermissionDenied");
    EXPECT_EQ(CallCode(*two, "AdminDeleteUserFromCollectionUID", {{"UID", uid1}}),
              "PermissionDenied");
    CallOk(*two, "DeleteUserFromCollection", {{"COLLNAME", "PlayedGames"}});
    EXPECT_TRUE(Docs(*two, "PlayedGames").empty());
    // Player one still has three scores and the record without one. The administrator also counts
    // 4, so player two's records are really gone and not just hidden from player two.
    EXPECT_EQ(Docs(*one, "PlayedGames").size(), 4u);
    EXPECT_EQ(Docs(*admin, "PlayedGames").size(), 4u);
    CallOk(*one, "DeleteUserFromCollection", {{"COLLNAME", "LevelStates"}});
    EXPECT_EQ(CallOk(*one, "GetUserLevelStates", {{"UID", uid1}})["Results"], "{}");
    EXPECT_EQ(Docs(*admin, "LevelStates").size(), 1u);
}

TEST_P(ReadsAndAccessTest, AdministratorsDeleteByFieldEmptyCollectionsAndRemoveUsers) {
    // VALUE is text while the stored score is a number; "20" still has to match 20, which leaves 5
    // of the 6 records.
    CallOk(*admin, "DeleteDocsFromCollection",
           {{"COLLNAME", "PlayedGames"}, {"KEY", "Score"}, {"VALUE", "20"}});
    EXPECT_EQ(Docs(*admin, "PlayedGames").size(), 5u);
    // This takes player two's 10 and 50, so 5 - 2 = 3 records are left, all of them player one's.
    CallOk(*admin, "DeleteDocsFromCollection",
           {{"COLLNAME", "PlayedGames"}, {"KEY", "UID"}, {"VALUE", uid2}});
    EXPECT_EQ(Docs(*admin, "PlayedGames").size(), 3u);
    // An empty KEY selects the whole collection, so a caller must not leave it empty by accident.
    CallOk(*admin, "DeleteDocsFromCollection",
           {{"COLLNAME", "PlayedGames"}, {"KEY", ""}, {"VALUE", ""}});
    EXPECT_TRUE(Docs(*admin, "PlayedGames").empty());

    json reply = CallOk(*admin, "AdminDeleteUserFromCollectionUID", {{"UID", uid1}});
    EXPECT_NE(reply["operationResult"].get<std::string>().find("account"), std::string::npos);
    EXPECT_EQ(Docs(*admin, "LevelStates").size(), 1u) << "player two's states stay";
    EXPECT_TRUE(Docs(*admin, "UserData").empty());
    auto again = cloud->NewClient();
    // The code is "UserNotFound", which shows that the account itself was removed and not only its
    // documents.
    EXPECT_EQ(Code(again->auth().SignInWithEmail("one@example.test", "secret-1")), "UserNotFound");
    EXPECT_EQ(CallCode(*one, "GETJSONDOCS", {{"COLLNAME", "UserData"}}), "Unauthenticated")
        << "the deleted account's session ended with it";
    // An empty UID is refused here, although reading level states takes it as the caller. The
    // administrator's own id, below, is refused as well.
    EXPECT_EQ(CallCode(*admin, "AdminDeleteUserFromCollectionUID", {{"UID", ""}}),
              "InvalidArgument");
    std::string admin_uid = admin->auth().CurrentUser()->uid;
    EXPECT_EQ(CallCode(*admin, "AdminDeleteUserFromCollectionUID", {{"UID", admin_uid}}),
              "InvalidArgument");
}

CLOUD_OVER_BOTH_TRANSPORTS(ReadsAndAccessTest);

}  // namespace
}  // namespace server_test
