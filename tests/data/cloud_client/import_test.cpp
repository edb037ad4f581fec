// The import of a game-settings answer into App: one section per frame in a fixed order, the
// failure of one section leaving the earlier ones and skipping the later ones, and the login
// counted after a successful import.
#include "cloud_client_test_env.h"
#include "core/menu_system/menu_system.h"

#include <fstream>
#include <sstream>

namespace {

using namespace cloud_client_test;

// Returns the raw text, since MenuObj holds JSON as text. A file that cannot be opened gives an
// empty string here and no exception.
std::string FixtureMenuText() {
    std::ifstream in(std::filesystem::path(ZARVO_FIXTURES_DIR) / "menu_system_small.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A complete answer in which every section can be imported. Tests take a fresh one and spoil a
// single section, so a failure can only come from that section.
GameSettingsResponse Answer() {
    GameSettingsResponse r;
    // 9 differs from the 6 that the server's own settings carry, which makes the import visible.
    // The switch lets a failed section write its error record.
    r.CSIObj = R"({"MaxLoginErrorCount": 9, "SaveImportAuthenticationDataError": true})";
    r.UserDataObj = R"({"TotalLogins": 4})";
    r.MenuObj = FixtureMenuText();
    r.LevelStatesObj =
        R"({"PARK-1": {"Code": "PARK-1", "Points": 7}, "PARK": {"Code": "PARK", "StateType": "Scene"}})";
    r.UserSettingsObj = R"({"HintsLefts": 3})";
    r.LoginResponseObj = R"({"LoginAction": 1})";
    // Two entries are needed: a list with only one leaves the menu's own list in place, as a case
    // below shows.
    r.FileLocationsResponseObj =
        R"({"RootDir": "https://files.example/", "RootDirExt": "/X", "FileLocList": [)"
        R"({"Code": "PARK", "Directory": "D1"}, {"Code": "HARB", "Directory": "D2"}]})";
    return r;
}

class ImportTest : public CloudClientTest {
  protected:
    void SetUp() override {
        CloudClientTest::SetUp();
        // The import needs a signed-in player. The recorder is cleared afterwards so that the
        // start-data fetch and the device record do not count as calls of the import.
        SignInDevice();
        recorder.Clear();
    }
    // Starts the import of `answer` (none: no answer was fetched).
    void Start(std::optional<GameSettingsResponse> answer) {
        // Stores a copy, so the caller can go on comparing with its own answer. An empty optional
        // leaves no answer at all.
        GoogleCloudFunctions::LoadedGSR =
            answer ? std::make_shared<GameSettingsResponse>(*answer) : nullptr;
        // Must precede the call, since the first section is already imported inside it.
        finished = false;
        db->ImportAuthenticationData(
            [this](bool ok, const std::vector<std::string>& messages) {
                finished = true;
                // On success no message comes along; on failure there are two, the section's name
                // and the reason.
                success = ok;
                // A failure names its section and why, for the sign-in to say.
                EXPECT_EQ(messages.size(), ok ? 0u : 2u);
                failure = messages;
            },
            true);
    }
    std::vector<RecordedCall> LoginCounts() const {
        return recorder.CallsTo("IncrementDocumentValues");
    }

    bool finished = false;
    std::vector<std::string> failure;
    bool success = false;
};

// The schedule is: settings in the call itself, then user data, menu, level states, user settings
// and file locations in frames 1 to 5, and the end in frame 6. Each step checks that its section
// has arrived and, mostly, that the next one has not.
TEST_F(ImportTest, OneSectionPerFrameThenTheLoginIsCounted) {
    // Removed so that its return can be pinned to the second frame.
    App::MS.reset();
    // Keeps the current object to show that the call itself does not yet replace the user data.
    const auto userDataBefore = App::CurrUserData;
    Start(Answer());
    EXPECT_EQ(App::CSI->MaxLoginErrorCount, 9) << "the settings in the frame of the call";
    EXPECT_EQ(App::CurrUserData, userDataBefore);

    h.RunFrames(1);
    ASSERT_TRUE(App::CurrUserData);
    EXPECT_EQ(App::CurrUserData->TotalLogins, 4);
    EXPECT_FALSE(App::MS);

    h.RunFrames(1);
    ASSERT_TRUE(App::MS);
    EXPECT_TRUE(App::MS->RetMenuList("PARK")) << "the menu system is prepared (Init)";
    EXPECT_EQ(App::UserLevelScores->LevelStatesList.size(), 0u);

    h.RunFrames(1);
    ASSERT_EQ(App::UserLevelScores->LevelStatesList.size(), 2u);
    EXPECT_EQ(App::UserLevelScores->Item("PARK-1")->Points, 7);
    EXPECT_NE(App::US->HintsLefts, 3);

    h.RunFrames(1);
    EXPECT_EQ(App::US->HintsLefts, 3);
    // One frame before the file locations arrive, the root directory is still the one from the
    // menu fixture.
    EXPECT_EQ(App::MS->OverrideDirLocations->RootDir, "https://content.example.test/zarvo/");

    h.RunFrames(1);
    const auto& locations = *App::MS->OverrideDirLocations;
    EXPECT_EQ(locations.RootDir, "https://files.example/");
    EXPECT_EQ(locations.RootDirExt, "/X");
    ASSERT_EQ(locations.FileLocList.size(), 2u) << "a list of two replaces the menu's own";
    // The parts are joined as they are: the root's closing slash and the extension's opening one
    // both remain, giving "//X", followed by the directory D2 and the code HARB.
    EXPECT_EQ(App::MS->ReturnWebScenePath("HARB"), "https://files.example//X/D2/HARB/");
    // All sections are in, but the end has a frame to itself, and until then nothing is sent to
    // the cloud.
    EXPECT_FALSE(finished);
    EXPECT_TRUE(recorder.Calls().empty());

    h.RunFrames(1);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(success);
    EXPECT_TRUE(GoogleCloudFunctions::GSDataLoaded);
    // The imported 4 is raised by one locally, while the server is sent an increment of 1 and not
    // the total of 5.
    EXPECT_EQ(App::CurrUserData->TotalLogins, 5);
    ASSERT_TRUE(CallsDone());
    auto counts = LoginCounts();
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].payload,
              json({{"COLLNAME", "UserData"}, {"DATA", R"({"TotalLogins":1})"}}));
    auto details = recorder.CallsTo("SaveJSONDoc");
    ASSERT_EQ(details.size(), 1u) << "the account details, and no error record";
    EXPECT_EQ(details[0].payload["COLLNAME"], "GoogleAuthDetails");
    EXPECT_EQ(details[0].payload["MERGE"], false) << "the account record replaces its document";
    EXPECT_EQ(json::parse(details[0].payload["DATA"].get<std::string>())["UserId"], db->UserId());
}

// Each case spoils or varies one section of a good answer and names the section expected to fail.
// There is no rollback: what came before the failure stays in App, and the import ends without
// counting a login.
TEST_F(ImportTest, AFailingSectionKeepsTheEarlierOnesAndSkipsTheRest) {
    struct Case {
        const char* name;
        std::function<void(GameSettingsResponse&)> change;
        // The same name is expected in the log line, in the record's EventType and in the first
        // message of the callback.
        const char* failing;  // "" when the import succeeds
        std::function<void()> check;
    };
    const Case cases[] = {
        {"MissingSettings", [](auto& r) { r.CSIObj = GameSettingsResponse::kMissing; }, "CSI",
         [] {
             EXPECT_FALSE(App::MS) << "no menu system after a failed import";
             EXPECT_EQ(App::CurrUserData->TotalLogins, 0) << "later sections are skipped";
         }},
        {"UserDataNullIsAFreshOne", [](auto& r) { r.UserDataObj = "null"; }, "",
         [] { EXPECT_EQ(App::CurrUserData->TotalLogins, 1); }},
        {"UnreadableMenu", [](auto& r) { r.MenuObj = "{\"MenuList\": 5"; }, "Menu",
         [] {
             EXPECT_FALSE(App::MS);
             EXPECT_EQ(App::CSI->MaxLoginErrorCount, 9) << "earlier sections stay";
             // Still the imported 4, not 5, because a failed import does not count the login.
             EXPECT_EQ(App::CurrUserData->TotalLogins, 4);
             EXPECT_FALSE(App::UserLevelScores) << "level states are skipped";
         }},
        {"EmptyLevelStates", [](auto& r) { r.LevelStatesObj = "{}"; }, "",
         [] {
             // An empty object is a valid answer: the scores object is created and its list has no
             // entries.
             ASSERT_TRUE(App::UserLevelScores);
             EXPECT_TRUE(App::UserLevelScores->LevelStatesList.empty());
         }},
        {"LevelStatesOfTheWrongShape", [](auto& r) { r.LevelStatesObj = "[1, 2]"; }, "LevelStates",
         [] { EXPECT_TRUE(App::MS) << "the menu was taken before"; }},
        {"UnreadableUserSettings", [](auto& r) { r.UserSettingsObj = R"({"HintsLefts": "x"})"; },
         "UserSettings", [] {}},
        {"OneFileLocationKeepsTheMenusList",
         [](auto& r) {
             // The root directory is replaced even so; only the list is held back. The entry X is
             // dropped and the menu's PARK remains.
             r.FileLocationsResponseObj =
                 R"({"RootDir": "r/", "RootDirExt": "", "FileLocList": [{"Code": "X", "Directory": "Y"}]})";
         },
         "",
         [] {
             const auto& locations = *App::MS->OverrideDirLocations;
             EXPECT_EQ(locations.RootDir, "r/");
             ASSERT_EQ(locations.FileLocList.size(), 1u);
             EXPECT_EQ(locations.FileLocList[0].Code, "PARK");
         }},
        {"UnreadableFileLocations", [](auto& r) { r.FileLocationsResponseObj = "{"; },
         "FileLocations", [] { EXPECT_TRUE(App::MS); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // App's state is global and would carry over from the previous case. Emptying it lets a
        // check tell an imported section from a skipped one.
        App::MS.reset();
        App::UserLevelScores.reset();
        App::CurrUserData = std::make_shared<UserData>();
        App::CSI = std::make_shared<CurrentSettings>();
        // Set by hand for the case in which the settings section itself fails: the switch in the
        // answer is then never imported, yet a record is expected.
        App::CSI->SaveImportAuthenticationDataError = true;
        recorder.Clear();
        GameSettingsResponse answer = Answer();
        c.change(answer);
        LogCapture log;
        Start(answer);
        h.RunFrames(6);
        ASSERT_TRUE(finished);
        ASSERT_TRUE(CallsDone());
        // An empty name marks a case that should succeed; it turns around the checks below.
        const bool fails = *c.failing != '\0';
        EXPECT_EQ(success, !fails);
        EXPECT_EQ(GoogleCloudFunctions::GSDataLoaded, !fails);
        EXPECT_EQ(LoginCounts().size(), fails ? 0u : 1u) << "only a good import counts a login";
        // The kept message is empty again once the import has ended, after success and failure
        // alike.
        EXPECT_TRUE(GoogleCloudFunctions::LogImportAuthenticationErrorMsg[0].empty());
        auto errors = ErrorLogs();
        if (fails) {
            EXPECT_TRUE(log.Contains(std::string("IEnumImportAuthentication-") + c.failing,
                                     engine::LogLevel::Error));
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0]["EventName"], "ImportAuthenticationDataError");
            EXPECT_EQ(errors[0]["EventType"], c.failing);
            // The description joins the reason and the start of the section's text with this
            // separator.
            EXPECT_NE(errors[0]["EventDesc"].get<std::string>().find(" -- "), std::string::npos);
            ASSERT_EQ(failure.size(), 2u);
            EXPECT_EQ(failure[0], c.failing) << "the failing section handed to the sign-in";
            EXPECT_FALSE(failure[1].empty()) << "and why";
        } else {
            EXPECT_TRUE(errors.empty());
        }
        c.check();
    }
}

TEST_F(ImportTest, TheRecordOfAFailureCarriesTheSectionsFirstHundredCharacters) {
    GameSettingsResponse answer = Answer();
    // 301 characters in all, of which the record may keep 100: the brace and 99 of the x.
    answer.MenuObj = "{" + std::string(300, 'x');
    App::CSI->SaveImportAuthenticationDataError = true;
    Start(answer);
    EXPECT_EQ(GoogleCloudFunctions::LogImportAuthenticationErrorMsg[0], "");
    // Frame 1 imports the user data and frame 2 fails at the menu.
    h.RunFrames(2);
    // Read between the failure and the end of the import, because by the end its first entry is
    // cleared.
    const auto record = GoogleCloudFunctions::LogImportAuthenticationErrorMsg;
    EXPECT_EQ(record[0], "Menu");
    EXPECT_FALSE(record[1].empty());
    EXPECT_EQ(record[2], answer.MenuObj.substr(0, 100));
    h.RunFrames(4);
    ASSERT_TRUE(finished);
    ASSERT_TRUE(CallsDone());
    auto errors = ErrorLogs();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["EventDesc"], record[1] + " -- " + record[2]);
}

// The settings are imported first, so the switch from this same answer already governs the failure
// of the next section. User data given as an array cannot be read, and the callback still reports
// the failure.
TEST_F(ImportTest, WithTheSwitchOffAFailureWritesNoRecord) {
    GameSettingsResponse answer = Answer();
    answer.CSIObj = R"({"SaveImportAuthenticationDataError": false})";
    answer.UserDataObj = "[]";
    Start(answer);
    h.RunFrames(6);
    ASSERT_TRUE(finished);
    ASSERT_TRUE(CallsDone());
    EXPECT_FALSE(success);
    EXPECT_TRUE(ErrorLogs().empty());
}

// With no stored answer the import must still end and call back with a failure, so that the
// sign-in is not left waiting.
TEST_F(ImportTest, WithoutAFetchedAnswerTheImportFailsAtTheFirstSection) {
    Start(std::nullopt);
    h.RunFrames(6);
    ASSERT_TRUE(finished);
    EXPECT_FALSE(success);
    EXPECT_FALSE(App::MS);
}

}  // namespace
