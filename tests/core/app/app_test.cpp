/*
 * Exercises App's static functions together with the stores behind them: the first-run mark, the
 * list of login addresses, level states, platform and edition switches, web links, saved logins
 * and the logging of settings. Most tests set fields of App::CSI or write to engine::Prefs, call
 * App, and read the outcome back from Prefs, Credentials, the opened addresses or a captured log.
 * App's state is static, so the fixture resets it before and after each test.
 */
#include "core/app/app.h"

#include "core/app/kw_games.h"
#include "engine/core/application.h"
#include "engine/core/credentials.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/json/json.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"

#include <gtest/gtest.h>

namespace {

class AppTest : public ::testing::Test {
  protected:
    // The harness member is built before SetUp and destroyed after TearDown, so both resets run
    // while it exists. Without them a setting such as DisableAds would carry over into the next
    // test.
    void SetUp() override { App::ResetClassState(); }
    void TearDown() override { App::ResetClassState(); }
    engine::testing::Harness h;
};

TEST_F(AppTest, FirstRunOnlyOnTheFirstStartUntilSettingsAreCleared) {
    const auto file = engine::Paths::DataDir() / "prefs.sqlite";
    App::SetFirstRun();
    EXPECT_TRUE(App::FirstRun());
    // Only the prefs store goes through the restart; App's static state is not reset here. The
    // mark therefore has to come back from the file.
    engine::Prefs::Close();  // a restart
    ASSERT_TRUE(engine::Prefs::Open(file));
    App::SetFirstRun();
    EXPECT_FALSE(App::FirstRun());
    App::SetFirstRun();
    EXPECT_FALSE(App::FirstRun());
    // The mark is a stored pref like the others, so clearing them makes the next start count as a
    // first one again.
    engine::Prefs::DeleteAll();
    App::SetFirstRun();
    EXPECT_TRUE(App::FirstRun());
}

TEST_F(AppTest, UserListStartsWithTheNewAddressEntryAndHasNoRepeats) {
    struct Step {
        std::string add;
        std::string stored;  // "UserList" afterwards; "<none>" when never written
    };
    const std::string first = "Enter New Email Address";
    // The steps build on one another, as they share one stored list. The first two entries belong
    // to device logins and do not even create the key. The last address is one letter short of
    // ann's and still counts as new.
    const Step steps[] = {
        {"DEVICE", "<none>"},
        {"someone@" + App::DeviceAccountEmailDomain, "<none>"},
        {"ann@example.com", first + ",ann@example.com"},
        {"ann@example.com", first + ",ann@example.com"},
        {"bob@example.com", first + ",ann@example.com,bob@example.com"},
        {"an@example.com", first + ",ann@example.com,bob@example.com,an@example.com"},
    };
    for (const auto& s : steps) {
        App::SetAddtoUserList(s.add);
        // HasKey tells a key that was never written from one that holds an empty string.
        EXPECT_EQ(
            engine::Prefs::HasKey("UserList") ? engine::Prefs::GetString("UserList") : "<none>",
            s.stored)
            << s.add;
    }
    // A list stored without the entry gets it in front.
    engine::Prefs::SetString("UserList", "carl@example.com");
    App::SetAddtoUserList("dora@example.com");
    EXPECT_EQ(engine::Prefs::GetString("UserList"), first + ",carl@example.com,dora@example.com");
    App::ClearLoginUserList();
    // The default "x" would come back if the key were gone, so the empty result shows that
    // clearing keeps the key with an empty value.
    EXPECT_EQ(engine::Prefs::GetString("UserList", "x"), "");
}

TEST_F(AppTest, FoundTrackersOfAState) {
    EXPECT_FALSE(App::GetUserFoundTrackers("ABC"));  // no states at all
    App::UserLevelScores = std::make_shared<LevelStates>();
    auto& list = App::UserLevelScores->LevelStatesList;
    auto state = [](const char* code, const char* type, const char* found) {
        LevelState s(code, type);
        s.FoundTrackers = found;
        return s;
    };
    // Found trackers are stored as one comma separated string. "1,12,3" splits into three items,
    // and "4,,5" below keeps its empty middle item.
    list["ABC"] = state("ABC", "Scene", "1,12,3");
    list["ABC-1"] = state("ABC-1", "Level", "");
    list["ABC-2"] = state("ABC-2", "Level", "4,,5");
    EXPECT_FALSE(App::GetUserFoundTrackers("XYZ"));
    EXPECT_FALSE(App::GetUserFoundTrackers("ABC-1"));  // "" gives none, not an empty array
    EXPECT_EQ(App::GetUserFoundTrackers("ABC"), (std::vector<std::string>{"1", "12", "3"}));
    // The second argument names no entry of the list, yet the lookup succeeds: the first argument
    // alone finds the state.
    EXPECT_EQ(App::GetUserLevelFoundTrackers("ABC-2", "ignored"),
              (std::vector<std::string>{"4", "", "5"}));
    EXPECT_EQ(App::GetUserSceneFoundTrackers("ABC", "ignored"), App::GetUserFoundTrackers("ABC"));
}

TEST_F(AppTest, AdsFollowThePlatformAndTheSwitch) {
    const std::pair<const char*, bool> cases[] = {
        {"desktop", false}, {"phone", true}, {"tablet", true}, {"iphone", true}};
    for (const auto& [profile, shown] : cases) {
        ASSERT_TRUE(engine::Device::ApplyProfile(profile));
        App::CSI->DisableAds = false;
        EXPECT_EQ(App::SystemShowAds(), shown) << profile;
        // The switch wins over the platform: with it on, the phone profiles show no ads either.
        App::CSI->DisableAds = true;
        EXPECT_FALSE(App::SystemShowAds()) << profile;
    }
}

TEST_F(AppTest, EditionDecidesTheGamesOffered) {
    // Each row holds an edition and whether Zarvo and Moszel are offered with it. VARuredi offers
    // both, Unknown neither.
    const std::tuple<KWGames, bool, bool> cases[] = {{KWGames::Unknown, false, false},
                                                     {KWGames::Zarvo, true, false},
                                                     {KWGames::Moszel, false, true},
                                                     {KWGames::VARuredi, true, true}};
    for (const auto& [edition, zarvo, moszel] : cases) {
        KWSetup::CurrentKWGame = edition;
        EXPECT_EQ(App::ShowZarvo(), zarvo);
        EXPECT_EQ(App::ShowMoszel(), moszel);
    }
    // The loop ends with VARuredi selected, and this static would otherwise still hold it when
    // later tests run.
    KWSetup::CurrentKWGame = KWGames::Zarvo;
}

TEST_F(AppTest, HighestQualityNeedsABigEnoughScreen) {
    engine::Screen::Set(1920, 1080, 96);
    EXPECT_TRUE(App::SystemShowHDzzz());
    engine::Screen::Set(1280, 720, 96);
    EXPECT_FALSE(App::SystemShowHDzzz());
    // With just one entry left, even a 4000 by 3000 screen is turned down: a missing limit counts
    // as not met.
    App::CSI->ScrMinResMQ = {420};  // a short array from the settings is not read past its end
    engine::Screen::Set(4000, 3000, 96);
    EXPECT_FALSE(App::SystemShowHDzzz());
}

TEST_F(AppTest, WebAddressesComeFromTheSettings) {
    App::CSI->ZarvoWebUrl = "https://zarvo.test/";
    App::OpenZarvoWebsite();
    App::OpenDataPrivacyWebsite();  // no analytics service: nothing happens
    // This stub answers inside the call, so the address has been opened by the time
    // OpenDataPrivacyWebsite returns and no frames need to run.
    App::signInServices().RequestDataPrivacyUrl = [](auto onUrl) {
        onUrl("https://privacy.test/");
    };
    App::OpenDataPrivacyWebsite();
    // The handler is held by App's services, not by this test, so it is taken out again here.
    App::signInServices().RequestDataPrivacyUrl = nullptr;
    // Three calls but two addresses: the one made without a handler left no entry.
    EXPECT_EQ(engine::Application::openedUrls(),
              (std::vector<std::string>{"https://zarvo.test/", "https://privacy.test/"}));
}

TEST_F(AppTest, LoginKeepsItsPasswordOutOfTheStoredSettings) {
    UserLogin login;
    login.UserName = "ann@example.com";
    login.Password = "s3cret\"pw";
    login.LoginType = LoginTypeEnum::Game;
    // False writes the record under the user's own name, true the one for the last login, whose
    // key starts with LAST. Both are needed below.
    login.SaveToPrefs(false);
    login.SaveToPrefs(true);
    const std::string stored = engine::Prefs::GetString("ann@example.com-LoginDetails");
    // Searching for the part before the quote finds the password however the quote might be
    // escaped.
    EXPECT_EQ(stored.find("s3cret"), std::string::npos);
    EXPECT_NE(stored.find("ann@example.com"), std::string::npos);

    UserLogin last;
    // This object has no user name yet, so the last login has to be found without one.
    last.LoadFromPrefs(true);
    EXPECT_EQ(last.UserName, "ann@example.com");
    EXPECT_EQ(last.Password, "s3cret\"pw");
    EXPECT_EQ(last.LoginType, LoginTypeEnum::Game);

    UserLogin none;
    none.UserName = "nobody@example.com";
    none.DisplayName = "kept";
    none.LoadFromPrefs(false);  // nothing stored: fields stay
    EXPECT_EQ(none.DisplayName, "kept");

    // Not offering the password in the panel does not forget it: the sign-in uses it.
    login.StorePassword = false;
    login.SaveToPrefs(true);
    UserLogin again;
    again.LoadFromPrefs(true);
    EXPECT_EQ(again.Password, "s3cret\"pw");
    EXPECT_FALSE(again.StorePassword);
    // The password lives in engine::Credentials under the same key as the login record, apart from
    // the prefs text.
    EXPECT_TRUE(engine::Credentials::Get("LAST-LoginDetails").has_value());

    // An empty password removes the stored one.
    login.Password.clear();
    login.SaveToPrefs(true);
    EXPECT_FALSE(engine::Credentials::Get("LAST-LoginDetails").has_value());
}

TEST_F(AppTest, SaveStringSettingLogsNoSecret) {
    // The value to hide is known from the settings: a saved text equal to this code must not reach
    // the log, whatever its key.
    App::CSI->ShowDevDiscountCode = "OPEN-SESAME-42";
    engine::testing::LogCapture log;
    App::SaveStringSetting("Plain", "visible");
    App::SaveStringSetting("Code", "OPEN-SESAME-42");
    App::SaveStringSetting("ann@example.com-LoginDetails", R"({"UserName":"ann"})");
    log.Stop();
    const std::string all = log.Text();
    EXPECT_NE(all.find("SaveStringSetting- Plain- visible"), std::string::npos);
    EXPECT_EQ(all.find("OPEN-SESAME-42"), std::string::npos);
    EXPECT_EQ(all.find("\"UserName\""), std::string::npos);
    // Only the log leaves the code out; the stored value is complete.
    EXPECT_EQ(engine::Prefs::GetString("Code"), "OPEN-SESAME-42");
}

}  // namespace
