// "IncrementDocumentValues" and "InsertOBJARR": running totals and appended event lists in
// the player's own document.
#include "tests/data/server/game_cloud_test_support.h"

namespace server_test {
namespace {

// The fixture signs in one player and keeps its id, and the tests send increments and list items
// in the different shapes the calls accept. Results are read back in two ways: Doc takes the first
// document of a collection, which suits totals, while List joins a field over all the documents
// read, which suits lists that may be spread over several. Refused calls are followed by a read or
// by a check of the error code.
class PlayerTotalsTest : public GameCloudTest {
  protected:
    void SetUp() override {
        GameCloudTest::SetUp();
        player = Player("one@example.test", &uid);
    }
    // Null stands for "no document", so a comparison with an expected object fails plainly instead
    // of reading past the end of an empty list.
    json Doc(const std::string& collection) {
        json docs = Bodies(Docs(*player, collection));
        return docs.empty() ? json() : docs[0];
    }
    // A list kept over the player's documents of a collection, read back as one.
    json List(const std::string& collection, const std::string& field) {
        // Items keep the order of the documents and, within each, the order of the list. Documents
        // without the field are passed over, so other records in the collection do no harm.
        json all = json::array();
        for (const json& body : Bodies(Docs(*player, collection)))
            if (body.contains(field))
                for (const json& item : body[field])
                    all.push_back(item);
        return all;
    }
    std::unique_ptr<Client> player;
    std::string uid;
};

TEST_P(PlayerTotalsTest, IncrementsAddToTheFieldsOfThePlayersDocument) {
    CallOk(*player, "SaveJSONDoc", Save("UserData", "", {{"Name", "x"}, {"Odd", "text"}}));
    CallOk(*player, "IncrementDocumentValues",
           {{"COLLNAME", "UserData"}, {"DATA", R"({"TotalLogins":1})"}});
    // DATA may be JSON text, as above, or an object, as here. TotalLogins goes 1 + 1 = 2, and
    // fields not there yet start from 0: TotalPlayTime becomes 2.5 and then 3.5, Neg becomes -3.
    CallOk(*player, "IncrementDocumentValues",
           {{"COLLNAME", "UserData"},
            {"DATA", {{"TotalLogins", 1}, {"TotalPlayTime", 2.5}, {"Odd", 1}, {"Neg", -3}}}});
    CallOk(*player, "IncrementDocumentValues",
           {{"COLLNAME", "UserData"}, {"DATA", {{"TotalPlayTime", 1}}}});
    json doc = Doc("UserData");
    EXPECT_EQ(doc["Name"], "x");
    EXPECT_TRUE(doc["TotalLogins"].is_number_integer()) << "whole numbers stay whole";
    EXPECT_EQ(doc["TotalLogins"], 2);
    EXPECT_DOUBLE_EQ(doc["TotalPlayTime"].get<double>(), 3.5);
    EXPECT_EQ(doc["Odd"], 1) << "a field that is not a number counts as 0";
    EXPECT_EQ(doc["Neg"], -3);

    auto other = Player("two@example.test");
    CallOk(*other, "IncrementDocumentValues",
           {{"COLLNAME", "UserData"}, {"DATA", {{"TotalLogins", 10}}}});
    EXPECT_EQ(Doc("UserData")["TotalLogins"], 2) << "each player's own totals";
}

TEST_P(PlayerTotalsTest, IncrementsOfAnythingButNumbersAreRefusedWhole) {
    CallOk(*player, "IncrementDocumentValues", {{"COLLNAME", "UserData"}, {"DATA", {{"A", 1}}}});
    // In the first two cases "A" is valid and only its neighbour is wrong: a text value, then a
    // name with a dot. Were the fields applied one by one, "A" would already have grown to 2.
    for (json data : {json{{"A", 1}, {"B", "two"}}, json{{"A", 1}, {"States.X", 1}},
                      json::array({1}), json("{not json")}) {
        EXPECT_EQ(CallCode(*player, "IncrementDocumentValues",
                           {{"COLLNAME", "UserData"}, {"DATA", data}}),
                  "InvalidArgument")
            << data.dump();
    }
    EXPECT_EQ(Doc("UserData"), (json{{"A", 1}}));
}

TEST_P(PlayerTotalsTest, InsertObjArrAppendsTheEventsOfAList) {
    // Here the list sits inside an object under the name given in FIELDNAME; the other field,
    // TrackerFoundCount, is not an event. The calls below send a bare list and then a single
    // object, so the total is 2 + 1 + 1 = 4 events, in the order sent.
    json list = {{"TrackerFoundEventsArr",
                  {{{"TrackerId", 1}, {"OrderFound", 1}}, {{"TrackerId", 4}, {"OrderFound", 2}}}},
                 {"TrackerFoundCount", 2}};
    json args = {{"COLLNAME", "TrackerStats"},
                 {"DATA", list.dump()},
                 {"FIELDNAME", "TrackerFoundEventsArr"}};
    CallOk(*player, "InsertOBJARR", args);
    args["DATA"] = json::array({{{"TrackerId", 2}, {"OrderFound", 3}}});
    CallOk(*player, "InsertOBJARR", args);
    args["DATA"] = {{"TrackerId", 9}};
    CallOk(*player, "InsertOBJARR", args);
    json events = List("TrackerStats", "TrackerFoundEventsArr");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["TrackerId"], 1);
    EXPECT_EQ(events[1]["TrackerId"], 4);
    EXPECT_EQ(events[2]["TrackerId"], 2);
    EXPECT_EQ(events[3]["TrackerId"], 9);

    CallOk(*player, "SaveJSONDoc", Save("TrackerStats", "", {{"NotAList", 1}}));
    // The field now holds the number 1, which cannot be appended to, so the call is refused. An
    // empty FIELDNAME is refused too.
    args["DATA"] = {{"TrackerId", 10}};
    args["FIELDNAME"] = "NotAList";
    EXPECT_EQ(CallCode(*player, "InsertOBJARR", args), "InvalidArgument");
    args["FIELDNAME"] = "";
    EXPECT_EQ(CallCode(*player, "InsertOBJARR", args), "InvalidArgument");
}

TEST_P(PlayerTotalsTest, ALongTimePlayersEventsNeverReachTheSizeLimit) {
    // Each save is well under the limit; together they are far above it.
    json save = json::array();
    for (int i = 0; i < 40; ++i)
        save.push_back({{"TrackerId", i}, {"UID", "NFS"}, {"Padding", std::string(2000, 'x')}});
    // The same list goes out on every call, so its ids repeat: items are appended without dropping
    // duplicates, and 20 x 40 = 800 must come back.
    const json args = {{"COLLNAME", "TrackerStats"},
                       {"DATA", json{{"TrackerFoundEventsArr", save}}.dump()},
                       {"FIELDNAME", "TrackerFoundEventsArr"}};
    constexpr int kSaves = 20;  // 20 x 40 x 2 KB: 1.6 MB in all
    for (int i = 0; i < kSaves; ++i)
        CallOk(*player, "InsertOBJARR", args);
    const json events = List("TrackerStats", "TrackerFoundEventsArr");
    ASSERT_EQ(events.size(), static_cast<std::size_t>(kSaves * 40));
    // Each save holds 40 items, so index 41 is the second item of the second save, whose TrackerId
    // is 1. This checks the order across saves.
    EXPECT_EQ(events[41]["TrackerId"], 1);
    // The item was sent with "NFS" as its UID; the stored one carries the player's id instead.
    EXPECT_EQ(events.back()["UID"], uid);
}

CLOUD_OVER_BOTH_TRANSPORTS(PlayerTotalsTest);

}  // namespace
}  // namespace server_test
