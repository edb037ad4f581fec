// "SaveJSONDoc": which document a write goes to (own, new, searched, named) and what
// PATH and MERGE do to it.
#include <gmock/gmock.h>

#include "tests/data/server/game_cloud_test_support.h"

namespace server_test {
namespace {

// Each test starts with one signed-in player, saves with one choice of target and options, and
// reads the collection back to see which document was written and what became of its old content.
// Most tests build on their own earlier saves, so the order of the calls within a test matters.
// Without INSERT, a search or a name, a save goes to the player's own document, whose id is the
// player's id. Administrators come in where a write reaches beyond that.
class SaveJSONDocTest : public GameCloudTest {
  protected:
    void SetUp() override {
        GameCloudTest::SetUp();
        player = Player("one@example.test", &uid);
    }
    std::unique_ptr<Client> player;
    std::string uid;
};

TEST_P(SaveJSONDocTest, AWholeDocumentIsMergedDeeplyOrReplaced) {
    CallOk(*player, "SaveJSONDoc",
           Save("UserSettings", "", {{"HintsLefts", 3}, {"UC", {{"Music", true}, {"Vol", 5}}}}));
    // The merge goes down into "UC": Vol changes from 5 to 7, Lang is added and Music stays.
    // HintsLefts is not mentioned and so is kept.
    CallOk(*player, "SaveJSONDoc",
           Save("UserSettings", "", {{"UC", {{"Vol", 7}, {"Lang", "en"}}}, {"List", {1, 2}}}));
    EXPECT_EQ(Bodies(Docs(*player, "UserSettings")),
              json::parse(R"([{"HintsLefts":3,"UC":{"Music":true,"Vol":7,"Lang":"en"},
                               "List":[1,2]}])"));
    // Lists and nulls replace what was there.
    CallOk(*player, "SaveJSONDoc",
           Save("UserSettings", "", {{"List", {3}}, {"HintsLefts", nullptr}}));
    // The list becomes [3]. Lists are neither joined nor merged by position, which would have
    // given [1,2,3] or [3,2].
    EXPECT_EQ(Bodies(Docs(*player, "UserSettings"))[0]["List"], json({3}));
    EXPECT_TRUE(Bodies(Docs(*player, "UserSettings"))[0]["HintsLefts"].is_null());

    // The last false turns MERGE off for a write without a path, so the whole document is replaced
    // and only Fresh is left.
    json reply = CallOk(*player, "SaveJSONDoc",
                        Save("UserSettings", "", {{"Fresh", 1}}, false, nullptr, false));
    EXPECT_EQ(reply["DocId"], uid) << "a player's own document has the player's id";
    EXPECT_THAT(reply["operationResult"].get<std::string>(), ::testing::HasSubstr("UserSettings"));
    EXPECT_EQ(Bodies(Docs(*player, "UserSettings")), json::parse(R"([{"Fresh":1}])"));
}

TEST_P(SaveJSONDocTest, APathWritesOnlyItsValue) {
    // Level states go under "States." + the level code, the record as JSON text.
    CallOk(*player, "SaveJSONDoc",
           Save("LevelStates", "States.ABC-1",
                R"({"Code":"ABC-1","TimesPlayed":1,"TrackerPoints":[-1,3]})"));
    CallOk(*player, "SaveJSONDoc",
           Save("LevelStates", "States.ABC-2", R"({"Code":"ABC-2","TimesPlayed":4})"));
    // The path is split at the dot into "States" and "ABC-1", and the text is parsed before it is
    // merged there. TimesPlayed goes from 1 to 2, Completed is added, Code and TrackerPoints stay,
    // and ABC-2 is not touched.
    CallOk(*player, "SaveJSONDoc",
           Save("LevelStates", "States.ABC-1", R"({"TimesPlayed":2,"Completed":true})"));
    // "Results" holds JSON as text inside the reply, so it has to be parsed once more before
    // comparing.
    json states = json::parse(
        CallOk(*player, "GetUserLevelStates", {{"UID", uid}})["Results"].get<std::string>());
    EXPECT_EQ(states, json::parse(R"({
        "ABC-1": {"Code":"ABC-1","TimesPlayed":2,"TrackerPoints":[-1,3],"Completed":true},
        "ABC-2": {"Code":"ABC-2","TimesPlayed":4}})"));

    // Without MERGE the value at the path is replaced, its neighbours kept.
    CallOk(*player, "SaveJSONDoc",
           Save("LevelStates", "States.ABC-1", R"({"Code":"ABC-1"})", false, nullptr, false));
    json doc = Bodies(Docs(*player, "LevelStates"))[0];
    // TimesPlayed, TrackerPoints and Completed are gone: with MERGE off, nothing of the old value
    // at the path survives.
    EXPECT_EQ(doc["States"]["ABC-1"], json::parse(R"({"Code":"ABC-1"})"));
    EXPECT_EQ(doc["States"]["ABC-2"]["TimesPlayed"], 4);

    // A single field, as the game sets one (SaveGS), and a scalar at a path.
    CallOk(*player, "SaveJSONDoc",
           Save("UserData", "", {{"LastLoginTime", "2026-01-01T12:00:00Z"}}));
    // There is no "UA" yet, so the write has to create that level on the way to Level5, and it
    // leaves LastLoginTime alone.
    CallOk(*player, "SaveJSONDoc", Save("UserData", "UA.Level5", true));
    EXPECT_EQ(Bodies(Docs(*player, "UserData")),
              json::parse(R"([{"LastLoginTime":"2026-01-01T12:00:00Z","UA":{"Level5":true}}])"));
}

TEST_P(SaveJSONDocTest, InsertMakesANewRecordCarryingTheCallersIdentity) {
    // "NFS" and "NGS" are placeholders: the server puts the caller's id in place of the first and
    // the e-mail address in place of the second.
    json record = {{"EventName", "DBError"}, {"UID", "NFS"}, {"PlayerID", "NGS"}, {"Created", "x"}};
    json first = CallOk(*player, "SaveJSONDoc", Save("ErrorLog", "", record, true));
    // The same record again, this time as JSON text. It must become a second document with its own
    // id, not an update of the first.
    json second = CallOk(*player, "SaveJSONDoc", Save("ErrorLog", "", record.dump(), true));
    EXPECT_NE(first["DocId"], second["DocId"]);
    EXPECT_NE(first["DocId"], uid);
    json docs = Docs(*player, "ErrorLog");
    ASSERT_EQ(docs.size(), 2u);
    for (const json& doc : docs) {
        EXPECT_EQ(doc["UID"], uid);
        EXPECT_EQ(doc["PlayerID"], "one@example.test");
    }
    // Real values are left as they are.
    CallOk(*player, "SaveJSONDoc", Save("ErrorLog", "", {{"UID", "given"}}, true));
    // The third record, in the order written. The player can still read it with a foreign UID in
    // it, so ownership does not depend on that field.
    EXPECT_EQ(Docs(*player, "ErrorLog")[2]["UID"], "given");
}

TEST_P(SaveJSONDocTest, SearchFindsTheCallersMatchingDocumentOrStartsOne) {
    json device = {{"deviceUniqueIdentifier", "dev-1"}, {"deviceModel", "A"}};
    json search = {{"deviceUniqueIdentifier", "dev-1"}};
    // Nothing matches the search yet, so this call creates the document. The next one finds it by
    // the same search and changes its model from A to B.
    json made = CallOk(*player, "SaveJSONDoc", Save("UserDevice", "", device, false, search));
    device["deviceModel"] = "B";
    json updated = CallOk(*player, "SaveJSONDoc", Save("UserDevice", "", device, false, search));
    EXPECT_EQ(made["DocId"], updated["DocId"]);
    // DATA does not name the device. The new document still gets "dev-2", taken from the search,
    // so that the same search can find it next time.
    CallOk(*player, "SaveJSONDoc",
           Save("UserDevice", "", {{"deviceModel", "C"}}, false,
                {{"deviceUniqueIdentifier", "dev-2"}}));
    // Sorting by the identifier fixes the order of the two documents, whatever order they were
    // written in.
    EXPECT_EQ(Bodies(Docs(*player, "UserDevice", "deviceUniqueIdentifier")),
              json::parse(R"([{"deviceUniqueIdentifier":"dev-1","deviceModel":"B"},
                              {"deviceUniqueIdentifier":"dev-2","deviceModel":"C"}])"));

    // Another player with the same device gets a document of its own.
    auto other = Player("two@example.test");
    // The search is the same "dev-1", but it looks only among the caller's own documents, so the
    // first player's record is neither found nor changed.
    json theirs = CallOk(*other, "SaveJSONDoc",
                         Save("UserDevice", "", {{"deviceModel", "Z"}}, false, search));
    EXPECT_NE(theirs["DocId"], made["DocId"]);
    EXPECT_EQ(Docs(*player, "UserDevice")[0]["deviceModel"], "B");
}

TEST_P(SaveJSONDocTest, ANamedDocumentNeedsAnAdministratorUnlessItIsTheCallersOwn) {
    json menu = {{"JSON", R"({"StartMenuCode":"MAIN"})"}, {"code", "MAIN"}, {"tag", "LIVE"}};
    // The last argument names the document. "LIVE" is not the player's id, so the write is
    // refused.
    EXPECT_EQ(CallCode(*player, "SaveJSONDoc",
                       Save("MenusBase31", "", menu, false, nullptr, false, "LIVE")),
              "PermissionDenied");
    // Naming one's own id is allowed and leads to the same document as a save without a name.
    CallOk(*player, "SaveJSONDoc", Save("UserData", "", {{"Mine", 1}}, false, nullptr, true, uid));
    EXPECT_EQ(Bodies(Docs(*player, "UserData")), json::parse(R"([{"Mine":1}])"));

    auto admin = Admin();
    json saved =
        CallOk(*admin, "SaveJSONDoc", Save("MenusBase31", "", menu, false, nullptr, false, "LIVE"));
    EXPECT_EQ(saved["DocId"], "LIVE");
    EXPECT_EQ(Bodies(Docs(*admin, "MenusBase31")), json::array({menu}));
    // An administrator's edit of a player's document leaves it the player's.
    CallOk(*admin, "SaveJSONDoc", Save("UserData", "", {{"Fixed", 2}}, false, nullptr, true, uid));
    EXPECT_EQ(Bodies(Docs(*player, "UserData")), json::parse(R"([{"Mine":1,"Fixed":2}])"));
}

TEST_P(SaveJSONDocTest, OnlyAnAdministratorGrantsSetupAccess) {
    // Reads the document afresh on each call and gives the flag as text. A missing flag would show
    // as "null", so the checks for "false" also prove that the field is there.
    auto setupAccess = [&] {
        return Bodies(Docs(*player, "UserSettings"))[0].value("AllowSetupAccess", json()).dump();
    };
    // The player's own writes, whole or by field, cannot grant it.
    CallOk(*player, "SaveJSONDoc", Save("UserSettings", "", {{"AllowSetupAccess", true}}));
    EXPECT_EQ(setupAccess(), "false");
    // The same attempt by PATH, which reaches the field without sending a whole document, so a
    // check on whole documents alone would miss it.
    CallOk(*player, "SaveJSONDoc", Save("UserSettings", "AllowSetupAccess", "true"));
    EXPECT_EQ(setupAccess(), "false");
    // An administrator grants it; the player keeps it through other writes and may drop it.
    auto admin = Admin();
    CallOk(*admin, "SaveJSONDoc",
           Save("UserSettings", "", {{"AllowSetupAccess", true}}, false, nullptr, true, uid));
    EXPECT_EQ(setupAccess(), "true");
    // The player sends true here just as in the refused write above. It stands this time because
    // the stored flag is already true.
    CallOk(*player, "SaveJSONDoc",
           Save("UserSettings", "", {{"AllowSetupAccess", true}, {"HintsLefts", 2}}));
    EXPECT_EQ(setupAccess(), "true");
    // Giving the flag up needs no administrator. After this the player is back where it began.
    CallOk(*player, "SaveJSONDoc", Save("UserSettings", "", {{"AllowSetupAccess", false}}));
    EXPECT_EQ(setupAccess(), "false");
}

TEST_P(SaveJSONDocTest, BadWritesAreRefusedAndChangeNothing) {
    // This document is the witness: every refused write to "UserData" below would leave an "a" in
    // it or otherwise change it.
    CallOk(*player, "SaveJSONDoc", Save("UserData", "", {{"Before", 1}}));
    struct Case {
        const char* what;
        json payload;
        const char* code;
    };
    // Each payload is meant to have one fault and to be valid otherwise, so that the code returned
    // can be put down to that fault. A new case should keep to this.
    const Case cases[] = {
        {"no collection", Save("", "", {{"a", 1}}), "InvalidArgument"},
        {"collection with a slash", Save("User/Data", "", {{"a", 1}}), "InvalidArgument"},
        {"collection going up", Save("..", "", {{"a", 1}}), "InvalidArgument"},
        {"empty path field", Save("UserData", "States..X", {{"a", 1}}), "InvalidArgument"},
        {"odd path field", Save("UserData", "States.$where", {{"a", 1}}), "InvalidArgument"},
        {"path with a slash", Save("UserData", "a/b", {{"a", 1}}), "InvalidArgument"},
        {"DATA not JSON", Save("UserData", "", "{broken"), "InvalidArgument"},
        {"a document that is a list", Save("UserData", "", json::array({1})), "InvalidArgument"},
        {"named document going up", Save("UserData", "", {{"a", 1}}, false, nullptr, true, ".."),
         "InvalidArgument"},
        {"SRCH not a map", Save("UserData", "", {{"a", 1}}, false, "[1]"), "InvalidArgument"},
        {"INSERT not a flag",
         json{{"COLLNAME", "UserData"}, {"DATA", {{"a", 1}}}, {"INSERT", "yes"}},
         "InvalidArgument"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CallCode(*player, "SaveJSONDoc", c.payload), c.code) << c.what;
    }
    auto stranger = cloud->NewClient();
    EXPECT_EQ(CallCode(*stranger, "SaveJSONDoc", Save("UserData", "", {{"a", 1}})),
              "Unauthenticated");
    // Checked once after all the cases, so a partial write by any of them to the player's document
    // would show here.
    EXPECT_EQ(Bodies(Docs(*player, "UserData")), json::parse(R"([{"Before":1}])"));

    // DATA null (an empty field name in the game) saves nothing, and makes no document.
    CallOk(*player, "SaveJSONDoc", Save("UserChoices_audit", "", nullptr, true));
    EXPECT_TRUE(Docs(*player, "UserChoices_audit").empty());
}

CLOUD_OVER_BOTH_TRANSPORTS(SaveJSONDocTest);

}  // namespace
}  // namespace server_test
