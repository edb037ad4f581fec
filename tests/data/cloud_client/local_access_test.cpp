// The local database: its device sign-in over the web store (the menu and settings files),
// the player's level states and choices in stored settings, and what it answers.
#include "data/cloud_client/local_access.h"
#include "cloud_client_test_env.h"
#include "core/db/db_collections.h"
#include "data/content/file_load_manager.h"
#include "engine/json/json.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/prefs/prefs.h"
#include "tests/support/recording_db_access.h"

#include <cstdlib>
#include <fstream>

namespace {

using namespace cloud_client_test;
namespace fs = std::filesystem;

constexpr const char* kSettings =
    R"({"WebGLFiles": "https://cdn.example/files/", "MaxLoginErrorCount": 5})";

class LocalAccessTest : public GameStateTest {
  protected:
    LocalAccessTest() {
        WriteStore("Menu Exp Live.json", ReadFixtureMenu());
        WriteStore("CSI.json", kSettings);
        store = std::make_unique<engine::testing::LocalWebStore>(root);
        LocalAccess::WebStoreRoot = store->Url("");
    }
    ~LocalAccessTest() override {
        LocalAccess::ResetClassState();
        LocalAccess::WebStoreRoot = savedRoot;
    }
    void Create() {
        db = std::get<1>(h.CreateAndWake<FileLoadManager, LocalAccess>("Local database")).get();
    }
    // Runs the device sign-in to its end.
    bool SignIn() {
        db->DeviceAuthentication("DEVICE");
        EXPECT_TRUE(db->GetTestingAuthentication());
        return h.RunUntilWorkDone([&] { return !db->GetTestingAuthentication(); });
    }
    // A file of the store's folder for this game and the platform the device reports.
    void WriteStore(const std::string& name, const std::string& text,
                    const std::string& platform = engine::Device::platformName()) {
        const fs::path path = root / "Zarvo" / platform / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadFixtureMenu() {
        std::ifstream in(fs::path(ZARVO_FIXTURES_DIR) / "menu_system_small.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static LevelState State(const std::string& code, int points) {
        LevelState s(code, "Level");
        s.Points = points;
        return s;
    }

    const fs::path root = h.dataDir() / "store";
    const std::string savedRoot = LocalAccess::WebStoreRoot;
    std::unique_ptr<engine::testing::LocalWebStore> store;
    LocalAccess* db = nullptr;
};

TEST_F(LocalAccessTest, TheDeviceSignInReadsTheMenuAndTheSettingsFromTheWebStore) {
    Create();
    EXPECT_EQ(App::dbAccess(), db) << "no other database is registered";
    EXPECT_EQ(db->CurrentDBType, DBAccessType::Web);
    EXPECT_FALSE(db->DeviceConnected());
    ASSERT_TRUE(SignIn());

    const std::string folder = "Zarvo/" + engine::Device::platformName() + "/";
    EXPECT_EQ(store->RequestCount(folder + "Menu Exp Live.json"), 1);
    EXPECT_EQ(store->RequestCount(folder + "CSI.json"), 1);
    ASSERT_TRUE(App::MS);
    EXPECT_TRUE(App::MS->RetMenuList("PARK")) << "the menu system is prepared";
    EXPECT_EQ(App::CSI->MaxLoginErrorCount, 5);
    EXPECT_EQ(App::MS->OverrideDirLocations->RootDir, "https://cdn.example/files/");
    EXPECT_EQ(App::MS->OverrideDirLocations->RootDirExt, "Live");
    EXPECT_TRUE(db->DeviceConnected());
    EXPECT_TRUE(db->IsConnected);
    EXPECT_FALSE(db->LoginFailed);
    EXPECT_EQ(db->ImportAuthenticationLoginResponse(), nullptr) << "the sign-in goes on to import";
    EXPECT_TRUE(App::US->AllowSetupAccess);
    EXPECT_TRUE(App::CurrUserData);
    EXPECT_TRUE(App::CurrentUserLogin);

    bool finished = false;
    db->ImportAuthenticationData([&](bool ok, const std::vector<std::string>&) { finished = ok; },
                                 true);
    EXPECT_TRUE(finished) << "the data was loaded during the sign-in";
}

TEST_F(LocalAccessTest, ItAnswersAsASignedInDatabaseWithoutCloud) {
    Create();
    EXPECT_EQ(db->UserId(), "UA");
    EXPECT_TRUE(db->DBConnected());
    EXPECT_TRUE(db->IsDBAvailable());
    EXPECT_EQ(db->CommsCount(), 0);
    EXPECT_EQ(db->FailedLoginCount(), 0);
    EXPECT_TRUE(db->GetTestingAuthentication());
    db->SetTestingAuthentication(false);
    EXPECT_FALSE(db->GetTestingAuthentication());

    db->AuthUser("pat@zarvo.test", "Secret-Pw-1");
    EXPECT_TRUE(db->GetTestingAuthentication()) << "any sign-in is the device sign-in";
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return !db->GetTestingAuthentication(); }));
    EXPECT_TRUE(db->DeviceConnected());
}

TEST_F(LocalAccessTest, AFailedOrUnreadableFileStillEndsTheSignInAndClosesTheGame) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
    } cases[] = {
        {"StoreAnswers404", [this] { store->SetStatus(404); }},
        {"MenuIsNotJson", [this] { WriteStore("Menu Exp Live.json", "{not"); }},
        {"SettingsAreNotJson", [this] { WriteStore("CSI.json", "[1,"); }},
    };
    Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->ResetSwitches();
        WriteStore("Menu Exp Live.json", ReadFixtureMenu());
        WriteStore("CSI.json", kSettings);
        App::MS.reset();
        App::CSI = std::make_shared<CurrentSettings>();
        db->LoginFailed = true;
        c.spoil();
        ASSERT_TRUE(SignIn()) << "the wait ends";
        EXPECT_TRUE(db->DeviceConnected());
        EXPECT_TRUE(db->IsConnected);
        EXPECT_FALSE(App::MS) << "nothing is taken from a failed load";
        EXPECT_EQ(App::CSI->MaxLoginErrorCount, CurrentSettings().MaxLoginErrorCount);
        auto response = db->ImportAuthenticationLoginResponse();
        ASSERT_TRUE(response);
        EXPECT_EQ(response->LoginAction, 2);
        EXPECT_EQ(response->Message, "Not today my friend.");
    }
}

TEST_F(LocalAccessTest, ThePlatformNameChoosesTheStoreFolder) {
    LocalAccess::UsePlatformName("Android");
    EXPECT_EQ(engine::Device::platformName(), "Android");
    WriteStore("Menu Exp Live.json", ReadFixtureMenu(), "Android");
    WriteStore("CSI.json", R"({"MaxLoginErrorCount": 8})", "Android");
    Create();
    EXPECT_EQ(LocalAccess::WebFolder(), store->Url("Zarvo/Android/"));
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(store->RequestCount("Zarvo/Android/CSI.json"), 1);
    EXPECT_EQ(App::CSI->MaxLoginErrorCount, 8);
    EXPECT_FALSE(db->LoginFailed);
}

TEST_F(LocalAccessTest, TheProgramCanNameThePlatformThroughTheEnvironment) {
    ::setenv("ZARVO_PLATFORM_NAME", "IPhonePlayer", 1);
    Create();
    ::unsetenv("ZARVO_PLATFORM_NAME");
    EXPECT_EQ(engine::Device::platformName(), "IPhonePlayer");
    EXPECT_EQ(LocalAccess::WebFolder(), store->Url("Zarvo/IPhonePlayer/"));
    EXPECT_FALSE(LocalAccess::UsePlatformNameFromEnvironment()) << "unset: the name stays";
    EXPECT_EQ(engine::Device::platformName(), "IPhonePlayer");
}

TEST_F(LocalAccessTest, ABadStoredLevelStateIsSkippedAndTheRestKeptAndSavedAgain) {
    Create();
    const std::string& sep = db->splitter;
    const std::string a = engine::json::ToJson(State("PARK-1", 7));
    const std::string aAgain = engine::json::ToJson(State("PARK-1", 1));
    const std::string b = engine::json::ToJson(State("HARB-1", 3));
    engine::Prefs::SetString("UserLevels",
                             a + sep + "{\"Code\": 5" + sep + aAgain + sep + "{}" + sep + b + sep);
    ASSERT_TRUE(SignIn());
    ASSERT_TRUE(App::UserLevelScores);
    ASSERT_EQ(App::UserLevelScores->LevelStatesList.size(), 2u);
    EXPECT_EQ(App::UserLevelScores->Item("PARK-1")->Points, 7) << "the first of a code is kept";
    EXPECT_EQ(App::UserLevelScores->Item("HARB-1")->Points, 3);

    // The next commit writes the kept states back, not an empty set.
    App::UserLevelScores->Item("HARB-1")->Points = 4;
    db->ObjToGS(*App::UserLevelScores->Item("HARB-1"), DbCollections::LevelStates, "States.HARB-1",
                false, "", "", true, true, "");
    db->SaveCommit();
    const std::string stored = engine::Prefs::GetString("UserLevels");
    EXPECT_EQ(stored, App::UserLevelScores->ReturnJSON(sep, false));
    LevelStates back = db->RetLevelStatesFromJSON(stored);
    ASSERT_EQ(back.LevelStatesList.size(), 2u);
    EXPECT_EQ(back.Item("HARB-1")->Points, 4);
}

TEST_F(LocalAccessTest, StoredLevelStatesReadTheSameWithOrWithoutAFinalSeparator) {
    Create();
    const std::string& sep = db->splitter;
    const std::string two =
        engine::json::ToJson(State("A-1", 1)) + sep + engine::json::ToJson(State("B-1", 2));
    EXPECT_EQ(db->RetLevelStatesFromJSON(two).LevelStatesList.size(), 2u);
    EXPECT_EQ(db->RetLevelStatesFromJSON(two + sep).LevelStatesList.size(), 2u);
    EXPECT_TRUE(db->RetLevelStatesFromJSON("").LevelStatesList.empty());
    EXPECT_TRUE(db->RetLevelStatesFromJSON("null").LevelStatesList.empty());
}

TEST_F(LocalAccessTest, ACommitStoresOnlyWhatWasWrittenSinceTheLastOne) {
    Create();
    ASSERT_TRUE(SignIn());
    App::US->UC.PowerSave = true;
    App::US->SS.SoundsVolume = 80;
    db->ObjToGS(App::US->UC, DbCollections::UserSettings, "UC", false, "", "", true, true, "");
    db->SaveGS(DbCollections::UserSettings, "", "HintsLefts", 4);
    db->ObjToGS(App::US->UC, DbCollections::ErrorLog, "", true, "", "", true, true, "");
    EXPECT_EQ(db->ChangeList,
              (std::vector<std::string>{DbCollections::UserSettings, DbCollections::ErrorLog}));
    db->SaveCommit();
    EXPECT_TRUE(db->ChangeList.empty());
    const std::string choices = engine::json::ToJson(App::US->UC);
    EXPECT_EQ(engine::Prefs::GetString("UserSettingsChoices"), choices);
    EXPECT_EQ(engine::Prefs::GetString("UserSettingsChoicesSound"),
              engine::json::ToJson(App::US->SS));
    EXPECT_FALSE(engine::Prefs::HasKey("UserLevels")) << "level states were not written";

    App::US->UC.PowerSave = false;
    db->SaveCommit();
    EXPECT_EQ(engine::Prefs::GetString("UserSettingsChoices"), choices)
        << "a commit with nothing written only flushes";
}

TEST_F(LocalAccessTest, StoredChoicesAreTakenAtSignIn) {
    UserChoices uc;
    uc.StreamVideos = true;
    uc.GameDifficulty = 3;
    UserSettingsSoundSettings ss;
    ss.MusicVolume = 40;
    engine::Prefs::SetString("UserSettingsChoices", engine::json::ToJson(uc));
    engine::Prefs::SetString("UserSettingsChoicesSound", engine::json::ToJson(ss));
    Create();
    ASSERT_TRUE(SignIn());
    EXPECT_TRUE(App::US->UC.StreamVideos);
    EXPECT_EQ(App::US->UC.GameDifficulty, 3);
    EXPECT_EQ(App::US->SS.MusicVolume, 40);
}

TEST_F(LocalAccessTest, ItLeavesAnotherRegisteredDatabaseInPlace) {
    RecordingDbAccess other;
    other.Register();
    Create();
    EXPECT_EQ(App::dbAccess(), &other);
    EXPECT_EQ(LocalAccess::instance.get(), db);
}

}  // namespace
