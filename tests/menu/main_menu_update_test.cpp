// The older main-menu controller's road: its own connection wait, sign-in, import and grid,
// on a database whose answers the test sets.
#include "menu/main_menu_update.h"
#include "core/app/main_menu.h"
#include "core/dialogs/dialog.h"
#include "core/dialogs/dialog_display.h"
#include "core/player/user_login.h"
#include "core/records/login_response.h"
#include "core/zrf/zrf_paths.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/builders.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "menu/menu_manager.h"
#include "menu_scene_env.h"
#include "tests/support/recording_db_access.h"

#include <fstream>
#include <ostream>

namespace {

using namespace menu_test;

// Runs the older controller on a recording database. Sign-in calls are answered inside the call
// itself, while the import is held back until a test calls Import, so a test decides when and how
// it ends. RunUntilState and Import note the controller's state as they wait, which lets a test
// check the road it took.
class OlderMenuTest : public MenuSceneTest {
  protected:
    OlderMenuTest() {
        h.Register(kOlderMainMenuSceneName, BuildOlderMainMenuScene);
        db.Register();
        db.answers.DBAvailable = true;
        // A sign-in ends at once, connected; the import waits for the test.
        db.OnCall = [this](const DbCall& c) {
            if (c.Op == "DeviceAuthentication" || c.Op == "AuthUser" || c.Op == "AuthGoogleUser" ||
                c.Op == "AuthAddUser") {
                attempts.push_back(c);
                // The outcomes are used up from the front, and an empty list means success. With
                // {false, true} the first attempt fails, the second succeeds, and so does every
                // one after it.
                const bool ok = signInSucceeds.empty() || signInSucceeds.front();
                if (!signInSucceeds.empty())
                    signInSucceeds.erase(signInSucceeds.begin());
                // The controller learns the result from the connection state and the error text,
                // so a failure sets both.
                db.answers.DBConnected = ok;
                if (!ok)
                    App::LastGSError += "\nWrong Password";
            }
            // The finish callback is kept and not called, which leaves the controller waiting in
            // its import state.
            if (c.Op == "ImportAuthenticationData")
                importFinish = c.FinishAction;
        };
        MenuServices::SetupLoginScreen = [this](LoginMenuType type, bool) {
            loginScreens.push_back(type);
        };
        // Levels and icons are set up here, so each test can load the scene straight away; a test
        // that needs other answers changes them before Load.
        UseLevels({"A", "B"});
        ServeIcon("A", {1, 0, 0, 1});
        ServeIcon("B", {0, 1, 0, 1});
    }

    // Loads the scene and runs until the controller waits on the import, or runs the menu.
    MainMenuUpdate* Load() {
        h.LoadScene(kOlderMainMenuSceneName);
        // The objects exist only once the scene is loaded. Nothing is run here beyond the load;
        // RunUntilState and Import do the waiting.
        older = engine::FindFirst<MainMenuUpdate>();
        sd = engine::FindFirst<MenuSceneDisplay>();
        return older;
    }
    bool RunUntilState(MMProgressStatus s, double seconds = 600) {
        return h.RunUntil(
            [&] {
                // Noted at each check, so one state usually appears many times in a row; InOrder
                // allows for that.
                seen.push_back(older->pInitialised);
                return older->pInitialised == s;
            },
            seconds);
    }
    // Waits for the controller to ask for the import, then ends it with the given result. Returns
    // false if no import is asked for within the limit.
    bool Import(bool ok = true) {
        if (!h.RunUntil(
                [&] {
                    if (older)
                        seen.push_back(older->pInitialised);
                    return static_cast<bool>(importFinish);
                },
                600))
            return false;
        // Emptied before the call, because a failed import leads to a new sign-in and a new
        // import. Clearing it afterwards could throw away the new callback.
        auto finish = std::exchange(importFinish, {});
        finish(ok, {});
        return true;
    }
    // The dialogs shown and not closed, their messages.
    std::vector<std::string> Dialogs() const {
        std::vector<std::string> out;
        // The template that dialogs are made from, hidden dialogs and those already answered do
        // not count.
        for (Dialog* d : engine::FindAll<Dialog>())
            if (!d->GetIsTemplate() && d->object()->activeInHierarchy() && !d->returned())
                out.push_back(d->contentText->text);
        return out;
    }
    // Taps the named button of the first open dialog that has it active. The result is true only
    // if the tap reached that very button, so a button covered by something else gives false, as
    // does one that is not found.
    static bool Press(const std::string& button) {
        for (Dialog* d : engine::FindAll<Dialog>()) {
            if (d->GetIsTemplate() || !d->object()->activeInHierarchy() || d->returned())
                continue;
            engine::Object* b = d->object()->FindChild("Buttons/" + button);
            if (b && b->activeInHierarchy())
                return engine::ui::EventSystem::Tap(
                           b->GetComponent<engine::ui::RectTransform>()->screenRect().center()) ==
                       b;
        }
        return false;
    }
    // A stored e-mail login: its password in the credential store only.
    static void StoreEmailLogin(const std::string& user, const std::string& password) {
        UserLogin login;
        login.UserName = user;
        login.Password = password;
        login.LoginType = LoginTypeEnum::Game;
        login.SaveToPrefs(true);
        // Without this the controller would take it for a first run, which signs in as a device
        // and not with the stored login.
        engine::Prefs::SetString("FirstRun", "NO");
    }

    RecordingDbAccess db;
    MainMenuUpdate* older = nullptr;
    // Sign-in calls in the order they were made, failed ones included.
    std::vector<DbCall> attempts;
    // Outcomes for the coming sign-ins; entries are removed as they are used.
    std::vector<bool> signInSucceeds;
    // Set while an import is waiting to be ended, empty otherwise.
    BoolStringArrDelegate importFinish;
    std::vector<LoginMenuType> loginScreens;
    std::vector<MMProgressStatus> seen;
};

// True if the road's states occur in seen in that order, with repeats and other states allowed
// between them. For seen Waiting, Waiting, GSAuthentication, RunningMenu and the road Waiting,
// RunningMenu, i goes 1, 1, 1, 2 and the result is true. An empty road is always found.
bool InOrder(const std::vector<MMProgressStatus>& seen, const std::vector<MMProgressStatus>& road) {
    std::size_t i = 0;
    for (MMProgressStatus s : seen)
        if (i < road.size() && s == road[i])
            ++i;
    return i == road.size();
}

TEST_F(OlderMenuTest, FirstRunSignsInAsADeviceAndBuildsTheGrid) {
    ASSERT_NE(Load(), nullptr);
    // Must come before the wait for RunningMenu: on this road the controller does not get past the
    // import until it is ended.
    ASSERT_TRUE(Import());
    ASSERT_TRUE(RunUntilState(MMProgressStatus::RunningMenu));
    EXPECT_TRUE(
        InOrder(seen, {MMProgressStatus::Waiting, MMProgressStatus::GSAuthentication,
                       MMProgressStatus::ImportingAuthenticationData,
                       MMProgressStatus::SetupScreenForDisplay, MMProgressStatus::RunningMenu}));
    ASSERT_EQ(attempts.size(), 1u);
    EXPECT_EQ(attempts[0].Op, "DeviceAuthentication");
    EXPECT_EQ(attempts[0].DisplayName, "DEVICE");
    EXPECT_TRUE(sd->SceneStarted);
    EXPECT_EQ(older->PLA, PostLoginAction::Normal);
    EXPECT_EQ(engine::FindFirst<MenuManager>()->CurrentMenuItem, eMenuList::Levels);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(App::MS->OverrideDirLocations->RootDir, store.Url(""));  // kept when named
    EXPECT_TRUE(sd->HeaderParticleSys->object()->activeSelf());
}

TEST_F(OlderMenuTest, EmailSignInUsesThePasswordOfTheCredentialStore) {
    StoreEmailLogin("ann@example.com", "Pw-from-the-store-1");
    ASSERT_NE(Load(), nullptr);
    ASSERT_TRUE(Import());
    ASSERT_TRUE(RunUntilState(MMProgressStatus::RunningMenu));
    ASSERT_EQ(attempts.size(), 1u);
    EXPECT_EQ(attempts[0].Op, "AuthUser");
    EXPECT_EQ(attempts[0].UserName, "ann@example.com");
    EXPECT_EQ(attempts[0].Password, "Pw-from-the-store-1");
    // Both stored copies of the login are searched, the one for the last user and the one under
    // the user's name; neither may hold the password.
    for (const std::string& key : {"LAST-LoginDetails", "ann@example.com-LoginDetails"})
        EXPECT_EQ(engine::Prefs::GetString(key).find("Pw-from-the-store-1"), std::string::npos);
}

TEST_F(OlderMenuTest, AFailedSignInRetriedSuccessfullyEndsOnTheEmailPanel) {
    StoreEmailLogin("ann@example.com", "Pw-1");
    // One failure, then a success: two attempts, one counted error, and a single call for the
    // login error panel.
    signInSucceeds = {false, true};
    ASSERT_NE(Load(), nullptr);
    ASSERT_TRUE(Import());
    ASSERT_TRUE(RunUntilState(MMProgressStatus::RunningMenu));
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_EQ(older->CurrrentLoginErrorCount, 1);
    // The error text outlives the successful retry.
    EXPECT_NE(App::LastGSError.find("GSAuthentication Failed"), std::string::npos);
    EXPECT_EQ(loginScreens, (std::vector<LoginMenuType>{LoginMenuType::LoginError}));
}

TEST_F(OlderMenuTest, TwoFailuresShowTheConnectionErrorWhoseRetryStartsAgain) {
    App::CSI->MaxLoginErrorCount = 2;
    // The two failures use up the limit of 2; the third entry is for the sign-in that the Retry
    // button starts.
    signInSucceeds = {false, false, true};
    ASSERT_NE(Load(), nullptr);
    // No Import here: the sign-in never succeeds, so no import is asked for, yet the controller
    // still reaches its last state.
    ASSERT_TRUE(RunUntilState(MMProgressStatus::RunningMenu));
    EXPECT_EQ(attempts.size(), 2u);
    // Gives the dialog time to appear before the open ones are listed.
    h.RunFor(0.5);
    const auto shown = Dialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
              "Alas could not connect to Web Server.\nPlease check your Internet connection.");
    EXPECT_FALSE(db.WritesTo("ErrorLog").empty());
    ASSERT_TRUE(Press("Retry"));
    // Reaching the import state shows that the retry signed in again and was accepted.
    ASSERT_TRUE(RunUntilState(MMProgressStatus::ImportingAuthenticationData));
    EXPECT_EQ(attempts.size(), 3u);
}

TEST_F(OlderMenuTest, OneImportFailureIsOneFailedSignIn) {
    App::CSI->MaxLoginErrorCount = 3;
    ASSERT_NE(Load(), nullptr);
    // The sign-in itself worked, but the failed import counts as one failed sign-in and sends the
    // controller back to sign in again, hence two attempts and an error count of 1.
    ASSERT_TRUE(Import(false));
    ASSERT_TRUE(Import(true));
    ASSERT_TRUE(RunUntilState(MMProgressStatus::RunningMenu));
    EXPECT_EQ(older->CurrrentLoginErrorCount, 1);
    EXPECT_EQ(attempts.size(), 2u);
}

// One answer of the server to a sign-in and what must follow from it. The flags for import and
// grid are separate because action 4 builds the grid without importing.
struct ActionCase {
    const char* name;
    int action;
    const char* message;
    PostLoginAction pla;
    bool imported, gridBuilt;
    const char* dialog;  // "" for none
};
void PrintTo(const ActionCase& c, std::ostream* os) {
    *os << c.name;
}

// Action 2 comes twice: the server's text is shown when there is one, and the text from the
// settings when it is empty.
const ActionCase kActions[] = {
    {"1: import, with the server's news", 1, "News of the day", PostLoginAction::Normal, true, true,
     "News of the day"},
    {"2: forced close with the server's text", 2, "Closed today", PostLoginAction::ForceClose,
     false, false, "Closed today"},
    {"2: forced close, the settings' text", 2, "", PostLoginAction::ForceClose, false, false,
     "Afraid this app must close."},
    {"3: forced upgrade", 3, "Please update", PostLoginAction::ForceCloseUpgrade, false, false,
     "Please update"},
    {"4: no import, straight to the grid", 4, "", PostLoginAction::Normal, false, true, ""},
};

class LoginActions : public OlderMenuTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(LoginActions, Road) {
    const ActionCase& c = GetParam();
    // Put in place before the scene loads, since the controller acts on it as soon as the sign-in
    // ends.
    db.answers.Response = std::make_shared<LoginResponse>();
    db.answers.Response->LoginAction = c.action;
    db.answers.Response->Message = c.message;
    ASSERT_NE(Load(), nullptr);
    // In the other cases no import is asked for, so calling Import would run to its time limit and
    // fail.
    if (c.imported)
        ASSERT_TRUE(Import());
    ASSERT_TRUE(RunUntilState(MMProgressStatus::RunningMenu));
    EXPECT_EQ(db.CallsTo("ImportAuthenticationData").size(), c.imported ? 1u : 0u);
    EXPECT_EQ(sd->SceneStarted, c.gridBuilt);
    h.RunFor(0.5);
    const auto shown = Dialogs();
    if (std::string(c.dialog).empty()) {
        EXPECT_TRUE(shown.empty());
    } else {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], c.dialog);
    }
    // The news dialog of action 1 does not end the program; only the forced closes are followed
    // through to quitting.
    if (c.pla != PostLoginAction::Normal) {
        ASSERT_TRUE(Press("Close"));
        // Quitting does not have to happen in the same moment as the press, so some time is run
        // first.
        h.RunFor(2);
        EXPECT_TRUE(engine::Application::isQuitting());
        // A plain forced close must open no address, and a forced upgrade must open at least one:
        // the list is empty exactly when the case is not an upgrade.
        EXPECT_EQ(engine::Application::openedUrls().empty(),
                  c.pla != PostLoginAction::ForceCloseUpgrade);
    }
}
INSTANTIATE_TEST_SUITE_P(Actions, LoginActions, ::testing::ValuesIn(kActions));

TEST_F(OlderMenuTest, TheMenuVersionCheck) {
    ASSERT_NE(Load(), nullptr);
    ASSERT_TRUE(Import());
    ASSERT_TRUE(RunUntilState(MMProgressStatus::RunningMenu));
    std::string log;
    const int sink = engine::Log::AddSink(
        [&](engine::LogLevel, std::string_view text) { log.append(text).append("\n"); });
    // 0 and 1 are accepted and 2 is refused. The refused one comes last, because its dialog stays
    // open and would be counted in any later round.
    for (int version : {0, 1, 2}) {
        App::MS->VersionNo = version;
        // Called directly on a menu that is already running, so the version check is repeated
        // without loading the scene again.
        older->Finished();
        h.RunFor(0.5);
        EXPECT_EQ(Dialogs().size(), version == 2 ? 1u : 0u) << version;
    }
    // The sink writes to a local string, so it is removed before the test ends.
    engine::Log::RemoveSink(sink);
    EXPECT_NE(log.find("Version Number incorrect. Expecting 1. Got 2"), std::string::npos) << log;
    EXPECT_EQ(Dialogs(), (std::vector<std::string>{App::CSI->ForceDownloadNewVersion}));
}

TEST_F(OlderMenuTest, SigningInAgainWithoutADatabaseShowsTheConnectionError) {
    ASSERT_NE(Load(), nullptr);
    ASSERT_TRUE(Import());
    ASSERT_TRUE(RunUntilState(MMProgressStatus::RunningMenu));
    // Taken away only after a complete start-up, so the error comes from signing in again and not
    // from the first sign-in.
    db.answers.DBAvailable = false;
    older->ReLogin(nullptr, LoginMenuType::Login, true);
    h.RunFor(1);
    // Losing the connection must leave the player with a dialog, not close the program.
    EXPECT_FALSE(engine::Application::isQuitting());
    EXPECT_EQ(Dialogs(), (std::vector<std::string>{"Alas could not connect to Web Server.\nPlease "
                                                   "check your Internet connection."}));
    EXPECT_FALSE(db.CallsTo("Reset").empty());
}

TEST_F(OlderMenuTest, ReturningFromAGameSkipsTheSignIn) {
    MainMenu::GoneToPlayGame = true;
    ASSERT_NE(Load(), nullptr);
    ASSERT_TRUE(RunUntilState(MMProgressStatus::RunningMenu));
    EXPECT_TRUE(older->HaveGoneToPlayGame);
    EXPECT_FALSE(MainMenu::GoneToPlayGame);
    // The database is available and would have accepted a sign-in, so an empty list means that
    // none was tried. For the same reason there is no Import call above.
    EXPECT_TRUE(attempts.empty());
    EXPECT_TRUE(sd->SceneStarted);
}

TEST_F(OlderMenuTest, TheMenuFileNamedInTheSettingsIsReadOnlyFromTheDataFolder) {
    namespace fs = std::filesystem;
    const fs::path data = engine::Paths::DataDir();
    fs::create_directories(data / "menus");
    const std::string menu = R"({"StartMenuCode":"MAIN","VersionNo":1,"MenuList":[]})";
    // The capital J in the extension is deliberate: the file must still be accepted as JSON.
    std::ofstream(data / "menus" / "Mine.Json") << menu;
    const fs::path outside = h.dataDir() / "Outside.json";
    // The same valid menu is written outside the folder, so the refusal below is due to the place
    // and not to a missing or broken file.
    std::ofstream(outside) << menu;
    std::string log;
    const int sink = engine::Log::AddSink(
        [&](engine::LogLevel, std::string_view text) { log.append(text).append("\n"); });
    // A full path and one relative to the data folder must both lead to the same file.
    EXPECT_NE(MainMenuUpdate::ReadLocalMenuFile((data / "menus" / "Mine.Json").string()), nullptr);
    EXPECT_NE(MainMenuUpdate::ReadLocalMenuFile("menus/Mine.Json"), nullptr);
    EXPECT_EQ(MainMenuUpdate::ReadLocalMenuFile(outside.string()), nullptr);
    // A relative path must not climb out of the data folder either.
    EXPECT_EQ(MainMenuUpdate::ReadLocalMenuFile("../Outside.json"), nullptr);
    EXPECT_EQ(MainMenuUpdate::ReadLocalMenuFile("menus/Mine.txt"), nullptr);
    EXPECT_EQ(MainMenuUpdate::ReadLocalMenuFile("https://x.example/Mine.json"), nullptr);
    engine::Log::RemoveSink(sink);
    EXPECT_NE(log.find("not inside the data folder"), std::string::npos);
    auto ms = MainMenuUpdate::ReadLocalMenuFile("menus/Mine.Json");
    ASSERT_NE(ms, nullptr);
    // The folder of the menu file becomes the root, so what the menu refers to is looked for
    // beside it.
    EXPECT_EQ(ms->OverrideDirLocations->RootDir,
              ZRF::X::ReturnFilePath((data / "menus" / "Mine.Json").string()));
}

// Checks the order and timing of menu changes through the log lines. It does not use the menu
// fixture, so it makes its own harness and one-object scene and clears the registrations and
// shared settings itself at the end.
TEST(MenuManagerTest, ChangesCloseThenOpenAndTheSameItemDoesNothing) {
    engine::testing::Harness h;
    engine::Scenes::ClearRegistrations();
    h.Register("M", [](engine::Scene&) {
        auto* canvas = engine::ui::CreateCanvas("SetupCanvas", 1, {1920, 1080});
        auto* m = engine::Object::Create("Manager")->AddComponent<MenuManager>();
        m->SetupCanvas = canvas;
    });
    h.LoadScene("M");
    h.RunFrames(1);
    auto* m = engine::FindFirst<MenuManager>();
    auto* canvas = m->SetupCanvas.get();
    // The manager hides its canvas when it starts, which is why a frame is run before this check.
    EXPECT_FALSE(canvas->object()->activeSelf());
    std::vector<std::string> log;
    const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view text) {
        // Other log lines are left out, so the counts below cover openings and closings only.
        if (text.find("MenuItem") != std::string_view::npos)
            log.emplace_back(text);
    });
    m->ChangeMenuItem(eMenuList::Setup);  // from NotSet: opened at once
    m->ChangeMenuItem(eMenuList::Setup);  // already current
    EXPECT_EQ(log, (std::vector<std::string>{"OpenMenuItem Setup"}));
    m->ChangeMenuItem(eMenuList::Levels);
    EXPECT_EQ(log.back(), "CloseMenuItem Setup");
    // After 0.1 only the closing is logged, giving two lines with the first opening. The new item
    // opens later, by 0.3 in all, so the old one has time to go first.
    h.RunFor(0.1);
    EXPECT_EQ(log.size(), 2u);
    h.RunFor(0.2);
    EXPECT_EQ(log.back(), "OpenMenuItem Levels");
    engine::Log::RemoveSink(sink);
    App::CSI->FastFade = true;
    m->FastFadeSecs = 0.05f;
    // With the setting on, the manager's own short time replaces the 0.5 asked for; with it off,
    // the 0.5 comes back unchanged.
    EXPECT_EQ(m->FastFade(0.5f), 0.05f);
    App::CSI->FastFade = false;
    EXPECT_EQ(m->FastFade(0.5f), 0.5f);
    m->EnableAllMainMenuCanvas(true);
    EXPECT_TRUE(canvas->object()->activeSelf());
    EXPECT_EQ(canvas->object()->GetComponent<engine::ui::CanvasGroup>()->alpha, 1);
    engine::Scenes::ClearRegistrations();
    // The fast fade setting was changed on shared state, so that state is reset for the tests that
    // follow.
    App::ResetClassState();
}

}  // namespace
