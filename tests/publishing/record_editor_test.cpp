// layers: also data tests/data (the record editor works on the embedded cloud of the
// database client's tests)
// The record editor against the embedded cloud (a record is read by its "KEY" field and
// written under that key): an administrator reads, merges, replaces,
// grants setup access and deletes a player; a player is refused all of it by the cloud.
#include "core/app/app.h"
#include "data/cloud_client/google_cloud_functions.h"
#include "engine/testing/log_capture.h"
#include "publishing/admin_db_update.h"
#include "tests/publishing/admin_cloud_env.h"

namespace publishing_test {
namespace {

using json = nlohmann::json;

// Long enough to be accepted as a player id, unlike the SHORTID of the last test, and different
// from the signed-in account's own id.
constexpr const char* kOther = "OTHERPLAYERUID0000000001";

// Each test runs twice: with true the signed-in account is an administrator, with false an
// ordinary player. The expectations use that parameter directly, so one body describes both
// outcomes.
class RecordEditorTest : public AdminCloudTest, public ::testing::WithParamInterface<bool> {
  protected:
    // The player run differs only in the server's empty administrator list; the account and the
    // client stay the same, so a refusal has to come from the cloud.
    server::ServerConfig Config() override {
        server::ServerConfig config = CloudClientTest::Config();
        if (!GetParam())
            config.Administrators.clear();
        return config;
    }

    void SetUp() override {
        AdminCloudTest::SetUp();
        editor = engine::FindFirst<AdminDBUpdate>();
        ASSERT_NE(editor, nullptr);
        // The editor has to use the client that the fixture holds, or the test would be waiting
        // for calls and reading a user id from another one.
        ASSERT_EQ(editor->GCF.get(), db);
        // The record is put straight into the store, past the access rules, so it exists in the
        // player run too. Keep is there to tell a merge from a replacement.
        cloud->backend().Inspect([](engine::cloud::DocumentStore& docs, auto& accounts, auto&) {
            (void)accounts;
            docs.Put("UserSettings", kOther, kOther,
                     json{{"KEY", kOther}, {"Name", "before"}, {"Keep", 1}});
        });
        screen->SetText("DBUpdKeyValue", kOther);
        screen->SetText("DBUpdCollectionName", "UserSettings");
        // Granting and deleting take the player from this field, while reading and saving use the
        // key and collection fields above.
        editor->UID_IF->SetText(kOther);
    }

    // Reads the store behind the client's back, so a player who may not read the record can still
    // be checked. The body is copied out of Inspect; a missing record gives nullopt, so
    // dereferencing the result is valid only while the record exists.
    std::optional<json> Stored() {
        std::optional<json> body;
        cloud->backend().Inspect([&](engine::cloud::DocumentStore& docs, auto&, auto&) {
            if (auto doc = docs.Get("UserSettings", kOther))
                body = doc->body;
        });
        return body;
    }

    AdminDBUpdate* editor = nullptr;
};

TEST_P(RecordEditorTest, TheRecordFieldsAreCheckedBeforeAnythingIsSent) {
    struct Case {
        std::string key, json, collection;
        bool ignorejson;
        std::string error;
    };
    // The last two columns are ignorejson and the expected message, where an empty message means
    // the row passes. ignorejson lets empty text through but not a bad key. "[1]" is valid JSON
    // and is still refused, because it is not an object.
    const std::vector<Case> cases{
        {"AB CD", "{}", "UserSettings", true, "KEY value incorrect"},
        {"", "{}", "UserSettings", false, "KEY value incorrect"},
        {"K", "", "UserSettings", false, "jsonString incorrect"},
        {"K", "{", "UserSettings", false, "jsonString no parsey"},
        {"K", "[1]", "UserSettings", false, "jsonString no parsey"},
        {"K", "{}", "Levels", false, "CollectionName not existy in list"},
        {"K", "", "GameSettingsDefaults", true, ""},
        {"K", "{}", "EventLog", false, ""},
    };
    for (const Case& c : cases) {
        screen->SetText("DBUpdKeyValue", c.key);
        screen->SetText("DBUpdJson", c.json);
        screen->SetText("DBUpdCollectionName", c.collection);
        // A new capture for each row, so a message from an earlier row cannot satisfy this one.
        engine::testing::LogCapture log;
        EXPECT_EQ(editor->CheckSettings(c.ignorejson), c.error.empty()) << c.key << c.json;
        if (!c.error.empty())
            EXPECT_TRUE(log.Contains(c.error)) << c.error;
    }
}

// The steps build on each other's stored state. Deletion comes last because the earlier checks
// dereference the stored record.
TEST_P(RecordEditorTest, OnlyAnAdministratorReadsWritesGrantsAndDeletes) {
    const bool admin = GetParam();
    // Emptied first, so that "before" can only have come from the read.
    screen->SetText("DBUpdJson", "");
    editor->GetRecordfromDB();
    ASSERT_TRUE(CallsDone());
    EXPECT_EQ(screen->Text("DBUpdJson").find("before") != std::string::npos, admin)
        << screen->Text("DBUpdJson");

    // A merge keeps the fields the text leaves out; a replacement drops them.
    screen->SetText("DBUpdJson", std::string(R"({"Name": "merged"})"));
    editor->SaveRecordtoDB();
    ASSERT_TRUE(CallsDone());
    EXPECT_EQ(Stored()->value("Name", ""), admin ? "merged" : "before");
    // True in both runs for different reasons: the administrator's merge keeps the field, and the
    // player's write never reached the record.
    EXPECT_EQ(Stored()->contains("Keep"), true);
    screen->Toggle("DBUpdOverwite")->SetIsOn(true);
    screen->SetText("DBUpdJson", std::string(R"({"Name": "replaced"})"));
    editor->SaveRecordtoDB();
    ASSERT_TRUE(CallsDone());
    // The replacement drops Keep for the administrator; for the player the seeded record is still
    // whole.
    EXPECT_EQ(Stored()->contains("Keep"), !admin);

    editor->GrantSetupAccess();
    ASSERT_TRUE(CallsDone());
    EXPECT_EQ(Stored()->value("AllowSetupAccess", false), admin);

    editor->DeleteFirebaseAccount();
    ASSERT_TRUE(CallsDone());
    EXPECT_EQ(Stored().has_value(), !admin);
    if (!admin)
        EXPECT_FALSE(ErrorLogs().empty());
}

// A player may write its own record, so the save succeeds and Name changes, but the access flag
// must not become true with it. The default of false in the check accepts both a dropped flag and
// one stored as false.
TEST_P(RecordEditorTest, APlayerCannotGiveItselfSetupAccess) {
    const std::string own = db->UserId();
    screen->SetText("DBUpdKeyValue", own);
    screen->SetText("DBUpdJson", std::string(R"({"AllowSetupAccess": true, "Name": "me"})"));
    editor->SaveRecordtoDB();
    ASSERT_TRUE(CallsDone());
    std::optional<json> body;
    cloud->backend().Inspect([&](engine::cloud::DocumentStore& docs, auto&, auto&) {
        if (auto doc = docs.Get("UserSettings", own))
            body = doc->body;
    });
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(body->value("Name", ""), "me");
    EXPECT_EQ(body->value("AllowSetupAccess", false), GetParam());
}

TEST_P(RecordEditorTest, AShortPlayerIdDoesNothing) {
    editor->UID_IF->SetText("SHORTID");
    // Forgets the traffic of SetUp, so a save found below can only come from the two presses.
    recorder.Clear();
    editor->GrantSetupAccess();
    editor->DeleteFirebaseAccount();
    ASSERT_TRUE(CallsDone());
    EXPECT_TRUE(recorder.SavedTo("UserSettings").empty());
    // The key field still names this record, so its survival also shows that deletion does not
    // fall back to that field.
    EXPECT_TRUE(Stored().has_value());
}

// Gives the two runs readable name endings in place of 0 and 1.
INSTANTIATE_TEST_SUITE_P(AdministratorOrPlayer, RecordEditorTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Administrator" : "Player"; });

}  // namespace
}  // namespace publishing_test
