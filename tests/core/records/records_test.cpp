/*
 * Runs the record classes against a recording database and checks which calls reach it and what
 * they carry. A test sets the switches in App::CSI and the answer db gives for DBConnected, builds
 * or saves a record, then reads the calls back through db.Writes() or db.WritesTo(). Records built
 * with a final true save themselves in the constructor; the others wait for SaveToGS() or
 * RemoveFromGS(). UserActionLog::Log, the App fields and ErrorLog::SendToAnalytics are static, so
 * the fixture resets them before and after each test.
 */
#include "core/db/database_ids.h"
#include "core/records/dev_msg_log.h"
#include "core/records/device.h"
#include "core/records/error_log.h"
#include "core/records/event_log.h"
#include "core/records/login_response.h"
#include "core/records/record_time_span.h"
#include "core/records/test_device.h"
#include "core/records/user_audit.h"
#include "core/zrf/zrf_dates.h"
#include "engine/json/json.h"
#include "tests/core/records/records_test_fixture.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using std::chrono::milliseconds;

// Where and how each record writes: the argument set of IdbAccess::ObjToGS (object form).
struct WriteCase {
    const char* name;
    std::function<void()> save;
    const char* collection;
    // True for the log records, which add a new document and leave the search pair empty; false
    // for the two device records, which are found again by their device identifier.
    bool insert;
    const char* srchKey;
    const char* srchValue;
};

TEST_F(DbRecordsTest, EachRecordWritesWithItsArgumentSet) {
    // EventLog and UserActionLog write only while connected, so their rows need this.
    db.answers.DBConnected = true;
    // The same code as the RecordTimeSpan row passes below; keep the two in step.
    App::CSI->RTSSaveCodeList = {"SETUP"};
    const WriteCase cases[] = {
        {"ErrorLog", [] { ErrorLog("Video Error", "Prepare", "K", "d", true); }, "ErrorLog", true,
         "", ""},
        {"EventLog", [] { EventLog("Game", "Start", "K", "phone", true); }, "EventLog", true, "",
         ""},
        {"UserActionLog",
         [] {
             // The action log must hold a code before the save, because an empty one writes
             // nothing.
             UserActionLog::Add("0G", false);
             UserActionLog().SaveToGS();
         },
         "UserActionLog", true, "", ""},
        {"RecordTimeSpan", [] { RecordTimeSpan("SETUP", 1.5f); }, "RecordTimeSpan", true, "", ""},
        {"DevMsgLog", [] { DevMsgLog("G", "L", "hello", true); }, "DevMsgLog", true, "", ""},
        {"Device", [] { Device(true); }, "UserDevice", false, "deviceUniqueIdentifier", "dev-0042"},
        {"TestDevice", [] { TestDevice(true); }, "TestDevices", false, "deviceUniqueIdentifier",
         "dev-0042"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the calls of the previous row, so the count below belongs to this row alone. The
        // DBConnected answer has to survive it, or the EventLog row would write nothing.
        db.Clear();
        c.save();
        const auto writes = db.Writes();
        // Fatal, because writes[0] would read past the end of an empty vector. It also ends the
        // test, so the rows after a failing one are not run.
        ASSERT_EQ(writes.size(), 1u);
        const auto& w = writes[0];
        // Every row goes through the same database call; the throwing-store test below picks its
        // calls by this number too.
        EXPECT_EQ(w.Slot, 24);
        EXPECT_EQ(w.CollectionNameKey, c.collection);
        EXPECT_EQ(w.PathRoot, "");
        EXPECT_EQ(w.InsertNewDoc, c.insert);
        EXPECT_EQ(w.SrchKey, c.srchKey);
        EXPECT_EQ(w.SrchValue, c.srchValue);
        EXPECT_TRUE(w.PlayerObject);
        EXPECT_TRUE(w.MergeDoc);
        EXPECT_EQ(w.CollectionIndex, "");
        EXPECT_TRUE(w.Object.is_object());
    }
}

// Errors and timings are handed over before anyone signs in; events and actions are not.
TEST_F(DbRecordsTest, OnlyErrorsAndTimingsAreWrittenWhileDisconnected) {
    db.answers.DBConnected = false;
    App::CSI->RTSSaveCodeList = {"WAITCONNECT"};
    ErrorLog("Login Error", "t", "K", "d", true);
    EventLog("Game", "Start", "K", "d", true);
    UserActionLog::Add("0G", false);
    UserActionLog().SaveToGS();
    RecordTimeSpan("WAITCONNECT", 2.0f);
    std::vector<std::string> written;
    for (const auto& w : db.Writes())
        written.push_back(w.CollectionNameKey);
    // The names are gathered in call order, so this checks the order of the two writes as well as
    // their presence.
    EXPECT_EQ(written, (std::vector<std::string>{"ErrorLog", "RecordTimeSpan"}));
    EXPECT_EQ(UserActionLog::Log, "");  // cleared even though it was not written
}

struct SwitchCase {
    const char* name;
    // A pointer to member, so that one loop can turn off a different switch for each row.
    bool CSISaveSwitches::*flag;
    std::function<void()> save;
};

TEST_F(DbRecordsTest, EachSaveSwitchStopsItsRecord) {
    // While disconnected, the EventLog and UserActionLog rows would pass whatever their switches
    // said.
    db.answers.DBConnected = true;
    const SwitchCase cases[] = {
        {"SaveErrorLogs", &CSISaveSwitches::SaveErrorLogs,
         [] { ErrorLog("E", "t", "K", "d", true); }},
        {"SaveEventLogs", &CSISaveSwitches::SaveEventLogs,
         [] { EventLog("Game", "End", "K", "d", true); }},
        {"SaveUserActionLog", &CSISaveSwitches::SaveUserActionLog,
         [] {
             UserActionLog::Add("0G", false);
             UserActionLog().SaveToGS();
         }},
        {"SaveRecordTimeSpanToGS", &CSISaveSwitches::SaveRecordTimeSpanToGS,
         [] { RecordTimeSpan("SETUP", 1.0f); }},
        {"SaveDeviceLogs", &CSISaveSwitches::SaveDeviceLogs, [] { Device(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings back the switch that the previous row turned off, so each row is judged by its
        // own. The code list is filled again after the reset, not before it.
        App::ResetClassState();
        App::CSI->RTSSaveCodeList = {"SETUP"};
        // Smart pointers have no ->* operator, hence the raw pointer from get().
        App::CSI.get()->*c.flag = false;
        db.Clear();
        c.save();
        EXPECT_TRUE(db.Writes().empty());
    }
}

TEST_F(DbRecordsTest, ErrorLogCarriesTheCallerTextsTheDeviceAndTheIdentityKeys) {
    int analytics = 0;
    std::string analyticsName;
    // The hook is static and captures locals by reference; the fixture sets it back to nullptr in
    // TearDown, before another test could call it with dead references.
    ErrorLog::SendToAnalytics = [&](const ErrorLog& e) {
        ++analytics;
        analyticsName = e.EventName;
    };
    ErrorLog("File Load Manager Error", "Missing", "GK12345", "no such file", true);
    const auto w = db.WritesTo("ErrorLog");
    ASSERT_EQ(w.size(), 1u);
    const auto& o = w[0].Object;
    // The time is read a second time here, so the match needs both readings to give the same text.
    EXPECT_EQ(o["EventTime"], ZRF::X::NowDateToString());
    EXPECT_EQ(o["Created"], ZRF::X::NowDateToString());
    // This test sets no player data; these are the texts the two identity keys then carry.
    EXPECT_EQ(o["PlayerID"], "NGS");
    EXPECT_EQ(o["UID"], "NFS");
    EXPECT_EQ(o["EventName"], "File Load Manager Error");
    EXPECT_EQ(o["EventType"], "Missing");
    EXPECT_EQ(o["LogKey"], "GK12345");
    EXPECT_EQ(o["EventDesc"], "no such file");
    EXPECT_EQ(o["ProcedureName"], "");
    EXPECT_EQ(o["deviceModel"], "Test phone");
    ASSERT_TRUE(o["DV"].is_object());
    EXPECT_EQ(o["DV"]["deviceUniqueIdentifier"], "dev-0042");
    EXPECT_EQ(analytics, 1);
    EXPECT_EQ(analyticsName, "File Load Manager Error");
}

TEST_F(DbRecordsTest, ErrorLogBuiltWithoutSaveWaitsAndLeavesTheDeviceOutWhenAsked) {
    // Must come before the constructor, which is where DV is filled in or left null: the check on
    // e.DV runs before any save.
    App::CSI->ErrorLogRecDevice = false;
    ErrorLog e("Icon Download", "t", "K", "d", false);
    EXPECT_TRUE(db.Writes().empty());
    EXPECT_EQ(e.DV, nullptr);
    e.SaveToGS();
    const auto w = db.WritesTo("ErrorLog");
    ASSERT_EQ(w.size(), 1u);
    EXPECT_TRUE(w[0].Object["DV"].is_null());
}

// A store that raises a new error while an error is being saved must not loop.
TEST_F(DbRecordsTest, AnErrorRaisedWhileSavingAnErrorLogIsDropped) {
    // The hook runs inside the write of the outer record. Without the guard, the nested ErrorLog
    // would write, call this hook again and recurse without end.
    db.OnCall = [](const DbCall& c) {
        if (c.CollectionNameKey == "ErrorLog")
            ErrorLog("DBError", "ObjToGS ErrorLog", "", "store refused", true);
    };
    ErrorLog("Video Error", "t", "K", "d", true);
    EXPECT_EQ(db.WritesTo("ErrorLog").size(), 1u);
    db.OnCall = nullptr;
    ErrorLog("Video Error", "again", "K", "d", true);  // the guard is released afterwards
    // Counts from the start of the test, as db is not cleared: one write from the first error and
    // one from this one.
    EXPECT_EQ(db.WritesTo("ErrorLog").size(), 2u);
}

// An implementation that throws is reported the game's way: one "DBError" record for the
// failed write, none for the failed error record, and nothing reaches the caller.
TEST_F(DbRecordsTest, AThrowingStoreBecomesOneDBErrorAndNoException) {
    db.answers.DBConnected = true;
    // The DBError record takes its LogKey from here, not from the "K" given to the failing
    // EventLog.
    App::GameLogKey = "GK7";
    db.OnCall = [](const DbCall& c) {
        // Hits the error record's own write too. The EventLog write is recorded and throws, the
        // DBError write is recorded and throws, and that second failure raises no third record,
        // which leaves two.
        if (c.Slot == 24)
            throw std::runtime_error("network down");
    };
    EXPECT_NO_THROW(EventLog("Level", "Start", "K", "ABC-1", true));
    const auto writes = db.Writes();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].CollectionNameKey, "EventLog");
    EXPECT_EQ(writes[1].CollectionNameKey, "ErrorLog");
    EXPECT_EQ(writes[1].Object["EventName"], "DBError");
    EXPECT_EQ(writes[1].Object["LogKey"], "GK7");
    EXPECT_EQ(writes[1].Object["EventDesc"], "network down");
}

TEST_F(DbRecordsTest, RecordsWithNoDatabaseRegisteredAreDropped) {
    // Takes away the registration made in SetUp; db itself lives on, so it can still show that
    // neither the saves nor the removal reached it.
    App::RegisterDbAccess(nullptr);
    EXPECT_NO_THROW({
        ErrorLog("E", "t", "K", "d", true);
        EventLog("Game", "Start", "K", "d", true);
        TestDevice(false).RemoveFromGS();
    });
    EXPECT_TRUE(db.Calls().empty());
}

TEST_F(DbRecordsTest, EventLogCarriesTheBuildVersion) {
    db.answers.DBConnected = true;
    EventLog("Level", "End", "GK1LK2", "ABC-1", true);
    const auto w = db.WritesTo("EventLog");
    ASSERT_EQ(w.size(), 1u);
    const auto& o = w[0].Object;
    EXPECT_EQ(o["EventName"], "Level");
    EXPECT_EQ(o["EventType"], "End");
    EXPECT_EQ(o["LogKey"], "GK1LK2");
    EXPECT_EQ(o["EventDesc"], "ABC-1");
    // Comes from the buildVersion that the fixture puts in the engine's device info.
    EXPECT_EQ(o["ZRVersion"], "3.1.4");
    EXPECT_EQ(o["EventTime"], ZRF::X::NowDateToString());
    EventLog unsaved("Game", "End", "K", "d", false);
    EXPECT_EQ(db.WritesTo("EventLog").size(), 1u);
}

TEST_F(DbRecordsTest, ActionCodesLeaveOutGameActionsWhenTheSettingsSaySo) {
    UserActionLog::Add("0G", false);
    UserActionLog::Add("5C", true);
    EXPECT_EQ(UserActionLog::Log, "0G5C");
    // The log is static and Add appends to it, so without this the last check would see
    // "0G5C0G0V".
    UserActionLog::Clear();
    App::CSI->SaveUserGameActionLog = false;
    UserActionLog::Add("0G", false);
    // The second argument marks a game action. With the setting off this code is skipped, while
    // the codes before and after it are still joined without a separator.
    UserActionLog::Add("5C", true);
    UserActionLog::Add("0V", false);
    EXPECT_EQ(UserActionLog::Log, "0G0V");
}

TEST_F(DbRecordsTest, ActionLogSavesTheRunAndThePlayerTotals) {
    db.answers.DBConnected = true;
    App::GameLogKey = "GK99";
    // 90500 ms ago is a run of 90.5 s, so the totals become 1000 + 90.5 = 1090.5 seconds and 4 + 1
    // = 5 logins. The float comparison leaves less than a millisecond of room, so the engine clock
    // must not move on meanwhile.
    App::LoginTime = engine::Clock::Now() - milliseconds(90500);
    App::CurrUserData = std::make_shared<UserData>();
    App::CurrUserData->TotalLogonTime = 1000.0f;
    App::CurrUserData->TotalLogins = 4;
    UserActionLog::Add("0G", false);
    UserActionLog::Add("5C", true);
    UserActionLog log;
    log.SaveToGS();
    EXPECT_EQ(UserActionLog::Log, "");
    const auto w = db.WritesTo("UserActionLog");
    ASSERT_EQ(w.size(), 1u);
    const auto& o = w[0].Object;
    EXPECT_EQ(o["ActionLog"], "0G5C");
    EXPECT_EQ(o["LoginCount"], 5);
    EXPECT_FLOAT_EQ(o["TotalLogonTime"].get<float>(), 1090.5f);
    EXPECT_EQ(o["LogKey"], "GK99");
    EXPECT_EQ(o["Created"], ZRF::X::NowDateToString());

    // Without the player's data only this run counts; with no actions nothing is written.
    App::CurrUserData.reset();
    UserAudit audit;
    audit.Setup();
    EXPECT_EQ(audit.LoginCount, 1);
    EXPECT_FLOAT_EQ(audit.TotalLogonTime, 90.5f);
    // The save above emptied the log, so this one has no actions and the count stays at 1.
    UserActionLog().SaveToGS();
    EXPECT_EQ(db.WritesTo("UserActionLog").size(), 1u);
}

TEST_F(DbRecordsTest, DevMsgLogKeepsTheKeysAndTheMessage) {
    // Never saved; it supplies the expected JSON. The whole objects can only be equal if both were
    // given the same event time.
    DevMsgLog kept("GK1", "LK2", "video froze", false);
    EXPECT_TRUE(db.Writes().empty());
    DevMsgLog("GK1", "LK2", "video froze", true);
    const auto w = db.WritesTo("DevMsgLog");
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].Object, engine::json::ToJsonValue(kept));
    EXPECT_EQ(w[0].Object["EventTime"], ZRF::X::NowDateToString());
    EXPECT_EQ(w[0].Object["Message"], "video froze");
}

TEST_F(DbRecordsTest, TestDeviceRemovalSelectsThisDevice) {
    TestDevice t(false);
    EXPECT_EQ(t.deviceModel, "Test phone");
    EXPECT_TRUE(db.Writes().empty());
    t.RemoveFromGS();
    const auto w = db.Writes();
    ASSERT_EQ(w.size(), 1u);
    // Removals are listed among the writes too, so the operation name is what tells this call from
    // a save.
    EXPECT_EQ(w[0].Op, "RemoveDocsFromCollection");
    EXPECT_EQ(w[0].CollectionNameKey, "TestDevices");
    EXPECT_EQ(w[0].SrchKey, "deviceUniqueIdentifier");
    EXPECT_EQ(w[0].SrchValue, "dev-0042");
}

TEST(DbLoginResponse, DefaultsAsTheSignInExpects) {
    // Compares the exact text, so it fixes the order of the keys as well as the default values.
    EXPECT_EQ(engine::json::ToJson(LoginResponse{}),
              R"({"UseMultiThread":true,"LoginAction":0,"Message":""})");
    auto read = engine::json::FromJson<LoginResponse>(R"({"LoginAction":2})");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().LoginAction, 2);
    // The key was missing from the JSON, so the default stays.
    EXPECT_TRUE(read.value().UseMultiThread);
}

}  // namespace
