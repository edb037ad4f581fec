// What a failed cloud call leaves behind: its log lines and one "DBError" record, never a
// record for a failed write of a record to "ErrorLog"; and what happens before the client
// is connected.
#include "cloud_client_test_env.h"
#include "core/db/javascript_obj.h"

#include <boost/describe.hpp>

namespace {

using namespace cloud_client_test;

// Drives the database client into failing calls and compares the log lines and the saved error
// record with a table of expected texts. Each table row starts one client call while the recorder
// makes the matching backend function throw; the client then reports the failure through a write
// of its own, which the recorder also sees. Further tests cover failures of that reporting write,
// what read callbacks receive, and calls made before the platform is set. Rec is the small
// document these tests save, and its "rec" value is what a read must bring back.
struct Rec {
    std::string Name = "rec";
};
// Lists the member for reflection, so that a Rec can be written as JSON with the key "Name", which
// the read test looks up.
BOOST_DESCRIBE_STRUCT(Rec, (), (Name))

struct FailureCase {
    const char* name;
    const char* function;  // the function made to fail
    // Takes the client as an argument because the table is built without one; the test passes in
    // its own component when the row runs.
    std::function<void(GoogleCloudFunctions&)> run;
    const char* log;  // a line logged for the failure
    const char* eventType;
    // Compared as a whole, so blanks and dashes count; for some calls it holds the call's
    // arguments before the error message.
    const char* eventDesc;
};

// The rows hold literal texts, and "boom" in them must match the message the test hands to Fail. A
// changed log or event text in the client needs the same change here.
std::vector<FailureCase> Cases() {
    return {
        {"SaveJSONDoc", "SaveJSONDoc",
         [](GoogleCloudFunctions& db) {
             // The target must be a collection other than "ErrorLog", since the test lets writes
             // to that one through.
             db.ObjToGS(Rec{}, "PlayedGames", "", true, "", "", true, true, "");
         },
         "ERROR Saving Doc SaveJSONDoc - boom  -PlayedGames",
         "SaveJSONDoc Object Save Failed PlayedGames", "boom"},
        {"IncrementDocumentValues", "IncrementDocumentValues",
         [](GoogleCloudFunctions& db) { db.IncrementDocumentValues("UserData", R"({"A":1})"); },
         "FS IncrementDocumentValues FAILED!",
         "IEnumIncrementDocumentValues Object Save Failed UserData", "boom"},
        {"InsertOBJARR", "InsertOBJARR",
         [](GoogleCloudFunctions& db) { db.SaveTrackerFoundEvents(Rec{}); },
         "ERROR Saving Doc InsertOBJARR - boom  -TrackerStats",
         "InsertOBJARR Object array Save Failed TrackerStats", "boom"},
        {"DeleteDocsFromCollection", "DeleteDocsFromCollection",
         [](GoogleCloudFunctions& db) {
             // The three arguments return in the event description: collection, field and value,
             // each set off by "  -", then "    ----" and the message.
             db.RemoveDocsFromCollection("TestDevices", "deviceUniqueIdentifier", "dev-0042");
         },
         "ERROR Del Doc DeleteDocsFromCollection - boom  -TestDevices",
         "DeleteDocsFromCollection Failed TestDevices",
         "TestDevices  -deviceUniqueIdentifier  -dev-0042    ----boom"},
        {"DeleteUserFromCollection", "DeleteUserFromCollection",
         [](GoogleCloudFunctions& db) { db.RemovePlayerDocsFromCollection("EventLog", ""); },
         "ERROR Saving Doc DeleteUserFromCollection - boom  -EventLog",
         "DeleteUserFromCollection Failed EventLog", "boom"},
        {"AdminDeleteUserFromCollectionUID", "AdminDeleteUserFromCollectionUID",
         [](GoogleCloudFunctions& db) { db.CompletelyDeletFirebaseUser("u1"); },
         "ERROR Del Doc AdminDeleteUserFromCollectionUID - boom  -u1",
         "AdminDeleteUserFromCollectionUID Failed u1", "u1    ----boom"},
        {"GETJSONDOCS", "GETJSONDOCS",
         [](GoogleCloudFunctions& db) {
             // The callback reports a test failure if it runs, because a failed read must not hand
             // on any text.
             db.getJsonDocs("EventLog", "", 5, nullptr,
                            [](const std::string&) { ADD_FAILURE() << "called back"; });
         },
         "ERROR Saving Doc getJsonDocs - boom  -EventLog", "getJsonDocs Failed EventLog", "boom"},
        {"GetUserLevelStates", "GetUserLevelStates",
         [](GoogleCloudFunctions& db) {
             db.getUserLevelStates("", [](const std::string&) { ADD_FAILURE() << "called back"; });
         },
         "ERROR GetUserLevelStates - boom", "GetUserLevelStates Failed ", "boom"},
    };
}

class CloudFailureTest : public CloudClientTest {};

TEST_F(CloudFailureTest, AFailedCallLogsAndWritesOneDBErrorRecord) {
    SignInDevice();
    App::GameLogKey = "GK12345";
    // Without this condition the SaveJSONDoc row would fail the error record's own write too. A
    // payload without COLLNAME counts as not "ErrorLog", so functions that take no collection
    // still fail.
    const auto notErrorLog = [](const json& p) { return p.value("COLLNAME", "") != "ErrorLog"; };
    for (const FailureCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Failures are kept per function until restored, and calls until cleared; both must go
        // before each row, or the previous row's failure and error record would carry over into
        // this one.
        recorder.Restore();
        recorder.Clear();
        recorder.Fail(c.function, "boom", notErrorLog);
        LogCapture log;
        c.run(*db);
        ASSERT_TRUE(CallsDone());
        EXPECT_TRUE(log.Contains(c.log, engine::LogLevel::Error));
        EXPECT_TRUE(log.Contains("  Error: boom", engine::LogLevel::Error));
        auto errors = ErrorLogs();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0]["EventName"], "DBError");
        EXPECT_EQ(errors[0]["EventType"], c.eventType);
        EXPECT_EQ(errors[0]["EventDesc"], c.eventDesc);
        EXPECT_EQ(errors[0]["LogKey"], "GK12345");
        // In the SaveJSONDoc row there are two such calls, the failed one to PlayedGames and then
        // the error record, so the last one is checked.
        EXPECT_EQ(recorder.CallsTo("SaveJSONDoc").back().payload["INSERT"], 1)
            << "an error record is a new document";
    }
}

TEST_F(CloudFailureTest, AFailedWriteToErrorLogWritesNoFurtherRecord) {
    SignInDevice();
    recorder.Clear();
    // No condition here, so writes to "ErrorLog" fail as well. The recorder notes a call before it
    // throws, which is why failed attempts still count below.
    recorder.Fail("SaveJSONDoc");
    recorder.Fail("IncrementDocumentValues");
    ErrorLog("DBError", "some failure", "", "first", true);
    // A record for this failure would also go through SaveJSONDoc, so the count of 1 there covers
    // both failures.
    db->IncrementDocumentValues("ErrorLog", R"({"A":1})");
    ASSERT_TRUE(CallsDone());
    EXPECT_EQ(recorder.CallsTo("SaveJSONDoc").size(), 1u) << "the record's own write only";
    EXPECT_EQ(recorder.CallsTo("IncrementDocumentValues").size(), 1u);
}

TEST_F(CloudFailureTest, ReadsHandOnTheResultsTextOnSuccessOnly) {
    SignInDevice();
    db->ObjToGS(Rec{}, "EventLog", "", true, "", "", true, true, "");
    ASSERT_TRUE(CallsDone());

    std::vector<std::string> got;
    const auto keep = [&](const std::string& text) { got.push_back(text); };
    db->getJsonDocs("EventLog", "", 0, nullptr, keep);
    ASSERT_TRUE(CallsDone());
    ASSERT_EQ(got.size(), 1u);
    auto docs = json::parse(got[0]);
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]["Name"], "rec");

    // A reply without "Results" hands on the whole reply; one without data hands on "".
    recorder.Answer("GETJSONDOCS", {{"operationResult", "x"}});
    db->getJsonDocs("EventLog", "", 0, nullptr, keep);
    // An empty object has neither results nor data, so the callback gets "" and not "{}".
    recorder.Answer("GetUserLevelStates", json::object());
    db->getUserLevelStates("", keep);
    ASSERT_TRUE(CallsDone());
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(json::parse(got[1]), json({{"operationResult", "x"}}));
    EXPECT_EQ(got[2], "");
}

// Before the platform's functions are taken, a call only logs.
class NotConnectedTest : public GameStateTest {};

TEST_F(NotConnectedTest, AWriteBeforeInitialisationOnlyLogs) {
    FunctionRecorder recorder;
    // Declared after the recorder and so destroyed before it, as the registered handlers point
    // into the recorder. The client is not yet given to CloudPlatform.
    engine::cloud::testing::LocalCloud cloud(
        TransportKind::InProcess, h.dataDir() / "cloud.sqlite",
        [&](engine::cloud::Backend& b) { recorder.Install(b, server::ServerConfig{}); });
    auto* db = std::get<0>(h.CreateAndWake<GoogleCloudFunctions>("Database")).get();
    ASSERT_EQ(App::dbAccess(), db);
    EXPECT_FALSE(GoogleCloudFunctions::Initialised);

    LogCapture log;
    db->ObjToGS(Rec{}, "EventLog", "", true, "", "", true, true, "");
    db->SaveGS("UserData", "", "LastMenuScore", 3);
    db->getJsonDocs("EventLog", "", 0, nullptr, [](const std::string&) { ADD_FAILURE(); });
    // Gives any deferred work a chance to run, so that the zero counts below mean more than that
    // nothing had started yet.
    h.RunFrames(2);
    EXPECT_TRUE(log.Contains("GoogleCloudFunctions NOT CONNECTED!"));
    EXPECT_EQ(db->CommsCount(), 0);
    EXPECT_TRUE(recorder.Calls().empty());
    EXPECT_FALSE(db->IsDBAvailable());

    // Once the platform is there, a write goes out (and, not signed in, is refused; a
    // refused error record writes no further record).
    CloudPlatform::Use(std::shared_ptr<engine::cloud::Client>(cloud.NewClient()), kPS);
    // The platform must be set first; setting it up here lets the same component, created while
    // unconnected, send its next write.
    GoogleCloudFunctions::Initialize();
    db->ObjToGS(Rec{}, "ErrorLog", "", true, "", "", true, true, "");
    h.RunFrames(1);
    // Counts from 0, since the three calls refused earlier for want of a connection were not
    // counted.
    EXPECT_EQ(db->CommsCount(), 1);
    EXPECT_EQ(recorder.CallsTo("SaveJSONDoc").size(), 1u);
}

}  // namespace
