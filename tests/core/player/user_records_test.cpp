/*
 * Drives the player's settings, hints, sound, counters and achievements, and compares what they
 * hold in memory with what they send out. Saves go to a recording database that SetUp registers in
 * place of a real one, so a test acts on a record and then reads back the calls, their target
 * collection and path, and their body. Local copies go through the prefs, under keys built from
 * App::UserName. Switches on App::CSI turn single kinds of save off, and they must be set before
 * the call they affect. Two hooks stand in for the music player and analytics and append to
 * vectors in the fixture.
 */
#include "core/app/app.h"
#include "core/player/user_data.h"
#include "core/player/user_settings.h"
#include "core/services/player_record_services.h"
#include "core/zrf/zrf_dates.h"
#include "engine/json/json.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "tests/support/recording_db_access.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class UserRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come first: Reset sets both hooks to null, so running it after the lines below
        // would undo them.
        Reset();
        db.Register();
        PlayerRecordServices::ApplySoundSettings = [this](const UserSettingsSoundSettings& ss) {
            applied.push_back(ss.MusicVolume);
        };
        PlayerRecordServices::PostScore = [this](int score, int levels) {
            posted.emplace_back(score, levels);
        };
    }
    // The hooks capture this, so they are cleared before the fixture is destroyed.
    void TearDown() override { Reset(); }
    static void Reset() {
        App::ResetClassState();
        PlayerRecordServices::ApplySoundSettings = nullptr;
        PlayerRecordServices::PostScore = nullptr;
    }
    // Gives a moment in the past in the same text form as the stored dates, so it can be assigned
    // straight to a field such as LastHintUpdate.
    static std::string Ago(std::chrono::seconds s) {
        return ZRF::X::DateToString(engine::Clock::Now() - s);
    }

    engine::testing::Harness h;
    RecordingDbAccess db;
    std::vector<int> applied;                 // music volumes given to the music player
    std::vector<std::pair<int, int>> posted;  // scores reported to analytics
};

// --- Hints ------------------------------------------------------------------------------

TEST_F(UserRecordsTest, DailyHintRefill) {
    // A refill raises the count to 20; it does not add 20. It needs more than 24 hours since the
    // last one and fewer than 20 hints left: after 25 hours 3 becomes 20, while 20 or 30 stay and
    // nothing is written. A new player has no last refill, so the first update only sets the time
    // and keeps the 50.
    struct Case {
        const char* name;
        std::optional<std::chrono::seconds> lastRefill;  // none: a new player
        int hintsBefore;
        int hintsAfter;
        bool refilled;
    };
    const Case cases[] = {
        {"new player", std::nullopt, 50, 50, true},
        {"25 h, below 20", 25h, 3, 20, true},
        {"25 h, 19", 25h, 19, 20, true},
        {"25 h, exactly 20", 25h, 20, 20, false},
        {"25 h, above 20", 25h, 30, 30, false},
        {"23 h, below 20", 23h, 3, 3, false},
        {"exactly 24 h", 24h, 3, 3, false},
        {"a year, 0", 24h * 365, 0, 20, true},
    };
    for (const auto& c : cases) {
        // Forgets the calls of the previous row, so the write counts below belong to this row
        // alone.
        db.Clear();
        UserSettings us;
        us.HintsLefts = c.hintsBefore;
        // Without a value the field stays empty, which is what marks a new player.
        if (c.lastRefill)
            us.LastHintUpdate = Ago(*c.lastRefill);
        const std::string before = us.LastHintUpdate;
        us.UpdateUserHints();
        EXPECT_EQ(us.HintsLefts, c.hintsAfter) << c.name;
        if (c.refilled) {
            // Compares two readings of the engine clock as text, so both must fall within the same
            // second.
            EXPECT_EQ(us.LastHintUpdate, ZRF::X::NowDateToString()) << c.name;
            const auto writes = db.Writes();
            // Stops here if the count is wrong, since writes[0] would otherwise read past the end.
            ASSERT_EQ(writes.size(), 1u) << c.name;
            EXPECT_EQ(writes[0].Slot, 25);
            EXPECT_EQ(writes[0].CollectionNameKey, "UserSettings");
            EXPECT_EQ(writes[0].PathRoot, "");
            EXPECT_FALSE(writes[0].InsertNewDoc);
            ASSERT_TRUE(writes[0].Doc);
            // Compares the exact text, so the order of the keys counts too. Only the two changed
            // fields are sent, not the whole settings record.
            EXPECT_EQ(writes[0].Doc->ReturnJson(), R"({"LastHintUpdate":")" + us.LastHintUpdate +
                                                       R"(","HintsLefts":)" +
                                                       std::to_string(c.hintsAfter) + "}");
        } else {
            // Without a refill the time must not move either; otherwise a player who holds enough
            // hints would start a new 24-hour wait on each check.
            EXPECT_EQ(us.LastHintUpdate, before) << c.name;
            EXPECT_TRUE(db.Writes().empty()) << c.name;
        }
    }
}

TEST_F(UserRecordsTest, NewPlayerStartsWithTheSettingsInitialHints) {
    // Set before the record is built, because the constructor takes its starting count from here.
    App::CSI->InitHints = 12;
    UserSettings us;
    EXPECT_EQ(us.HintsLefts, 12);
    EXPECT_EQ(us.LastHintUpdate, "");
    // 12 is below 20, yet it is not topped up: with an empty refill time this call only starts the
    // clock.
    us.UpdateUserHints();
    EXPECT_EQ(us.HintsLefts, 12);
    EXPECT_FALSE(us.LastHintUpdate.empty());
}

TEST_F(UserRecordsTest, TimeTillMoreHints) {
    UserSettings us;
    us.HintsLefts = 3;
    us.LastHintUpdate = Ago(25h);
    // The last refill was 25 hours ago and only 3 hints are left, so asking for the time refills
    // first and then counts a full 24 hours from now. The cast brings the expected value to the
    // clock's own unit.
    EXPECT_EQ(us.TimeTillMoreHints(),
              std::chrono::duration_cast<engine::Clock::time_point::duration>(24h));
    // Holding enough, the interval passes without a refill: overdue.
    us.HintsLefts = 30;
    us.LastHintUpdate = Ago(25h);
    // 24 hours minus the 25 that have passed. The negative value is passed on, not cut to zero, so
    // callers have to expect it.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(us.TimeTillMoreHints()), -1h);
}

TEST_F(UserRecordsTest, EmptyLastRefillReadsAsJustBeforeNow) {
    UserSettings us;
    // This getter has a side effect: it fills the empty LastHintUpdate, which is why the string is
    // checked afterwards.
    const auto dt = us.LastHintUpdateDT();
    EXPECT_FALSE(us.LastHintUpdate.empty());
    EXPECT_LE(engine::Clock::Now() - dt, 1s);
    // The overload with an argument is the setter and stores the date as text.
    us.LastHintUpdateDT(ZRF::X::StringToDate("2021-03-05T14:07:09Z"));
    EXPECT_EQ(us.LastHintUpdate, "2021-03-05T14:07:09Z");
}

TEST_F(UserRecordsTest, UpdateHintsAddsAndSavesTheCountAsANumber) {
    UserSettings us;
    us.HintsLefts = 5;
    us.UpdateHints(-1);
    // A change of zero still saves, so two calls give two writes.
    us.UpdateHints(0);
    EXPECT_EQ(us.HintsLefts, 4);
    const auto writes = db.CallsTo("SaveGS");
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[1].CollectionNameKey, "UserSettings");
    EXPECT_EQ(writes[1].PathRoot, "");
    EXPECT_EQ(writes[1].AttribName, "HintsLefts");
    // Numbers travel as the float alternative of AttribValue; std::get throws if the value was
    // stored as another type.
    EXPECT_EQ(std::get<float>(writes[1].AttribValue), 4.0f);
}

// --- Difficulty ---------------------------------------------------------------------------

TEST_F(UserRecordsTest, DifficultySnapsDownToAnOfferedChoice) {
    // One row: the mode, the choices on offer, the player's choice and the difficulty that is
    // really played.
    struct Case {
        bool dev;
        std::optional<std::vector<int>> offered;
        int chosen, played;
    };
    const std::vector<int> two{0, 2};
    // The result is the last choice that is not above the chosen one: with 0 and 2 on offer, 1
    // plays 0 and 5 plays 2. The dev rows also accept 10 and 11, so 50 plays 11 while 9 still
    // drops to 2. An unset choice of -1 lies below the first and gets the first, and with nothing
    // on offer the result is 0.
    const Case cases[] = {
        {false, two, -1, 0},
        {false, two, 0, 0},
        {false, two, 1, 0},
        {false, two, 2, 2},
        {false, two, 5, 2},
        {true, two, 10, 10},
        {true, two, 11, 11},
        {true, two, 50, 11},
        {true, two, 9, 2},
        {false, std::vector<int>{}, 3, 0},  // none offered
        {false, std::nullopt, 3, 0},
        {false, std::vector<int>{3, 5}, 1, 3},  // below the first: the first
    };
    for (const auto& c : cases) {
        App::CSI->DevMode = c.dev;
        App::CSI->SetupDiffChoices = c.offered;
        UserChoices uc;
        uc.GameDifficulty = c.chosen;
        EXPECT_EQ(uc.GetThisGameDifficulty(), c.played)
            << "dev " << c.dev << " chosen " << c.chosen;
    }
    // The scan stops at the first larger choice, even when later ones are smaller.
    EXPECT_EQ(UserChoices::SnapDifficulty({0, 4, 2}, 3), 0);
}

// --- Stored settings -----------------------------------------------------------------------

TEST_F(UserRecordsTest, StoredSettingsOverwriteOnlyTheKeysTheyHold) {
    // Set before loading, because the prefs key starts with this name.
    App::UserName = "ann@example.com";
    engine::Prefs::SetString("ann@example.com-UserSettings",
                             R"({"HintsLefts": 7, "UC": {"PowerSave": true},
                                 "SS": {"MusicVolume": 80}, "IUS": {"ShowDevLevels": true}})");
    UserSettings us;
    // Values that differ from the defaults, so a load that rebuilt the record instead of
    // overlaying it would show up below.
    us.UC.GameDifficulty = 2;
    us.SS.SoundsVolume = 33;
    us.CurrAddr = "menu.json";
    us.LoadFromPrefs();
    EXPECT_EQ(us.HintsLefts, 7);
    EXPECT_TRUE(us.UC.PowerSave);
    EXPECT_EQ(us.UC.GameDifficulty, 2);  // kept
    EXPECT_TRUE(us.UC.HQVideos);         // kept
    EXPECT_EQ(us.SS.MusicVolume, 80);
    EXPECT_EQ(us.SS.SoundsVolume, 33);  // kept
    EXPECT_TRUE(us.IUS.ShowDevLevels);
    EXPECT_EQ(us.CurrAddr, "menu.json");
    EXPECT_EQ(applied, (std::vector<int>{80}));  // the music player gets the settings

    // Unreadable JSON changes nothing; the music player still gets the settings.
    engine::Prefs::SetString("ann@example.com-UserSettings", R"({"HintsLefts": "many"})");
    // Here HintsLefts is a string where a number is needed, so the 7 from the first load has to
    // stay.
    us.LoadFromPrefs();
    EXPECT_EQ(us.HintsLefts, 7);
    // Without a stored record too.
    UserSettings other;
    // The argument replaces the user name in the key. Nothing is stored for it, so the record
    // keeps its defaults.
    other.LoadFromPrefs("bob");
    EXPECT_EQ(other.HintsLefts, 50);
    // One entry per load: 80 from the stored text, 80 again after the rejected one, and 0, the
    // default volume of the fresh record.
    EXPECT_EQ(applied, (std::vector<int>{80, 80, 0}));
}

// The first part of the key is the argument if one is given, otherwise App::UserName, and DEVICE
// while that is empty.
TEST_F(UserRecordsTest, StoredSettingsKeys) {
    const UserSettings us;
    const UserSettingsSoundSettings ss;
    EXPECT_EQ(us.PrefSettingsName(), "DEVICE-UserSettings");
    EXPECT_EQ(ss.PrefSettingsName(), "DEVICE-UserSettingsSoundSettings");
    App::UserName = "ann";
    EXPECT_EQ(us.PrefSettingsName(), "ann-UserSettings");
    EXPECT_EQ(us.PrefSettingsName("LAST"), "LAST-UserSettings");
    EXPECT_EQ(ss.PrefSettingsName(), "ann-UserSettingsSoundSettings");
    // The key suffix is not a JSON key.
    EXPECT_EQ(engine::json::ToJsonValue(us).count("PrefSettingName"), 0u);
    // Fixes the key names, their order and the defaults of the stored form.
    EXPECT_EQ(engine::json::ToJson(ss),
              R"({"PlaySounds":true,"PlayMusic":true,"SoundsVolume":50,"MusicVolume":0})");
}

TEST_F(UserRecordsTest, LastSoundSettingsAreReadBackIntoAFreshRecord) {
    App::UserName = "ann";
    UserSettingsSoundSettings ss;
    ss.MusicVolume = 65;
    ss.PlaySounds = false;
    // True writes the same text twice, under the user's key and under LAST, so a record with no
    // user of its own can pick up the last settings.
    ss.SaveToPrefs(true);
    EXPECT_EQ(engine::Prefs::GetString("ann-UserSettingsSoundSettings"), ss.SaveToString());
    EXPECT_EQ(engine::Prefs::GetString("LAST-UserSettingsSoundSettings"), ss.SaveToString());

    UserSettingsSoundSettings fresh;
    fresh.LoadFromPrefs("LAST");
    EXPECT_EQ(fresh.MusicVolume, 65);
    EXPECT_FALSE(fresh.PlaySounds);

    UserSettingsSoundSettings none;
    none.LoadFromPrefs("nobody");
    EXPECT_EQ(none.MusicVolume, 0);  // silent until a stored value raises it

    ss.MusicVolume = 10;
    // False writes the user's key only, so LAST still holds 65 while the user's entry has 10.
    ss.SaveToPrefs(false);
    fresh.LoadFromPrefs("LAST");
    EXPECT_EQ(fresh.MusicVolume, 65);  // not the last settings any more
}

TEST_F(UserRecordsTest, ChoicesCopyIsDeep) {
    UserChoices uc;
    uc.UserCacheSize = 3;
    // Changes to the copy must not reach the original, and a copy of the copy carries the changed
    // value.
    UserChoices copy = uc.GetCopy();
    copy.UserCacheSize = 4;
    EXPECT_EQ(uc.UserCacheSize, 3);
    EXPECT_EQ(copy.GetCopy().UserCacheSize, 4);
}

// --- Counters ------------------------------------------------------------------------------

TEST_F(UserRecordsTest, IncrementValuesAddsEveryCounterButTheCallCount) {
    UserData total;
    total.TotalLogonTime = 100;
    total.TotalDownLoadCount = 1;
    total.TotalGSConnect = 4;
    UserDataInc inc;
    inc.TotalLogonTime = 12.5f;
    inc.TotalDownLoadCount = 2;
    inc.AdsWatched = 1;
    inc.TotalLevelsReCompleted = 3;
    // Not zero on purpose: if the call count were added like the others, the total would be 22
    // after two rounds instead of staying 4.
    inc.TotalGSConnect = 9;
    total.IncrementValues(inc);
    // Adding the same increments again shows that they are not used up: 100 + 12.5 + 12.5 gives
    // 125.
    total.IncrementValues(inc);
    EXPECT_FLOAT_EQ(total.TotalLogonTime, 125);
    EXPECT_EQ(total.TotalDownLoadCount, 5);
    EXPECT_EQ(total.AdsWatched, 2);
    EXPECT_EQ(total.TotalLevelsReCompleted, 6);
    EXPECT_EQ(total.TotalGSConnect, 4);
}

TEST_F(UserRecordsTest, ImportedCountersOverwriteOnlyTheKeysGiven) {
    UserData ud;
    ud.TotalLogins = 9;
    ud.TotalHintsUsed = 4;
    ud.LastMenuScore = 12;
    const std::string firstLogin = ud.FirstLoginTime;
    // The return value is an error, so false means success. The unknown key is ignored instead of
    // failing the import.
    ASSERT_FALSE(engine::json::FromJsonOverwrite(
        R"({"TotalLogins": 3, "AdsWatched": 2, "UA": {"Achievements": [5, 10]},
            "LastLoginTime": "2021-03-05T14:07:09Z", "Unknown": true})",
        ud));
    EXPECT_EQ(ud.TotalLogins, 3);
    EXPECT_EQ(ud.AdsWatched, 2);  // a key of the first layer
    EXPECT_EQ(ud.UA.Achievements, (std::vector<int>{5, 10}));
    EXPECT_EQ(ud.LastLoginTime, "2021-03-05T14:07:09Z");
    EXPECT_EQ(ud.TotalHintsUsed, 4);
    EXPECT_EQ(ud.LastMenuScore, 12);
    EXPECT_EQ(ud.FirstLoginTime, firstLogin);
    // A wrong type anywhere leaves the record as it was.
    EXPECT_TRUE(engine::json::FromJsonOverwrite(R"({"TotalLogins": 1, "AdsWatched": "x"})", ud));
    // TotalLogins was valid and came before the bad value, yet the 1 was not taken, so nothing is
    // applied until the whole text has been checked.
    EXPECT_EQ(ud.TotalLogins, 3);
}

TEST_F(UserRecordsTest, CommittedTotalsCarryEveryLayerAndTheCallCount) {
    // The count the recording database will report; it must end up in TotalGSConnect.
    db.answers.CommsCount = 17;
    UserDataInc inc;
    inc.TotalPlayTime = 30.5f;
    inc.TotalDownLoadCount = 2;
    inc.Updated(true);
    UserDataIncAdd& asBase = inc;  // committed through the base, as App::UDIA is
    asBase.IncrementUserDataTotals();
    // Committing clears the flag, takes over the call count and resets it in the database once, so
    // the same calls are not counted again next time.
    EXPECT_FALSE(inc.Updated());
    EXPECT_EQ(inc.TotalGSConnect, 17);
    ASSERT_EQ(db.CallsTo("ResetCommsCount").size(), 1u);
    const auto writes = db.CallsTo("IncrementUserDataTotals");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].SceneCode, "");
    EXPECT_EQ(writes[0].LevelCode, "");
    EXPECT_FLOAT_EQ(writes[0].Object["TotalPlayTime"].get<float>(), 30.5f);
    EXPECT_EQ(writes[0].Object["TotalDownLoadCount"], 2);
    EXPECT_EQ(writes[0].Object["TotalGSConnect"], 17);
    // The flag is bookkeeping in memory and must not appear in the record.
    EXPECT_EQ(writes[0].Object.count("UpdatedFlag"), 0u);

    db.Clear();
    App::CSI->SaveIncrementUserDataTotalsAdd = false;
    inc.Updated(true);
    inc.IncrementUserDataTotals();
    // With the switch off the flag stays set and the database is not asked for its count either,
    // so the increments are still marked as waiting.
    EXPECT_TRUE(inc.Updated());
    EXPECT_TRUE(db.Calls().empty());
}

TEST_F(UserRecordsTest, MenuScoreIsKeptSavedAndAlwaysReported) {
    // The level count sent to analytics comes from this shared record and not from ud, hence the 6
    // in both pairs below.
    App::CurrUserData = std::make_shared<UserData>();
    App::CurrUserData->TotalLevelsCompleted = 6;
    UserData ud;
    EXPECT_EQ(ud.FirstLoginTime, ZRF::X::NowDateToString());
    ud.SaveLastMenuScore(42);
    EXPECT_EQ(ud.LastMenuScore, 42);
    auto saves = db.CallsTo("SaveGS");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].CollectionNameKey, "UserData");
    EXPECT_EQ(saves[0].AttribName, "LastMenuScore");
    EXPECT_EQ(std::get<float>(saves[0].AttribValue), 42.0f);

    db.Clear();
    // The switch stops the database write only; the field still changes and the score is still
    // posted.
    App::CSI->SaveLastMenuScore = false;
    ud.SaveLastMenuScore(43);
    EXPECT_EQ(ud.LastMenuScore, 43);
    EXPECT_TRUE(db.Calls().empty());
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{42, 6}, {43, 6}}));
}

TEST_F(UserRecordsTest, LastLoginTimeIsSavedAsADateText) {
    const UserData ud;
    ud.SaveLastLoginTime();
    const auto saves = db.CallsTo("SaveGS");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].Slot, 27);
    EXPECT_EQ(saves[0].CollectionNameKey, "UserData");
    EXPECT_EQ(saves[0].PathRoot, "");
    EXPECT_EQ(saves[0].AttribName, "LastLoginTime");
    // Sent as the string alternative of AttribValue, in the usual date text, where the menu score
    // goes as a float.
    EXPECT_EQ(std::get<std::string>(saves[0].AttribValue), ZRF::X::NowDateToString());
    db.Clear();
    App::CSI->SaveLastLoginTime = false;
    ud.SaveLastLoginTime();
    EXPECT_TRUE(db.Calls().empty());
}

// --- Where the records are saved -----------------------------------------------------------

TEST_F(UserRecordsTest, RecordsMergeIntoThePlayersDocuments) {
    // One way of saving a record and the place it must land. The path is empty for a whole record
    // and names the sub-record otherwise, so saving the sound settings goes to SS and not to the
    // top of the document.
    struct Case {
        const char* name;
        std::function<void()> save;
        const char* collection;
        const char* path;
        const char* someKey;  // a key of the record written
    };
    // Declared before the table, because the lambdas hold it by reference.
    UserSettings us;
    const Case cases[] = {
        {"settings", [&] { us.SaveToGSNO(); }, "UserSettings", "", "HintsLefts"},
        {"choices", [&] { us.UC.SaveChoiceSettingstoGS(); }, "UserSettings", "UC", "PowerSave"},
        {"sound", [&] { us.SS.SaveSoundSettingstoGS(); }, "UserSettings", "SS", "MusicVolume"},
        {"achievements", [] { UserAchievements{}.SaveAchievements(); }, "UserData", "UA",
         "Achievements"},
    };
    for (const auto& c : cases) {
        db.Clear();
        c.save();
        const auto writes = db.Writes();
        ASSERT_EQ(writes.size(), 1u) << c.name;
        const DbCall& w = writes[0];
        EXPECT_EQ(w.Slot, 24) << c.name;
        EXPECT_EQ(w.CollectionNameKey, c.collection) << c.name;
        EXPECT_EQ(w.PathRoot, c.path) << c.name;
        EXPECT_FALSE(w.InsertNewDoc) << c.name;
        EXPECT_TRUE(w.MergeDoc) << c.name;
        EXPECT_TRUE(w.PlayerObject) << c.name;
        EXPECT_EQ(w.SrchKey, "") << c.name;
        EXPECT_EQ(w.CollectionIndex, "") << c.name;
        EXPECT_TRUE(w.Object.contains(c.someKey)) << c.name;
    }
    // The whole record carries its identity keys and sub-records.
    db.Clear();
    us.SaveToGSNO();
    const auto o = db.Writes()[0].Object;
    EXPECT_EQ(o["PlayerID"], "NGS");
    EXPECT_EQ(o["UC"]["GameDifficulty"], -1);
    EXPECT_EQ(o["IUS"]["ShowDevLevels"], false);
}

TEST_F(UserRecordsTest, ChoicesAuditIsANewDocumentWhenSwitchedOn) {
    UserChoices before, after;
    after.StreamVideos = true;
    // The constructor does the saving, so building the object is the whole test step. An audit is
    // inserted as a new document, so earlier ones are not overwritten.
    const UserChoices_audit audit(before, after);
    auto writes = db.WritesTo("UserChoices_audit");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_TRUE(writes[0].InsertNewDoc);
    EXPECT_TRUE(writes[0].MergeDoc);
    EXPECT_EQ(writes[0].PathRoot, "");
    EXPECT_EQ(writes[0].Object["Orig"]["StreamVideos"], false);
    EXPECT_EQ(writes[0].Object["New"]["StreamVideos"], true);
    EXPECT_EQ(writes[0].Object["Created"], ZRF::X::NowDateToString());

    db.Clear();
    App::CSI->SaveUserChoices_audit = false;
    const UserChoices_audit quiet(before, after);
    // With the switch off the object is still filled; only the write is left out.
    EXPECT_TRUE(quiet.New.StreamVideos);
    EXPECT_TRUE(db.Calls().empty());
}

TEST_F(UserRecordsTest, NoDatabaseNoWritesNoFailure) {
    // Takes the recording database out again, so the calls below run with none registered.
    App::RegisterDbAccess(nullptr);
    UserSettings us;
    us.UpdateUserHints();
    us.UpdateHints(1);
    us.SaveToGSNO();
    UserDataInc inc;
    inc.IncrementUserDataTotals();
    EXPECT_EQ(inc.TotalGSConnect, 0);
    // The first update leaves the new player's 50 and UpdateHints adds 1, so the changes in memory
    // happen without a database.
    EXPECT_EQ(us.HintsLefts, 51);
    EXPECT_TRUE(db.Calls().empty());
}

}  // namespace
