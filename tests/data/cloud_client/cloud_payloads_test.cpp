// What every operation of the cloud client sends: the function and its payload map as the
// backend received them, over both transports, after a real device sign-in.
#include "cloud_client_test_env.h"
#include "core/db/javascript_obj.h"
#include "core/zrf/zrf_dates.h"
#include "engine/json/json.h"

#include <boost/describe.hpp>

namespace {

using namespace cloud_client_test;

// The defaults matter: a Rec{} must serialize to exactly kRecText, because most record cases
// compare DATA as text. A changed value, a renamed member or another member order has to be
// matched there.
struct Rec {
    std::string Name = "rec";
    int Count = 3;
};
BOOST_DESCRIBE_STRUCT(Rec, (), (Name, Count))

struct Totals {
    // The expected text in the running totals case spells out these defaults. 1.5 has an exact
    // binary form, so the float prints as 1.5 with no rounding digits.
    int TotalGamesPlayed = 2;
    float TotalPlayTime = 1.5f;
};
BOOST_DESCRIBE_STRUCT(Totals, (), (TotalGamesPlayed, TotalPlayTime))

struct FoundEvents {
    // The member's name is part of what is tested: the InsertOBJARR case expects it again as
    // FIELDNAME, next to DATA holding the serialized struct.
    std::vector<Rec> TrackerFoundEventsArr{Rec{"t1", 1}, Rec{"t2", 2}};
};
BOOST_DESCRIBE_STRUCT(FoundEvents, (), (TrackerFoundEventsArr))

const std::string kRecText = R"({"Name":"rec","Count":3})";
// The date case builds its expected text from this value with ZRF::X::DateToString, so it pins
// which conversion SaveGS uses and not the format itself.
const engine::Clock::time_point kDate = engine::Clock::time_point(std::chrono::seconds(1767268800));

// Builds the full payload expected of SaveJSONDoc. All seven keys are present even when they carry
// nothing, and since payloads are compared as whole objects, a key too many or too few fails the
// case.
json Save(const std::string& coll, const std::string& path, json data, int insert, json srch,
          const std::string& index, bool merge) {
    // Types count in the comparison: INSERT is the number 0 or 1 while MERGE is a bool, and DATA
    // given as JSON text does not equal an object with the same content. A nullptr for data or
    // srch becomes JSON null.
    return {{"COLLNAME", coll},        {"PATH", path},
            {"DATA", std::move(data)}, {"INSERT", insert},
            {"SRCH", std::move(srch)}, {"COLLINDEX", index},
            {"MERGE", merge}};
}

// Fills a search document with text values only; a number needs AddGSScrhDocfloat, as in the map
// case below.
JavaScriptOBJ Doc(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    JavaScriptOBJ doc;
    for (auto& [k, v] : pairs)
        doc.AddGSScrhDocStr(k, v);
    return doc;
}

// One row of the table. run starts a single operation, and function is the name the backend sees,
// not the C++ method: ObjToGS, ObjToGSSearch and SaveGS all end in SaveJSONDoc. name only labels a
// failure.
struct PayloadCase {
    const char* name;
    std::function<void(GoogleCloudFunctions&)> run;
    const char* function;
    json payload;
};

// A new operation is covered by adding a row, provided it causes exactly one recorded call. The
// rows share one signed-in client and run in this order, so a row should not rely on what an
// earlier one stored.
std::vector<PayloadCase> Cases() {
    return {
        {"JsonTextWithSearchAndNoMerge",
         [](GoogleCloudFunctions& db) {
             // The fourth argument, false, arrives as INSERT 0, and the key and value that follow
             // it become the one-member object {"code":"L1"} in SRCH.
             db.ObjToGS(std::string(R"({"a":1})"), "Levels", "", false, "code", "L1", false, false,
                        "");
         },
         "SaveJSONDoc", Save("Levels", "", R"({"a":1})", 0, {{"code", "L1"}}, "", false)},
        {"JsonTextEmptyKeySendsNoSearchButTheIndex",
         [](GoogleCloudFunctions& db) {
             // Without a key the value has nothing to belong to, so "ignored" must appear nowhere
             // in the payload. The last argument still travels as COLLINDEX.
             db.ObjToGS(std::string(R"({"b":2})"), "MenusBase31", "", false, "", "ignored", false,
                        true, "LIVE");
         },
         "SaveJSONDoc", Save("MenusBase31", "", R"({"b":2})", 0, nullptr, "LIVE", true)},
        {"RecordAsNewDocument",
         [](GoogleCloudFunctions& db) {
             // Here the fourth argument is true and gives INSERT 1. The record itself is sent as
             // JSON text, not as a nested object.
             db.ObjToGS(Rec{}, "EventLog", "", true, "", "", true, true, "");
         },
         "SaveJSONDoc", Save("EventLog", "", kRecText, 1, nullptr, "", true)},
        {"RecordThatReplacesSendsMergeFalse",
         [](GoogleCloudFunctions& db) {
             // Differs from the other record cases in the eighth argument, the one that decides
             // MERGE; the seventh stays true and leaves no trace in the payload.
             db.ObjToGS(Rec{}, "GoogleAuthDetails", "", false, "", "", true, false, "");
         },
         "SaveJSONDoc", Save("GoogleAuthDetails", "", kRecText, 0, nullptr, "", false)},
        {"RecordIntoTheDocumentOfASearchPair",
         [](GoogleCloudFunctions& db) {
             // Both a search pair and merging: the record goes as text while the pair goes as an
             // object in SRCH.
             db.ObjToGS(Rec{}, "UserDevice", "", false, "deviceUniqueIdentifier", "dev-0042", true,
                        true, "");
         },
         "SaveJSONDoc",
         Save("UserDevice", "", kRecText, 0, {{"deviceUniqueIdentifier", "dev-0042"}}, "", true)},
        {"RecordAtAPath",
         [](GoogleCloudFunctions& db) {
             // The path is passed on as written, dot and hyphen included.
             db.ObjToGS(Rec{}, "LevelStates", "States.PARK-1", false, "", "", true, true, "");
         },
         "SaveJSONDoc", Save("LevelStates", "States.PARK-1", kRecText, 0, nullptr, "", true)},
        {"KeyValueDocumentAsAMap",
         [](GoogleCloudFunctions& db) {
             // A key-value document takes another overload, and its DATA is an object instead of
             // text. The JSON library compares numbers by value, so the expected 5 also matches a
             // 5.0 made from the float.
             JavaScriptOBJ doc;
             doc.AddGSScrhDocfloat("HintsLefts", 5);
             doc.AddGSScrhDocStr("Day", "Mon");
             db.ObjToGS(doc, "UserSettings", "", false, "", "", true, "");
         },
         "SaveJSONDoc",
         Save("UserSettings", "", {{"HintsLefts", 5}, {"Day", "Mon"}}, 0, nullptr, "", true)},
        {"EmptyKeyValueDocumentIsNull",
         [](GoogleCloudFunctions& db) {
             // A document with no entries must give null for DATA, not an empty object.
             db.ObjToGS(JavaScriptOBJ(), "UserSettings", "", false, "", "", true, "");
         },
         "SaveJSONDoc", Save("UserSettings", "", nullptr, 0, nullptr, "", true)},
        {"SearchDocumentSelectsTheTarget",
         [](GoogleCloudFunctions& db) {
             // srch is a local handed over by address, so it is valid only until the lambda
             // returns, which is before the test waits for the call. Both of its entries must show
             // up in SRCH.
             auto srch = Doc({{"deviceUniqueIdentifier", "dev-0042"}, {"Model", "Test phone"}});
             db.ObjToGSSearch(Rec{}, "TestDevices", &srch, "", false, true);
         },
         "SaveJSONDoc",
         Save("TestDevices", "", kRecText, 0,
              {{"deviceUniqueIdentifier", "dev-0042"}, {"Model", "Test phone"}}, "", true)},
        {"NoSearchDocumentSendsNull",
         [](GoogleCloudFunctions& db) {
             // A null search document is allowed and gives a null SRCH. The fifth argument is true
             // here, hence INSERT 1, where the case above has 0.
             db.ObjToGSSearch(Rec{}, "TestDevices", nullptr, "", true, true);
         },
         "SaveJSONDoc", Save("TestDevices", "", kRecText, 1, nullptr, "", true)},
        {"OneTextField",
         [](GoogleCloudFunctions& db) {
             // Keep the explicit std::string: among overloads C++ prefers turning a literal's
             // pointer into a bool over building a string, and SaveGS takes a bool too. The field
             // name and value become a one-member object in DATA.
             db.SaveGS("UserData", "", "LastLoginTime", std::string("2026-01-01T12:00:00Z"));
         },
         "SaveJSONDoc",
         Save("UserData", "", {{"LastLoginTime", "2026-01-01T12:00:00Z"}}, 0, nullptr, "", true)},
        {"OneBoolFieldAtAPath",
         [](GoogleCloudFunctions& db) { db.SaveGS("UserSettings", "IUS", "ShowDevLevels", true); },
         "SaveJSONDoc",
         Save("UserSettings", "IUS", {{"ShowDevLevels", true}}, 0, nullptr, "", true)},
        {"AnIntegerArrivesAsANumber",
         [](GoogleCloudFunctions& db) { db.SaveGS("UserData", "", "LastMenuScore", 42); },
         "SaveJSONDoc", Save("UserData", "", {{"LastMenuScore", 42}}, 0, nullptr, "", true)},
        {"AFloatField",
         [](GoogleCloudFunctions& db) { db.SaveGS("UserSettings", "", "HintsLefts", 2.5f); },
         "SaveJSONDoc", Save("UserSettings", "", {{"HintsLefts", 2.5}}, 0, nullptr, "", true)},
        {"ADateFieldAsText",
         [](GoogleCloudFunctions& db) { db.SaveGS("UserData", "", "LastLoginTime", kDate); },
         "SaveJSONDoc",
         Save("UserData", "", {{"LastLoginTime", ZRF::X::DateToString(kDate)}}, 0, nullptr, "",
              true)},
        {"AnEmptyFieldNameSendsNoData",
         [](GoogleCloudFunctions& db) { db.SaveGS("UserData", "", "", std::string("x")); },
         "SaveJSONDoc", Save("UserData", "", nullptr, 0, nullptr, "", true)},
        {"IncrementsAsJsonText",
         [](GoogleCloudFunctions& db) {
             // The text is forwarded unchanged. An increment carries only the collection and the
             // data, with none of the search, path or merge keys of a save.
             db.IncrementDocumentValues("UserData", R"({"TotalGamesPlayed":2})");
         },
         "IncrementDocumentValues",
         {{"COLLNAME", "UserData"}, {"DATA", R"({"TotalGamesPlayed":2})"}}},
        {"RunningTotalsGoToUserDataWithoutTheCodes",
         [](GoogleCloudFunctions& db) { db.IncrementUserDataTotals(Totals{}, "PARK", "PARK-1"); },
         "IncrementDocumentValues",
         {{"COLLNAME", "UserData"}, {"DATA", R"({"TotalGamesPlayed":2,"TotalPlayTime":1.5})"}}},
        {"FoundTrackerEventsAppendToTheirArray",
         [](GoogleCloudFunctions& db) { db.SaveTrackerFoundEvents(FoundEvents{}); },
         "InsertOBJARR",
         {{"COLLNAME", "TrackerStats"},
          {"DATA", engine::json::ToJson(FoundEvents{})},
          {"FIELDNAME", "TrackerFoundEventsArr"}}},
        {"DeleteBySearchPair",
         [](GoogleCloudFunctions& db) {
             // Unlike a save, which nests the pair in SRCH, the delete sends it flat as KEY and
             // VALUE.
             db.RemoveDocsFromCollection("TestDevices", "deviceUniqueIdentifier", "dev-0042");
         },
         "DeleteDocsFromCollection",
         {{"COLLNAME", "TestDevices"}, {"KEY", "deviceUniqueIdentifier"}, {"VALUE", "dev-0042"}}},
        {"DeletePlayerDocsSendsNoPath",
         [](GoogleCloudFunctions& db) { db.RemovePlayerDocsFromCollection("EventLog", "States"); },
         "DeleteUserFromCollection",
         {{"COLLNAME", "EventLog"}}},
        {"DeleteAUser",
         [](GoogleCloudFunctions& db) { db.CompletelyDeletFirebaseUser("no-such-uid"); },
         "AdminDeleteUserFromCollectionUID",
         {{"UID", "no-such-uid"}}},
        {"ReadDocuments",
         [](GoogleCloudFunctions& db) {
             // The sort text keeps its leading minus and the limit of 10 arrives as MAXRECS. No
             // argument supplies SKIPRECS, yet it must be sent as 0.
             auto srch = Doc({{"EventName", "Game"}});
             db.getJsonDocs("EventLog", "-Created", 10, &srch, nullptr);
         },
         "GETJSONDOCS",
         {{"COLLNAME", "EventLog"},
          {"SORTFLD", "-Created"},
          {"MAXRECS", 10},
          {"SKIPRECS", 0},
          {"SRCHDATA", {{"EventName", "Game"}}}}},
        {"ReadDocumentsWithoutSearch",
         [](GoogleCloudFunctions& db) { db.getJsonDocs("EventLog", "", 0, nullptr, nullptr); },
         "GETJSONDOCS",
         {{"COLLNAME", "EventLog"},
          {"SORTFLD", ""},
          {"MAXRECS", 0},
          {"SKIPRECS", 0},
          {"SRCHDATA", nullptr}}},
        {"ReadLevelStates",
         [](GoogleCloudFunctions& db) { db.getUserLevelStates("", nullptr); },
         "GetUserLevelStates",
         {{"UID", ""}}},
    };
}

class CloudPayloadTest : public CloudClientTest,
                         public ::testing::WithParamInterface<TransportKind> {
  protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can already
    // choose the transport here.
    CloudPayloadTest() : CloudClientTest(GetParam()) {}
};

// All rows run inside one test, so each transport needs a single sign-in. The ASSERT checks leave
// the loop at the first broken row, while the EXPECT checks let the later rows run.
TEST_P(CloudPayloadTest, EveryOperationSendsItsFunctionAndPayload) {
    SignInDevice();
    for (const PayloadCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Drops the calls of the sign-in or of the previous row; without it the count of one below
        // would fail.
        recorder.Clear();
        // Read anew for each row, because the sign-in and the earlier rows have already raised the
        // counter.
        const int before = db->CommsCount();
        c.run(*db);
        // run only starts the operation. The recorder may be read once the calls have ended, and a
        // call still pending would otherwise be counted against the next row.
        ASSERT_TRUE(CallsDone());
        auto calls = recorder.Calls();
        // Must be an ASSERT, since the next lines index calls[0]. An operation that fails and logs
        // its error would show up as a second call.
        ASSERT_EQ(calls.size(), 1u) << "one call, and no error record after it";
        EXPECT_EQ(calls[0].function, c.function);
        EXPECT_EQ(calls[0].payload, c.payload) << calls[0].payload.dump();
        // The client's own counter has to agree with the recorder: one operation, one step.
        EXPECT_EQ(db->CommsCount(), before + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Transports, CloudPayloadTest,
                         ::testing::Values(TransportKind::InProcess, TransportKind::Http),
                         [](const ::testing::TestParamInfo<TransportKind>& info) {
                             // The returned text becomes the suffix of the test's name, where
                             // GoogleTest accepts only unique, non-empty names of letters, digits
                             // and underscores.
                             return engine::cloud::testing::TransportName(info.param);
                         });

}  // namespace
