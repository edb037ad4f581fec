/*
 * Checks what callers of the database interface can rely on: the answers of a component with
 * nothing behind it, the vtable position of each listed operation, and which overload of SaveGS or
 * ObjToGS an argument's type selects. The routing tests write through an IdbAccess reference into
 * a RecordingDbAccess, which keeps one entry per call, then read the entries back. Their Slot
 * numbers are one-based positions in the list of the vtable test, so a reordering of the interface
 * touches both.
 */
#include "core/db/db_access.h"
#include "core/app/app.h"
#include "core/db/dual_db_access.h"
#include "core/db/javascript_obj.h"
#include "core/records/login_response.h"
#include "tests/support/recording_db_access.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

struct Sample {
    int Count = 3;
    std::string Name = "x";
};
// This description lets a DbObject be made from a Sample by member name; the listed order is also
// the key order of the JSON expected below, Count before Name.
BOOST_DESCRIBE_STRUCT(Sample, (), (Count, Name))

// Callers rely on the questions' neutral answers; a base or Dual component must never
// report a sign-in or hand back a response.
TEST(DbAccessBase, DualAnswersNeutrallyAndIgnoresWrites) {
    DualIdbAccess dual;
    IdbAccess& db = dual;
    EXPECT_EQ(db.UserId(), "UA");
    EXPECT_FALSE(db.DeviceConnected());
    EXPECT_FALSE(db.DBConnected());
    EXPECT_FALSE(db.GetTestingAuthentication());
    EXPECT_FALSE(db.IsDBAvailable());
    EXPECT_EQ(db.CommsCount(), 0);
    EXPECT_EQ(db.FailedLoginCount(), 0);
    EXPECT_EQ(db.ImportAuthenticationLoginResponse(), nullptr);
    bool finished = false;
    db.ImportAuthenticationData([&](bool, const std::vector<std::string>&) { finished = true; },
                                true);
    EXPECT_FALSE(finished);  // the base has no data to import, so the sign-in never goes on
    db.ObjToGS(Sample{}, "ErrorLog", "", true, "", "", true, true, "");
    db.SaveGS("UserData", "", "LastMenuScore", 5);
    EXPECT_EQ(db.UserId(), "UA");
}

#if defined(__clang__) && defined(__x86_64__)
// Under the Itanium ABI a pointer to a virtual member function holds 1 + the byte offset of
// its slot in the vtable, so the slots' order can be read off the pointers.
template <typename M>
std::ptrdiff_t SlotOffset(M member) {
    // A member pointer cannot be cast to an integer, so its first word is copied out; the second
    // word, the adjustment of this, is left behind. For the third slot the word is 2 * 8 + 1 = 17,
    // and 16 is returned.
    std::ptrdiff_t raw = 0;
    std::memcpy(&raw, &member, sizeof raw);
    return raw - 1;
}

TEST(DbAccessBase, OperationsSitInTheirSlotOrder) {
    using S = const std::string&;
    using I = IdbAccess;
    // The overloaded names need a static_cast to say which form is meant, and each cast repeats
    // the exact parameter list, so a changed signature stops the build here.
    const std::vector<std::ptrdiff_t> offsets = {
        SlotOffset(&I::UserId),
        SlotOffset(&I::UnlinkEmail),
        SlotOffset(&I::UnlinkGoogle),
        SlotOffset(&I::SetTestingAuthentication),
        SlotOffset(&I::DeviceConnected),
        SlotOffset(&I::DBConnected),
        SlotOffset(&I::GetTestingAuthentication),
        SlotOffset(&I::AuthGoogleUser),
        SlotOffset(&I::AuthUser),
        SlotOffset(&I::AuthAddUser),
        SlotOffset(&I::DeviceAuthentication),
        SlotOffset(&I::RemoveDocsFromCollection),
        SlotOffset(&I::RemovePlayerDocsFromCollection),
        SlotOffset(&I::SaveTrackerFoundEvents),
        SlotOffset(&I::IncrementUserDataTotals),
        SlotOffset(&I::IncrementDocumentValues),
        SlotOffset(&I::CommsCount),
        SlotOffset(&I::FailedLoginCount),
        SlotOffset(&I::Reset),
        SlotOffset(&I::ResetCommsCount),
        SlotOffset(&I::ImportAuthenticationLoginResponse),
        SlotOffset(&I::ObjToGSSearch),
        SlotOffset(static_cast<void (I::*)(S, S, S, bool, S, S, bool, bool, S)>(&I::ObjToGS)),
        SlotOffset(static_cast<void (I::*)(const DbObject&, S, S, bool, S, S, bool, bool, S)>(
            &I::ObjToGS)),
        SlotOffset(
            static_cast<void (I::*)(const JavaScriptOBJ&, S, S, bool, S, S, bool, S)>(&I::ObjToGS)),
        SlotOffset(&I::SaveCommit),
        SlotOffset(static_cast<void (I::*)(S, S, S, S)>(&I::SaveGS)),
        SlotOffset(static_cast<void (I::*)(S, S, S, bool)>(&I::SaveGS)),
        SlotOffset(static_cast<void (I::*)(S, S, S, float)>(&I::SaveGS)),
        SlotOffset(static_cast<void (I::*)(S, S, S, engine::Clock::time_point)>(&I::SaveGS)),
        SlotOffset(&I::ImportAuthenticationData),
        SlotOffset(&I::IsDBAvailable),
    };
    ASSERT_EQ(offsets.size(), 32u);
    // Offsets are taken relative to the first entry, so whatever the vtable holds before UserId
    // does not matter. The text form of ObjToGS has index 22, must lie 22 * 8 = 176 bytes further
    // on, and is reported as slot 23.
    for (std::size_t i = 1; i < offsets.size(); ++i)
        EXPECT_EQ(offsets[i] - offsets[0], static_cast<std::ptrdiff_t>(i * sizeof(void*)))
            << "slot " << i + 1;
}
#endif

// Each test gets a new fixture, hence a recorder with no calls yet; its destructor takes it out of
// App again, so no test sees the recorder of the one before.
class DbAccessRouting : public ::testing::Test {
  protected:
    void SetUp() override { db.Register(); }
    RecordingDbAccess db;
};

// C++ would send a literal text to the bool form and find an integer ambiguous; the
// number fields "LastMenuScore" and "HintsLefts" must arrive as numbers.
TEST_F(DbAccessRouting, SaveGSValuesReachTheirForm) {
    IdbAccess& i = db;
    const auto when = engine::Clock::time_point(std::chrono::seconds(1767268800));
    i.SaveGS("UserData", "", "LastLoginTime", "a text");
    i.SaveGS("UserData", "", "Flag", true);
    i.SaveGS("UserSettings", "", "HintsLefts", 7);
    i.SaveGS("UserData", "", "Ratio", 0.5f);
    i.SaveGS("UserData", "", "When", when);
    const auto& c = db.Calls();
    ASSERT_EQ(c.size(), 5u);
    // Slots 27 to 30 are the text, bool, float and time forms; the int 7 shares slot 29 with 0.5f
    // and arrives as 7.0f.
    EXPECT_EQ(c[0].Slot, 27);
    EXPECT_EQ(std::get<std::string>(c[0].AttribValue), "a text");
    EXPECT_EQ(c[1].Slot, 28);
    EXPECT_EQ(std::get<bool>(c[1].AttribValue), true);
    EXPECT_EQ(c[2].Slot, 29);
    EXPECT_EQ(std::get<float>(c[2].AttribValue), 7.0f);
    EXPECT_EQ(c[2].CollectionNameKey, "UserSettings");
    EXPECT_EQ(c[2].AttribName, "HintsLefts");
    EXPECT_EQ(c[3].Slot, 29);
    EXPECT_EQ(c[4].Slot, 30);
    EXPECT_EQ(std::get<engine::Clock::time_point>(c[4].AttribValue), when);
}

TEST_F(DbAccessRouting, ObjToGSFormsAreChosenByWhatIsPassed) {
    IdbAccess& i = db;
    i.ObjToGS("{\"a\":1}", "Levels", "", false, "", "", false, false, "K1");
    i.ObjToGS(Sample{}, "UserSettings", "UC", false, "", "", true, true, "");
    JavaScriptOBJ kv("HintDay", "2026-01-01");
    i.ObjToGS(kv, "UserSettings", "", false, "", "", true, "");
    const auto& c = db.Calls();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].Slot, 23);
    EXPECT_EQ(c[0].Json, "{\"a\":1}");
    EXPECT_EQ(c[0].CollectionIndex, "K1");
    EXPECT_EQ(c[1].Slot, 24);
    // ordered_json keeps insertion order and compares it too, so swapped keys would fail here.
    EXPECT_EQ(c[1].Object, (nlohmann::ordered_json{{"Count", 3}, {"Name", "x"}}));
    EXPECT_EQ(c[1].PathRoot, "UC");
    EXPECT_EQ(c[2].Slot, 25);
    ASSERT_TRUE(c[2].Doc);
    EXPECT_EQ(c[2].Doc->ReturnJson(), kv.ReturnJson());
}

// A write that completes later must send the record as it was handed over.
TEST_F(DbAccessRouting, ObjectFormsTakeTheRecordAsItWasAtTheCall) {
    Sample s;
    DbObject taken = s;
    s.Count = 99;
    EXPECT_EQ(taken.Json()["Count"], 3);
    EXPECT_EQ(taken.Text(), "{\"Count\":3,\"Name\":\"x\"}");
    // The byte 0xff cannot occur in UTF-8, and nlohmann's dump throws on such text by default;
    // Text must still return.
    s.Name = std::string("bad \xff utf8");
    EXPECT_NO_THROW((void)DbObject(s).Text());
}

// The inner block ends the recorder's life before the last check; a pointer left in App would
// dangle.
TEST(DbAccessRecorder, UnregistersWhenDestroyed) {
    {
        RecordingDbAccess db;
        db.Register();
        EXPECT_EQ(App::dbAccess(), &db);
    }
    EXPECT_EQ(App::dbAccess(), nullptr);
}

}  // namespace
