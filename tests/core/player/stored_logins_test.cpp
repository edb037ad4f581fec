// Stored logins (their keys, the password kept apart and moved out of older JSON, bad stored
// data), the stored user list, the credential store's bad files and the installation check.
#include "core/app/app.h"
#include "core/player/installation_check.h"
#include "core/player/user_login.h"
#include "engine/core/credentials.h"
#include "engine/core/device.h"
#include "engine/core/paths.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::testing::LogCapture;

namespace {

namespace fs = std::filesystem;

// Fixture for tests that touch App, the prefs and the credential store, which are shared process
// state. Resetting on both sides keeps a login or user list from one test out of the next, even
// when a test stops early on an ASSERT.
class StoredLoginsTest : public ::testing::Test {
  protected:
    void SetUp() override { App::ResetClassState(); }
    // The hook that InstallationCheckTest installs captures a local counter by reference, so it
    // has to be dropped here, before a later test could call it after that counter is gone.
    void TearDown() override {
        App::ResetClassState();
        App::gameServices().ClearLocalVidDir = nullptr;
        engine::Device::Reset();
    }
    static fs::path CredentialFile() { return engine::Paths::DataDir() / "credentials.json"; }

    // Being a member, the harness is built before SetUp runs and destroyed after TearDown, so both
    // resets happen while it is alive.
    engine::testing::Harness h;
    engine::testing::LogCapture log;
};

// With no user name set in App, false gives the DEVICE key; true gives the LAST key. The LAST key
// is checked again after UserName is filled in, because it must not depend on the login's own
// name.
TEST_F(StoredLoginsTest, KeysAndTheStoredFormKeepThePasswordOut) {
    UserLogin login;
    EXPECT_EQ(login.PrefSettingsName(false), "DEVICE-LoginDetails");
    EXPECT_EQ(login.PrefSettingsName(true), "LAST-LoginDetails");
    login.UserName = "ann@example.com";
    login.Password = "pw-secret";
    login.LoginType = LoginTypeEnum::Game;
    EXPECT_EQ(login.PrefSettingsName(true), "LAST-LoginDetails");
    // The Password key stays in the text but with an empty value, and the Game login type is
    // written as the number 1.
    EXPECT_EQ(login.SaveToString(),
              R"({"UserName":"ann@example.com","DisplayName":"","Password":"","LoginType":1,)"
              R"("StorePassword":true})");
    // Nothing is stored under the LAST key, so the load leaves a device login rather than an empty
    // or half-filled one.
    UserLogin missing;
    missing.LoadFromPrefs(true);
    EXPECT_EQ(missing.UserName, "DEVICE");
    EXPECT_EQ(missing.LoginType, LoginTypeEnum::Device);
}

// Loading is what does the move: the password goes into the credential store under the same key as
// the prefs entry, and the prefs text is rewritten without it.
TEST_F(StoredLoginsTest, AnOlderLoginWithItsPasswordInTheJsonIsMovedToTheCredentialStore) {
    engine::Prefs::SetString("LAST-LoginDetails",
                             R"({"UserName":"ann@example.com","Password":"old-pw","LoginType":1})");
    UserLogin last;
    last.LoadFromPrefs(true);
    EXPECT_EQ(last.UserName, "ann@example.com");
    EXPECT_EQ(last.Password, "old-pw") << "it still signs in";
    EXPECT_EQ(engine::Credentials::Get("LAST-LoginDetails"), "old-pw");
    EXPECT_EQ(engine::Prefs::GetString("LAST-LoginDetails").find("old-pw"), std::string::npos);

    // By now the JSON has no password, so a second load can only get it from the credential store.
    UserLogin again;
    again.LoadFromPrefs(true);
    EXPECT_EQ(again.Password, "old-pw");
}

TEST_F(StoredLoginsTest, ACorruptStoredLoginIsLeftAsItIsAndReadAsNone) {
    // Three ways to be bad: text that does not parse, a string where LoginType needs a number, and
    // valid JSON that is an array instead of an object.
    for (const char* bad : {"{not json", R"({"LoginType":"Game"})", "[]"}) {
        engine::Prefs::SetString("LAST-LoginDetails", bad);
        UserLogin last;
        last.LoadFromPrefs(true);
        EXPECT_EQ(last.UserName, "DEVICE") << bad;
        EXPECT_EQ(last.LoginType, LoginTypeEnum::Device) << bad;
        EXPECT_EQ(engine::Prefs::GetString("LAST-LoginDetails"), bad) << "nothing lost";
    }
    EXPECT_TRUE(log.Contains("The stored login LAST-LoginDetails is unreadable"));
}

TEST_F(StoredLoginsTest, AnUnreadableCredentialStoreIsKeptAsideAndNeverOverwrittenBlindly) {
    UserLogin login;
    login.UserName = "ann@example.com";
    login.Password = "pw-1";
    login.LoginType = LoginTypeEnum::Game;
    // The name goes to the prefs and the password to the credential store, so damaging the second
    // alone must not cost the player the first.
    login.SaveToPrefs(true);
    fs::create_directories(CredentialFile().parent_path());
    // Opening the stream this way truncates the old content, and the temporary closes at the end
    // of the statement, so the garbage is on disk before the load below reads it.
    std::ofstream(CredentialFile()) << "garbage";

    UserLogin last;
    last.LoadFromPrefs(true);
    EXPECT_EQ(last.UserName, "ann@example.com") << "the login itself is not lost";
    EXPECT_EQ(last.Password, "");
    EXPECT_TRUE(fs::exists(CredentialFile().string() + ".unreadable")) << "kept for the player";
    EXPECT_TRUE(log.Contains("the credential store is unreadable"));
    // Once the bad file is set aside, a write starts a new store that can be read back.
    EXPECT_TRUE(engine::Credentials::Set("LAST-LoginDetails", "pw-2"));
    EXPECT_EQ(engine::Credentials::Get("LAST-LoginDetails"), "pw-2");
}

TEST_F(StoredLoginsTest, ACredentialStoreOthersCouldReadIsMadePrivateAgain) {
    // An ASSERT, because fs::permissions throws if the file was never created.
    ASSERT_TRUE(engine::Credentials::Set("k", "v"));
    fs::permissions(CredentialFile(), fs::perms::owner_read | fs::perms::owner_write |
                                          fs::perms::group_read | fs::perms::others_read);
    // The read itself tightens the permissions, so they are inspected only after this call, and
    // the value must survive the change.
    EXPECT_EQ(engine::Credentials::Get("k"), "v");
    const auto perms = fs::status(CredentialFile()).permissions();
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    EXPECT_TRUE(log.Contains("made private again"));
}

TEST_F(StoredLoginsTest, AUserListOfThousandsKeepsOneEntryPerAddress) {
    std::string list = "x";
    for (int i = 0; i < 3000; ++i)
        list += ",user" + std::to_string(i) + "@example.com";
    engine::Prefs::SetString("UserList", list);
    App::SetAddtoUserList("user1500@example.com");
    App::SetAddtoUserList("user150@example.com");
    App::SetAddtoUserList("new@example.com");
    App::SetAddtoUserList("no-at-sign");
    const std::string stored = engine::Prefs::GetString("UserList");
    EXPECT_EQ(std::count(stored.begin(), stored.end(), ','), 3002) << "the new address only";
    // A new address is appended at the end after a comma; this also shows that the text without an
    // at sign was not put behind it.
    EXPECT_TRUE(stored.ends_with(",new@example.com"));
}

// One version change and what it must clear. The name becomes part of the test's name, so it has
// to be unique and made of letters, digits or underscores.
struct VersionCase {
    const char* name;
    const char* stored;  // nullptr: never ran
    const char* build;
    int videoClears;
    bool userListCleared;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure;
// without it the struct would be shown as raw bytes.
void PrintTo(const VersionCase& c, std::ostream* out) {
    *out << c.name;
}

class InstallationCheckTest : public StoredLoginsTest,
                              public ::testing::WithParamInterface<VersionCase> {};

TEST_P(InstallationCheckTest, ClearsWhatTheVersionChangeAsksFor) {
    const VersionCase& c = GetParam();
    int clears = 0;
    App::gameServices().ClearLocalVidDir = [&] { ++clears; };
    // Leaving the key unset is how a first run looks to the check.
    if (c.stored)
        engine::Prefs::SetString("CurrentVersion", c.stored);
    engine::Prefs::SetString("UserList", "x,ann@example.com");
    engine::Device::mutableInfo().buildVersion = c.build;

    InstallationCheck::CheckThisInstallationVersion();

    EXPECT_EQ(clears, c.videoClears);
    EXPECT_EQ(engine::Prefs::GetString("UserList"), c.userListCleared ? "" : "x,ann@example.com");
    // The build's version is stored in every case, even when it is not a number, so the next start
    // compares against it.
    EXPECT_EQ(engine::Prefs::GetString("CurrentVersion"), c.build);
}

// In these rows the user list goes when the version changed and the build is 1.22 or later.
// Versions compare part by part: 1.100 is 1 then 100 and so comes after 1.22, while 1.3 comes
// before it, the reverse of reading them as decimals. The videos are cleared on a first run and on
// an update to 1.06, once even when both apply.
INSTANTIATE_TEST_SUITE_P(
    Versions, InstallationCheckTest,
    ::testing::Values(VersionCase{"FirstRunOfALaterVersion", nullptr, "1.30", 1, true},
                      VersionCase{"From124To125", "1.24", "1.25", 0, true},
                      VersionCase{"FreshInstallOf106", nullptr, "1.06", 1, false},
                      VersionCase{"UpdateTo106", "1.05", "1.06", 1, false},
                      VersionCase{"SameVersionAgain", "1.25", "1.25", 0, false},
                      VersionCase{"PartByPart1100IsAfter122", "1.30", "1.100", 0, true},
                      VersionCase{"PartByPart13IsBefore122", "1.2", "1.3", 0, false},
                      VersionCase{"Before122", "1.20", "1.21", 0, false},
                      VersionCase{"NotANumber", "1.30", "dev-build", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Empty parts, letters and signs are refused, and so is a number too large for long long, such as
// the twenty nines. One bad part refuses the whole text.
TEST(VersionPartsTest, ReadsWholePartsAndRefusesTheRest) {
    EXPECT_EQ(InstallationCheck::VersionParts("1.100"), (std::vector<long long>{1, 100}));
    for (const char* bad : {"", "1.", ".1", "1.x", "abc", "1.-2", "99999999999999999999"})
        EXPECT_FALSE(InstallationCheck::VersionParts(bad)) << bad;
    // Equal versions count as at least. An extra part makes a version later, so 1.22.1 passes, but
    // 1.21.9 fails because 21 against 22 decides before the 9 is looked at.
    EXPECT_TRUE(InstallationCheck::VersionAtLeast("1.22", "1.22"));
    EXPECT_TRUE(InstallationCheck::VersionAtLeast("1.22.1", "1.22"));
    EXPECT_FALSE(InstallationCheck::VersionAtLeast("1.21.9", "1.22"));
}

}  // namespace
