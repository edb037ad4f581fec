/*
 * Checks when a timing runs, stops and is written as a RecordTimeSpan. Timings are made directly
 * or through the manager's Item, which keeps one for each code in a class-wide dictionary, and
 * code lists in App::CSI decide which of them are written. The tests shift the clock by hand and
 * read the writes collected by the database fixture.
 */
#include "core/app/rts_manager.h"
#include "core/records/record_time_span.h"
#include "tests/core/records/records_test_fixture.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using std::chrono::milliseconds;

class DbTimingsTest : public DbRecordsTest {
  protected:
    // Shifting the clock instead of sleeping makes the elapsed times exact enough to compare.
    void Advance(int ms) { engine::Clock::Shift(milliseconds(ms)); }
    std::vector<std::string> WrittenCodes() const {
        std::vector<std::string> codes;
        for (const auto& w : db.WritesTo("RecordTimeSpan"))
            codes.push_back(w.Object["Code"]);
        return codes;
    }
};

TEST_F(DbTimingsTest, ATimingStartedAtZeroRunsUntilItIsSaved) {
    App::CSI->RTSSaveCodeList = {"SETUP"};
    App::GameLogKey = "GK5";
    RecordTimeSpan t("SETUP", 0);
    // A start value of 0 means the timing is still running, so creating it writes nothing even
    // though its code is listed.
    EXPECT_TRUE(db.Writes().empty());
    Advance(2500);
    EXPECT_FLOAT_EQ(t.CurrentTimeSecs(), 2.5f);
    t.Save();
    const auto w = db.WritesTo("RecordTimeSpan");
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].Object["Code"], "SETUP");
    EXPECT_FLOAT_EQ(w[0].Object["TimeSecs"].get<float>(), 2.5f);
    EXPECT_EQ(w[0].Object["GameLog"], "GK5");
    EXPECT_FALSE(w[0].Object.contains("StartDateTime"));
}

TEST_F(DbTimingsTest, AStoppedTimingKeepsItsTime) {
    App::CSI->RTSSaveCodeList = {"WAITAUTHENT"};
    RecordTimeSpan t("WAITAUTHENT", 0);
    Advance(1250);
    // Stop fixes the time at 1.25 s; without it the later Save would write 6.25 s.
    t.Stop();
    Advance(5000);
    t.Save();
    ASSERT_EQ(db.WritesTo("RecordTimeSpan").size(), 1u);
    EXPECT_FLOAT_EQ(db.WritesTo("RecordTimeSpan")[0].Object["TimeSecs"].get<float>(), 1.25f);
}

TEST_F(DbTimingsTest, AMeasuredTimingIsSavedAtOnceWhenListed) {
    App::CSI->RTSSaveCodeList = {"VDLMINIT"};
    // A time other than zero is taken as already measured, and the constructor saves it. A
    // temporary object is therefore enough.
    RecordTimeSpan("VDLMINIT", 0.75f);
    RecordTimeSpan("GAMESET", 0.5f);  // not listed
    EXPECT_EQ(WrittenCodes(), (std::vector<std::string>{"VDLMINIT"}));
}

TEST_F(DbTimingsTest, ACodeIsTimedFromItsFirstMention) {
    auto first = App::RTSMangr->Item("GAMELOAD");
    Advance(3000);
    auto again = App::RTSMangr->Item("GAMELOAD", 9.0f);
    EXPECT_EQ(first, again);
    // The 9.0 given with the second call is dropped because the code already has a running timing,
    // which now stands at 3 s.
    EXPECT_EQ(again->TimeSecs, 0.0f);
    EXPECT_FLOAT_EQ(again->CurrentTimeSecs(), 3.0f);
    // The dictionary is class-wide: a new keeper sees the same timing.
    EXPECT_EQ(RTSManager().Item("GAMELOAD"), first);
}

TEST_F(DbTimingsTest, WithTheDefaultEmptyListsNothingIsEverWritten) {
    auto& m = *App::RTSMangr;
    m.Item("GAMESTART");
    m.Item("VDLMINIT", 0.3f);
    m.SaveAll("STARTUP");
    // An explicit Save is held back by the empty list as well, not only SaveAll.
    m.Item("SETUP")->Save();
    EXPECT_TRUE(db.Writes().empty());
    EXPECT_FALSE(m.SaveRTS("SETUP"));
}

TEST_F(DbTimingsTest, TheListsAreTakenFromTheSettingsOnFirstUse) {
    App::CSI->RTSSaveCodeList = {"SETUP"};
    auto& m = *App::RTSMangr;
    // This first question fixes the list, so the change below comes too late: SETUP stays listed
    // and GAMESET is not added.
    EXPECT_TRUE(m.SaveRTS("SETUP"));
    App::CSI->RTSSaveCodeList = {"GAMESET"};  // later settings do not change the list
    EXPECT_TRUE(m.SaveRTS("SETUP"));
    EXPECT_FALSE(m.SaveRTS("GAMESET"));
}

TEST_F(DbTimingsTest, SaveAllSavesTheListedTimingsOnlyForItsTrigger) {
    App::CSI->RTSSaveCodeList = {"GAMESTART", "SETUP"};
    App::CSI->RTSSaveALLCodeList = {"STARTUP"};
    auto& m = *App::RTSMangr;
    m.Item("GAMESTART");
    m.Item("SETUP");
    m.Item("WAITCONNECT");
    Advance(400);
    // SETUP is a code to be saved but not one that sets off SaveAll; the two lists are separate.
    m.SaveAll("SETUP");  // not a trigger
    EXPECT_TRUE(db.Writes().empty());
    m.SaveAll("STARTUP");
    auto codes = WrittenCodes();
    // Sorting keeps the check independent of the order in which the dictionary is walked.
    // WAITCONNECT is absent because it is not in the save list.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"GAMESTART", "SETUP"}));
}

}  // namespace
