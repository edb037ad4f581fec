// The player's account data as a whole: the running totals committed through the database,
// the account switch and what it stores, the data dropped from memory, the player's
// documents removed, and the device reset that leaves no setting or secret behind.
#include "engine/core/credentials.h"
#include "engine/prefs/prefs.h"
#include "tests/core/app/app_flow_test_env.h"
#include "tests/support/recording_db_access.h"

#include <optional>
#include <stdexcept>

namespace {

using appflow::AppFlowTest;
using Ids = std::vector<std::string>;

// Fixture for the tests that change App's static account state and then read back what reached the
// database. App talks to the recorder db, so a test can check the calls, their order and the
// objects sent as well as the state left in memory.
class AccountTest : public AppFlowTest {
  protected:
    void SetUp() override {
        AppFlowTest::SetUp();
        // From here on App's database calls land in db, where CallsTo finds them by operation and
        // WritesTo by collection.
        db.Register();
    }
    // The collections of the removals, in order.
    Ids Removed() const {
        // The path check uses EXPECT because GoogleTest's ASSERT macros need a function that
        // returns void. A wrong path is reported with its collection, and the list is still
        // returned for the caller to compare.
        Ids out;
        for (const auto& c : db.CallsTo("RemovePlayerDocsFromCollection")) {
            EXPECT_EQ(c.PathRoot, "") << c.CollectionNameKey;
            out.push_back(c.CollectionNameKey);
        }
        return out;
    }
    // GoogleTest builds a new fixture for each test, so the recorder starts empty there. Tests
    // that loop over cases have to call Clear themselves, or the calls of one case would count in
    // the next.
    RecordingDbAccess db;
};

// Running totals ---------------------------------------------------------------------------

TEST_F(AccountTest, TheCommitSendsTheIncrementsAndGrowsBothTotalsByThem) {
    // The player's record can be null, as the next test shows, so this one supplies it. The commit
    // adds to two records: CurrUserData for the player and CurrGameUserData for this run.
    App::CurrUserData = std::make_shared<UserData>();
    App::CurrUserData->TotalGamesPlayed = 10;
    App::CurrUserData->TotalPlayTime = 100;
    App::CurrUserData->AdsWatched = 1;
    App::CurrGameUserData->TotalGamesPlayed = 1;
    // The commit puts a new object into App::UDIA. This second pointer keeps the old one alive, so
    // its flag can still be read and its address cannot be reused by the new object.
    auto pending = App::UDIA;
    pending->TotalGamesPlayed = 2;
    // 30.5 has an exact binary form, so the float sent can be compared with the double 30.5
    // without a tolerance.
    pending->TotalPlayTime = 30.5f;
    pending->AdsWatched = 3;
    pending->Updated(true);
    db.answers.CommsCount = 7;

    App::UpDateUserDataRunningTotalsAndSave();

    auto sent = db.CallsTo("IncrementUserDataTotals");
    // A fatal check, because the lines below index sent[0].
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Object["TotalGamesPlayed"], 2);
    EXPECT_EQ(sent[0].Object["TotalPlayTime"], 30.5);
    EXPECT_EQ(sent[0].Object["AdsWatched"], 3);
    EXPECT_EQ(sent[0].Object["TotalGSConnect"], 7) << "the database's calls since the last one";
    // The count is reset along with the send, so that the same calls are not reported again by the
    // next commit.
    EXPECT_EQ(db.CallsTo("ResetCommsCount").size(), 1u);
    EXPECT_FALSE(pending->Updated());

    // Old total plus increment: 10 + 2 = 12 games, 100 + 30.5 = 130.5 of play time, 1 + 3 = 4
    // adverts. The run's own record goes from 1 to 3 games by the same increment.
    EXPECT_EQ(App::CurrUserData->TotalGamesPlayed, 12);
    EXPECT_FLOAT_EQ(App::CurrUserData->TotalPlayTime, 130.5f);
    EXPECT_EQ(App::CurrUserData->AdsWatched, 4);
    EXPECT_EQ(App::CurrUserData->TotalGSConnect, 0) << "the call count is not a total";
    EXPECT_EQ(App::CurrGameUserData->TotalGamesPlayed, 3);
    // The increments are replaced, not zeroed in place, so whoever still holds the old pointer no
    // longer sees new counts.
    ASSERT_NE(App::UDIA, pending);
    EXPECT_EQ(App::UDIA->TotalGamesPlayed, 0);
    EXPECT_FALSE(App::UDIA->Updated());
}

TEST_F(AccountTest, WithTheSendSwitchedOffAndNoPlayerOnlyTheRunsTotalsGrow) {
    // This setting stops only the send to the database. The increments are still added to the
    // run's totals and then start again from zero.
    App::CSI->SaveIncrementUserDataTotalsAdd = false;
    App::UDIA->TotalHintsUsed = 4;
    App::UpDateUserDataRunningTotalsAndSave();
    EXPECT_TRUE(db.CallsTo("IncrementUserDataTotals").empty());
    // A commit with no player loaded must neither fail on the null record nor create one.
    EXPECT_EQ(App::CurrUserData, nullptr);
    EXPECT_EQ(App::CurrGameUserData->TotalHintsUsed, 4);
    EXPECT_EQ(App::UDIA->TotalHintsUsed, 0);
}

TEST_F(AccountTest, TheConditionalCommitNeedsACountOrDatabaseCalls) {
    // One row for each way to reach the conditional commit. The updated flag or a database call
    // count above zero is enough alone; with neither, the increments stay where they are.
    struct Case {
        const char* name;
        bool updated;
        int comms;
        bool registered;
        bool commits;
    };
    const Case cases[] = {
        {"nothing new", false, 0, true, false},
        {"counted", true, 0, true, true},
        {"database calls", false, 3, true, true},
        {"counted, no database", true, 0, false, true},
        {"nothing, no database", false, 0, false, false},
    };
    for (const auto& c : cases) {
        // Passing null leaves App without a database, so there is no call count to ask for and the
        // flag alone decides.
        App::RegisterDbAccess(c.registered ? &db : nullptr);
        db.Clear();
        db.answers.CommsCount = c.comms;
        App::UDIA = std::make_shared<UserDataInc>();
        App::UDIA->Updated(c.updated);
        // The probe: one missed click is waiting in each case, even with the flag down. It shows
        // that a waiting increment does not cause a commit by itself, and its arrival in the run's
        // total proves that one ran.
        App::UDIA->TotalMissedClicks = 1;
        // The run's total carries over from case to case, so each case is measured from its own
        // starting value.
        const int before = App::CurrGameUserData->TotalMissedClicks;
        App::UpDateUserDataRunningTotalsAndSaveIfChanged();
        EXPECT_EQ(App::CurrGameUserData->TotalMissedClicks, before + (c.commits ? 1 : 0)) << c.name;
        // The condition groups as (commits and registered) ? 1 : 0. In "counted, no database" the
        // run's total grows by one while nothing is sent.
        EXPECT_EQ(db.CallsTo("IncrementUserDataTotals").size(), c.commits && c.registered ? 1u : 0u)
            << c.name;
    }
}

// The account in use -----------------------------------------------------------------------

TEST_F(AccountTest, ChangeUserAccountStoresTheLoginByItsType) {
    // Inputs of one account switch and what must be stored afterwards. The login name follows the
    // type: an e-mail login uses the user name, or the display name if that is empty, and a device
    // login becomes "DEVICE" whatever name was passed.
    struct Case {
        const char* name;
        LoginTypeEnum type;
        std::string user, password, display;
        std::string loginName;  // the login's user name
        bool passwordKept;      // in the credential store
        std::string userList;   // "UserList" afterwards; "" when never written
    };
    // The user list begins with this prompt entry, and the first e-mail login is appended after a
    // comma. The row with an empty user name leaves the list unwritten, as do the device and
    // Google rows.
    const std::string first = "Enter New Email Address";
    const Case cases[] = {
        {"e-mail", LoginTypeEnum::Game, "ann@example.com", "pw-ann-1", "Ann", "ann@example.com",
         true, first + ",ann@example.com"},
        {"e-mail without a user name", LoginTypeEnum::Game, "", "pw-disp-2", "disp@example.com",
         "disp@example.com", true, ""},
        {"device", LoginTypeEnum::Device, "someone", "pw-dev-3", "Dev", "DEVICE", false, ""},
        {"google", LoginTypeEnum::Google, "gee@example.com", "", "Gee", "gee@example.com", false,
         ""},
    };
    for (const auto& c : cases) {
        // The cases share the global stores. Without this, the list written for the first row
        // would still be there when the later rows expect none.
        engine::Prefs::DeleteAll();
        engine::Credentials::DeleteAll();
        db.Clear();
        gameEvents.clear();
        engine::testing::LogCapture log;

        App::ChangeUserAccount(true, c.user, c.password, c.display, c.type, false);

        // Fatal, because the login is dereferenced two lines below.
        ASSERT_NE(App::CurrentUserLogin, nullptr) << c.name;
        EXPECT_EQ(App::LastUserLogin, App::CurrentUserLogin);
        const UserLogin& ul = *App::CurrentUserLogin;
        EXPECT_EQ(ul.UserName, c.loginName) << c.name;
        EXPECT_EQ(ul.DisplayName, c.display);
        EXPECT_EQ(ul.LoginType, c.type);
        EXPECT_EQ(App::UserName, c.loginName);
        // Each login is stored twice: under its own name, such as "DEVICE-LoginDetails", and under
        // "LAST-LoginDetails" for the most recent one. Both copies must load back to the same
        // login.
        for (bool last : {false, true}) {
            UserLogin stored;
            stored.UserName = c.loginName;
            const std::string key = stored.PrefSettingsName(last);
            EXPECT_TRUE(engine::Prefs::HasKey(key)) << c.name << " " << key;
            // The guard is needed because find with an empty string returns 0, not npos, so the
            // Google row would fail without holding any password.
            if (!c.password.empty())
                EXPECT_EQ(engine::Prefs::GetString(key).find(c.password), std::string::npos)
                    << "no password in the stored settings";
            // The last login's key names nobody: its record tells whose login it is.
            if (last)
                stored.UserName = "x";
            // Loading joins the two stores again: the name comes from the settings record and the
            // password from the credential store. For a device login the password comes back
            // empty.
            stored.LoadFromPrefs(last);
            EXPECT_EQ(stored.UserName, c.loginName);
            EXPECT_EQ(stored.Password, c.passwordKept ? c.password : "") << c.name;
            EXPECT_EQ(engine::Credentials::Get(key).has_value(), c.passwordKept) << c.name;
        }
        EXPECT_EQ(engine::Prefs::GetString("UserList", ""), c.userList) << c.name;
        EXPECT_EQ(db.WritesTo("UserDevice").size(), 1u) << "the device record";
        EXPECT_EQ(gameEvents, std::vector<bool>{true}) << "the game-start event";
        // Rows that are neither Game nor Device are taken as Google here, so a new login type in
        // the table needs its own branch.
        const std::string type = c.type == LoginTypeEnum::Game     ? "Game"
                                 : c.type == LoginTypeEnum::Device ? "Device"
                                                                   : "Google";
        EXPECT_TRUE(log.Contains("ChangeUserAccount " + type));
        EXPECT_TRUE(log.Contains("ChangeUserAccount END"));
        // The whole captured log is searched, because a password must not show up in any line
        // written during the switch.
        for (const auto& line : log.Lines())
            if (!c.password.empty())
                EXPECT_EQ(line.find(c.password), std::string::npos) << "logged: " << line;
    }
}

TEST_F(AccountTest, ChangeUserAccountWithClearingDropsTheOldPlayersDataAndItsName) {
    // Kept so that the old object stays alive; the check for a different pointer below could
    // otherwise meet a reused address.
    auto oldScores = std::make_shared<LevelStates>();
    App::UserLevelScores = oldScores;
    App::CurrUserData = std::make_shared<UserData>();
    App::CurrUserData->TotalGamesPlayed = 9;
    App::US->HintsLefts = 3;
    // The last argument asks for the old player's data to be cleared. The new login must survive
    // that clearing, although the user name does not.
    App::ChangeUserAccount(false, "bob@example.com", "pw-bob", "Bob", LoginTypeEnum::Game, true);
    EXPECT_EQ(App::UserName, "") << "until the sign-in sets it again";
    ASSERT_NE(App::CurrentUserLogin, nullptr);
    EXPECT_EQ(App::CurrentUserLogin->UserName, "bob@example.com");
    EXPECT_NE(App::UserLevelScores, oldScores);
    EXPECT_EQ(App::CurrUserData->TotalGamesPlayed, 0);
    // Compared with a freshly built UserSettings, so the test follows the default if it changes.
    EXPECT_EQ(App::US->HintsLefts, UserSettings().HintsLefts);
}

TEST_F(AccountTest, ClearUserDataLeavesFreshRecordsAndNoGridOrLevel) {
    App::UserName = "ann@example.com";
    App::CurrLevelTrackers = std::make_shared<Ids>(Ids{"1"});
    App::CurrLevelPoints = 5;
    // The list is empty but the pointer is not null, so the null check below proves that the list
    // itself was dropped.
    App::GridMenuItems = std::make_shared<std::vector<std::shared_ptr<MyGridItemModel>>>();
    App::US->HintsLefts = 1;
    App::CurrGameUserData->TotalLogins = 2;
    engine::testing::LogCapture log;
    App::ClearUserData();
    ASSERT_NE(App::UserLevelScores, nullptr);
    EXPECT_TRUE(App::UserLevelScores->LevelStatesList.empty());
    ASSERT_NE(App::CurrUserData, nullptr);
    EXPECT_EQ(App::CurrUserData->TotalGamesPlayed, 0);
    EXPECT_EQ(App::US->HintsLefts, UserSettings().HintsLefts);
    EXPECT_EQ(App::GridMenuItems, nullptr);
    EXPECT_EQ(App::CurrLevelTrackers, nullptr);
    EXPECT_EQ(App::UserName, "");
    // The level points go back to 1, not to 0.
    EXPECT_EQ(App::CurrLevelPoints, 1);
    EXPECT_EQ(App::CurrGameUserData->TotalLogins, 2) << "this run's totals stay";
    EXPECT_TRUE(log.Contains("ClearUserData"));
}

// The player's documents -------------------------------------------------------------------

TEST_F(AccountTest, EachRemovalNamesItsCollectionsInOrder) {
    // The removals are static members of App, so plain function pointers can hold them and one
    // loop can run them all.
    struct Case {
        const char* name;
        void (*remove)();
        Ids collections;
    };
    const Ids players{"PlayerSettings", "UserData", "LevelStates", "TrackerStats"};
    // The full list is the event log, the four player collections, then App's own UserCollList.
    // The order matters, because the vectors are compared element by element.
    Ids all{"EventLog"};
    all.insert(all.end(), players.begin(), players.end());
    all.insert(all.end(), App::UserCollList.begin(), App::UserCollList.end());
    const Case cases[] = {
        {"settings", &App::RemovePlayerSettings, {"PlayerSettings"}},
        {"user data", &App::RemovePlayerUserData, {"UserData"}},
        {"level states", &App::RemovePlayerLevelState, {"LevelStates"}},
        {"event logs", &App::RemovePlayerEventLogs, {"EventLog"}},
        {"scores", &App::RemovePlayerScores, {"UserData", "LevelStates", "TrackerStats"}},
        {"player data", &App::ClearPlayerData, players},
        {"all cloud data", &App::ClearUserGSData, all},
    };
    for (const auto& c : cases) {
        db.Clear();
        c.remove();
        EXPECT_EQ(Removed(), c.collections) << c.name;
    }
    // The expected list is built from UserCollList itself, so a name lost there would go unnoticed
    // by the loop. The fixed size catches it: 1 + 4 + 12 = 17.
    EXPECT_EQ(all.size(), 17u);
}

TEST_F(AccountTest, ARemovalThatFailsIsRecordedAndTheRestGoesOn) {
    // Only the removal from UserData throws. The write to ErrorLog goes through the same recorder
    // and must still succeed.
    db.OnCall = [](const DbCall& call) {
        if (call.Op == "RemovePlayerDocsFromCollection" && call.CollectionNameKey == "UserData")
            throw std::runtime_error("offline");
    };
    App::ClearPlayerData();
    // The recorder lists the failed call too, so all four names appear; the two after UserData
    // show that the exception did not end the sequence.
    EXPECT_EQ(Removed(), (Ids{"PlayerSettings", "UserData", "LevelStates", "TrackerStats"}));
    auto errors = db.WritesTo("ErrorLog");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Object["EventName"], "DBError");
}

// The device reset --------------------------------------------------------------------------

TEST_F(AccountTest, ResetDeviceRemovesEveryStoredSettingAndSecret) {
    struct Case {
        const char* name;
        // An empty optional means that nobody is signed in, which differs from a device login.
        std::optional<LoginTypeEnum> login;
        bool removesCloudData;
    };
    const Case cases[] = {
        {"device player", LoginTypeEnum::Device, true},
        {"e-mail player", LoginTypeEnum::Game, false},
        {"google player", LoginTypeEnum::Google, false},
        {"nobody signed in", std::nullopt, false},
    };
    for (const auto& c : cases) {
        db.Clear();
        App::SetFirstRun();
        // Drops the login left by the previous case, which "nobody signed in" would otherwise
        // inherit.
        App::CurrentUserLogin.reset();
        if (c.login)
            App::ChangeUserAccount(false, "cat@example.com", "pw-cat-9", "Cat", *c.login, false);
        // This secret and the setting below belong to no login, so they show that the reset
        // empties the stores and does not just delete the login keys.
        engine::Credentials::Set("extra-secret", "s3cret");
        engine::Prefs::SetString("ShowSecretButton", "1");
        // The counter keeps growing over the cases, so only the difference of one is checked.
        const int cleared = videoFolderCleared;
        db.Clear();

        App::ResetDevice();

        // Cloud documents go only with a device login, and then only the four player collections.
        // The e-mail and Google players keep theirs.
        EXPECT_EQ(!Removed().empty(), c.removesCloudData) << c.name;
        if (c.removesCloudData)
            EXPECT_EQ(Removed(),
                      (Ids{"PlayerSettings", "UserData", "LevelStates", "TrackerStats"}));
        EXPECT_EQ(videoFolderCleared, cleared + 1) << c.name;
        // The list covers the keys of all the cases, so some were never written in a given one;
        // what counts is that none exists after the reset.
        for (const char* key : {"FirstRun", "LAST-LoginDetails", "cat@example.com-LoginDetails",
                                "DEVICE-LoginDetails", "ShowSecretButton", "UserList"})
            EXPECT_FALSE(engine::Prefs::HasKey(key)) << c.name << ": " << key;
        for (const char* key :
             {"LAST-LoginDetails", "cat@example.com-LoginDetails", "extra-secret"})
            EXPECT_FALSE(engine::Credentials::Get(key)) << c.name << ": " << key;
        App::SetFirstRun();
        EXPECT_TRUE(App::FirstRun()) << "the next start is a first start";
        // With no stored record left, loading the last login falls back to the device login.
        UserLogin last;
        last.LoadFromPrefs(true);
        EXPECT_EQ(last.UserName, "DEVICE") << "no stored login";
    }
}

}  // namespace
