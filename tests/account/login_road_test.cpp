// The sign-in road of the scene "Initial Login" on the virtual clock against the embedded
// cloud: first and later starts, e-mail logins, the server's answers, import failures, the
// connection wait and the exit during the authentication wait.
#include "account/login_scene_display.h"
#include "core/dialogs/error_report.h"
#include "core/menu_system/menu_system.h"
#include "core/records/login_response.h"
#include "core/services/services.h"
#include "core/transitions/iris_transition.h"
#include "core/ui/image_pool.h"
#include "engine/core/device.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/testing.h"
#include "sign_in_test_env.h"

#include <fstream>

namespace {

using namespace signin_test;

// Runs the sign-in scene from a prepared device to where it ends, in the main menu or in a dialog,
// and checks what is left on the screen, in the prefs and in the cloud. Starts that differ only in
// preparation and outcome are rows of a table: arrange changes the prefs, accounts or server
// answers, one shared test body applies the configuration and starts the scene, and check examines
// the end. An empty arrange means a plain first start. Roads that need a step on the way, such as
// holding a call back, pressing Retry or quitting, are tests of their own.
struct RoadCase {
    const char* name;
    std::function<void(SignInTest&)> arrange;
    std::function<void(SignInTest&)> check;
};
// GoogleTest finds this overload by the argument's type and prints the case's name on a failure,
// instead of the raw bytes of the struct.
void PrintTo(const RoadCase& c, std::ostream* out) {
    *out << c.name;
}

// The table's functions take a SignInTest, not this class, so the same helpers also serve the
// plain tests further down.
class LoginRoadTest : public SignInTest, public ::testing::WithParamInterface<RoadCase> {};

// A stored device login and its existing account: a later start on this device.
void ArrangeLaterStart(SignInTest& t) {
    // This pref is what makes the start a later one; without it the scene would take the device
    // for a new one.
    engine::Prefs::SetString("FirstRun", "NO");
    auto made = t.client->auth().CreateUserWithEmail(GoogleCloudAuthentication::DeviceEmail(),
                                                     GoogleCloudAuthentication::DevicePassword());
    ASSERT_TRUE(engine::cloud::testing::LocalCloud::Await(made));
    // Creating an account leaves the client signed in, so it is signed out again. Otherwise the
    // scene would find a user present and its own sign-in would not be tested.
    t.client->auth().SignOut();
    LoginUpdate::SetDefaultUser();
}

// The account in the cloud and the login in the prefs are made separately and must agree on
// address and password. The refused-login case uses this first and then replaces only the stored
// password.
void ArrangeEmailLogin(SignInTest& t) {
    engine::Prefs::SetString("FirstRun", "NO");
    auto made = t.client->auth().CreateUserWithEmail("ann@example.com", "pw-ann-1234");
    ASSERT_TRUE(engine::cloud::testing::LocalCloud::Await(made));
    t.client->auth().SignOut();
    UserLogin ann;
    ann.UserName = "ann@example.com";
    ann.Password = "pw-ann-1234";
    ann.LoginType = LoginTypeEnum::Game;
    ann.SaveToPrefs(true);
}

void ExpectMainMenu(SignInTest& t) {
    EXPECT_TRUE(t.InMainMenu()) << "dialog: " << SignInTest::Message(t.Top());
    // Counting the loads catches a road that reaches the menu twice, which the check on the
    // current scene alone would miss.
    EXPECT_EQ(t.menuLoads, 1);
    EXPECT_TRUE(t.Open().empty());
}

// These dialogs offer no way on but Close, and the sequence stays in Waiting. The sign-in error
// dialog differs in both: it has other buttons and leaves the sequence in RunningMenu.
void ExpectClosingDialog(SignInTest& t, const std::string& text) {
    EXPECT_FALSE(t.InMainMenu());
    Dialog* d = t.Top();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(SignInTest::Title(d), "Zarvo");
    EXPECT_EQ(SignInTest::Message(d), text);
    EXPECT_EQ(SignInTest::Buttons(d), std::vector<std::string>{"Close"});
    EXPECT_EQ(t.lu->Initialised(), LUProgressStatus::Waiting);
}

// The names become parts of the test names, so each must be unique and hold only characters
// GoogleTest accepts there, such as letters and digits.
const RoadCase kRoad[] = {
    {"FirstStartCreatesTheDeviceAccount",
     {},
     [](SignInTest& t) {
         ExpectMainMenu(t);
         // The two log lines show how a first start works: the device login is tried, the server
         // does not know it, and the account is then created.
         EXPECT_TRUE(t.log.Contains("AuthError.UserNotFound"));
         EXPECT_TRUE(t.log.Contains("Google User Email Creation completed"));
         ASSERT_NE(App::CurrentUserLogin, nullptr);
         EXPECT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Device);
         EXPECT_TRUE(engine::Prefs::HasKey("LAST-LoginDetails"));
         EXPECT_EQ(engine::Prefs::GetString("CurrentVersion", ""), "1.30");
         EXPECT_NE(App::MS, nullptr) << "the menu system was imported";
         EXPECT_TRUE(App::GSDataLoaded);
         EXPECT_FALSE(App::InitFirstLoginAttempt);
         EXPECT_EQ(App::MS->OverrideDirLocations->RootDir.empty(), false);
     }},
    {"LaterStartSignsInWithTheStoredLogin", ArrangeLaterStart,
     [](SignInTest& t) {
         ExpectMainMenu(t);
         // Without a creation line in the log, the menu can only have been reached through the
         // account that already existed.
         EXPECT_FALSE(t.log.Contains("User Email Creation"));
         EXPECT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Device);
     }},
    {"EmailLoginUsesTheStoredPassword", ArrangeEmailLogin,
     [](SignInTest& t) {
         ExpectMainMenu(t);
         ASSERT_NE(App::CurrentUserLogin, nullptr);
         EXPECT_EQ(App::CurrentUserLogin->UserName, "ann@example.com");
         EXPECT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Game);
         // The comma in front ties the match to the start of an entry, so a longer address that
         // merely ends in the same text would not count.
         EXPECT_NE(engine::Prefs::GetString("UserList", "").find(",ann@example.com"),
                   std::string::npos);
     }},
    {"EmailLoginWithoutAnAddressSignsInTheDevice",
     [](SignInTest&) {
         engine::Prefs::SetString("FirstRun", "NO");
         UserLogin abc;
         // The name has no at sign and so is no e-mail address. The stored login is of the Game
         // type, yet the road must fall back to the device and still reach the menu.
         abc.UserName = "abc";
         abc.LoginType = LoginTypeEnum::Game;
         abc.SaveToPrefs(true);
     },
     [](SignInTest& t) {
         ExpectMainMenu(t);
         EXPECT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Device);
     }},
    {"ARefusedEmailLoginEndsInTheSignInErrorDialog",
     [](SignInTest& t) {
         // The account keeps the password it was made with, and only the stored one is replaced
         // afterwards, so the password is the single reason for the refusal.
         ArrangeEmailLogin(t);
         UserLogin ann;
         ann.UserName = "ann@example.com";
         ann.Password = "not-anns-password";
         ann.LoginType = LoginTypeEnum::Game;
         ann.SaveToPrefs(true);
     },
     [](SignInTest& t) {
         EXPECT_FALSE(t.InMainMenu());
         Dialog* d = t.Top();
         ASSERT_NE(d, nullptr);
         EXPECT_NE(SignInTest::Message(d).find(App::LastGSError), std::string::npos)
             << SignInTest::Message(d);
         EXPECT_EQ(App::LastGSError, "Wrong Password");
         EXPECT_EQ(t.lu->PLA, PostLoginAction::LoginError);
         EXPECT_EQ(t.lu->Initialised(), LUProgressStatus::RunningMenu);
         // The way out: a fresh sequence with the device account.
         ASSERT_TRUE(t.Press(d, "Login as Device"));
         // The old dialog may still be on top just after the press, and RunToOutcome would take it
         // for the result. This wait ends only when the menu is reached or another dialog, or
         // none, is on top; the pointer is merely compared, so it does not matter whether the
         // dialog still exists.
         ASSERT_TRUE(t.h.RunUntil([&t, d] { return t.InMainMenu() || t.Top() != d; }, 30));
         EXPECT_TRUE(t.RunToOutcome());
         EXPECT_TRUE(t.InMainMenu()) << SignInTest::Message(t.Top());
         ASSERT_NE(App::CurrentUserLogin, nullptr);
         EXPECT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Device);
     }},
    {"LoginAction2ClosesTheGame",
     [](SignInTest& t) {
         // With an empty message the dialog falls back to a built-in sentence; the next case sends
         // a text and expects exactly that text.
         t.config.LoginResponse = {{"LoginAction", 2}, {"Message", ""}};
     },
     [](SignInTest& t) {
         ExpectClosingDialog(t, "Afraid this app must close.");
         ASSERT_TRUE(t.Press(t.Top(), "Close"));
         EXPECT_TRUE(App::ExitingApplication);
     }},
    {"LoginAction2ShowsTheServersMessage",
     [](SignInTest& t) {
         t.config.LoginResponse = {{"LoginAction", 2}, {"Message", "Closed for repairs"}};
     },
     [](SignInTest& t) { ExpectClosingDialog(t, "Closed for repairs"); }},
    {"LoginAction3AsksForTheNewVersion",
     [](SignInTest& t) {
         t.config.LoginResponse = {{"LoginAction", 3}};
     },
     [](SignInTest& t) {
         // This dialog's text comes from the client's own settings and not from the answer, which
         // holds only the action.
         ExpectClosingDialog(t, App::CSI->ForceDownloadNewVersion);
         ASSERT_TRUE(t.Press(t.Top(), "Close"));
         // The store page is not expected at the moment of the press, so the game runs on for half
         // a second before the opened addresses are read.
         t.h.RunFor(0.5);
         const auto& urls = engine::Application::openedUrls();
         EXPECT_NE(std::find(urls.begin(), urls.end(), App::CSI->ZarvoGoogleAppStoreURL),
                   urls.end());
     }},
    {"LoginAction4SkipsTheImport",
     [](SignInTest& t) {
         t.config.LoginResponse = {{"LoginAction", 4}};
     },
     [](SignInTest& t) {
         ExpectMainMenu(t);
         // On a first start the menu system is still null, so finding it null in the main menu
         // proves that no import ran.
         EXPECT_EQ(App::MS, nullptr) << "no import: the menu system stays as it was";
         EXPECT_FALSE(App::GSDataLoaded);
     }},
    {"AnUnreadableAnswerImportsAsAction1",
     [](SignInTest& t) { t.config.LoginResponse = "this is {not JSON"; },
     [](SignInTest& t) {
         // The answer is a plain string and not an object, so no action can be read from it. The
         // road carries on as for action 1, which the imported menu system shows.
         ExpectMainMenu(t);
         EXPECT_NE(App::MS, nullptr);
     }},
    {"ALoginActionOutsideTheRangeImportsAsAction1",
     [](SignInTest& t) {
         t.config.LoginResponse = {{"LoginAction", 7}};
     },
     [](SignInTest& t) {
         ExpectMainMenu(t);
         EXPECT_NE(App::MS, nullptr);
         // An action out of range imports as well, but it leaves a line in the log with the number
         // received.
         EXPECT_TRUE(t.log.Contains("unknown LoginAction 7"));
     }},
    {"AMenuSystemThatIsNoMenuIsNamedAndNotRetried",
     [](SignInTest& t) {
         // Valid JSON that is no menu system: signing in again cannot mend it.
         std::ofstream(t.content / "Menu Exp Live.json") << R"({"MenuList": "oops"})";
     },
     [](SignInTest& t) {
         Dialog* d = t.Top();
         ASSERT_NE(d, nullptr);
         const std::string message = SignInTest::Message(d);
         EXPECT_TRUE(message.starts_with("The game's menu could not be loaded.\n")) << message;
         // The dialog names the key that was wrong, and the error report for the end of the run
         // must name it too.
         EXPECT_NE(message.find("MenuList"), std::string::npos) << "the cause: " << message;
         // Exactly one fetch of the settings shows that the road stopped at the first failure; a
         // retry would have made it two.
         EXPECT_EQ(t.recorder.CallsTo("GetGameSettings31").size(), 1u) << "no retry";
         EXPECT_NE(ErrorReport::AtEnd().find("MenuList"), std::string::npos);
         EXPECT_EQ(t.lu->Initialised(), LUProgressStatus::RunningMenu);
     }},
};

TEST_P(LoginRoadTest, EndsWhereTheServerAndTheStoredLoginSay) {
    const RoadCase& c = GetParam();
    // The first row has no arrange, and calling an empty std::function would throw.
    if (c.arrange)
        c.arrange(*this);
    // An ASSERT inside arrange ends only that function. Without this check the scene would start
    // on a half-prepared device and report misleading failures.
    if (HasFatalFailure())
        return;
    // The cases edit the configuration, so it is applied after arrange, and before the scene
    // starts and asks for it.
    ApplyConfig();
    Start();
    ASSERT_TRUE(lu);
    ASSERT_TRUE(RunToOutcome()) << "neither the main menu nor a dialog";
    h.RunFrames(2);
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Road, LoginRoadTest, ::testing::ValuesIn(kRoad),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignInTest, AFirstRunWithGoogleAsTheStartLoginSignsInWithGoogle) {
    const engine::cloud::GoogleIdentity identity{"token-1", "g-1", "gee@zarvo.test", "Gee", ""};
    // Both sides need the identity: the back end in order to accept the token, and the client in
    // order to have an account to offer.
    cloud->backend().TrustGoogleIdentity(identity);
    client->google().AddIdentity(identity);
    App::CSI->DefAndroidStartupLogin = LoginTypeEnum::Google;
    Start();
    ASSERT_TRUE(RunToOutcome());
    h.RunFrames(2);
    ExpectMainMenu(*this);
    ASSERT_NE(App::CurrentUserLogin, nullptr);
    EXPECT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Google);
    EXPECT_EQ(App::CurrentUserLogin->UserName, "gee@zarvo.test");
}

TEST_F(SignInTest, ASignInAgainDuringTheFirstRunIsNoLongerAFirstRun) {
    Start();
    ASSERT_TRUE(RunToOutcome());
    ASSERT_TRUE(InMainMenu());
    EXPECT_TRUE(App::FirstRun());
    // The number of account creations is kept so that a second one during the next sign-in would
    // show as a difference.
    const auto creations = transport->SentTo("auth/createUser");
    App::ReLogin(nullptr, LoginMenuType::DefaultLogin, false, false);
    // The first start has already loaded the menu once, so the second load marks the end of the
    // new sign-in. A dialog ends the wait as well, which lets the checks below report its text.
    ASSERT_TRUE(h.RunUntil([this] { return menuLoads == 2 || Top() != nullptr; }, 60));
    h.RunFrames(2);
    EXPECT_EQ(menuLoads, 2) << SignInTest::Message(Top());
    EXPECT_FALSE(App::FirstRun()) << "the mark is taken anew at each start of the scene";
    EXPECT_EQ(transport->SentTo("auth/createUser"), creations) << "the stored device login";
}

TEST_F(SignInTest, TheScreenStaysAwakeWhileTheSignInSceneRuns) {
    // The value set here differs from the expected -1, so the check cannot pass just because
    // nothing was changed.
    engine::Screen::SetSleepTimeout(-2);  // the system's setting, as the menu leaves it
    Start();
    ASSERT_TRUE(lu);
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
}

TEST_F(SignInTest, ANewAccountAskedForFromTheMenuTurnsTheDeviceAccountIntoItWithoutAnImport) {
    Start();
    ASSERT_TRUE(RunToOutcome());
    ASSERT_TRUE(InMainMenu());
    const std::string uid = GoogleCloudAuthentication::UserId();
    // The first sign-in has already fetched the settings, so the count is compared with this value
    // afterwards and not with zero.
    const auto fetches = recorder.CallsTo("GetGameSettings31").size();

    auto pat = std::make_shared<UserLogin>();
    pat->UserName = "pat@zarvo.test";
    pat->Password = "Secret-Pw-1";
    pat->DisplayName = "Pat";
    pat->LoginType = LoginTypeEnum::Game;
    App::ReLogin(pat, LoginMenuType::NewAccount, false, false);
    ASSERT_TRUE(h.RunUntil([this] { return menuLoads == 2 || Top() != nullptr; }, 60))
        << "neither the main menu nor a dialog";
    h.RunFrames(2);
    EXPECT_EQ(menuLoads, 2) << SignInTest::Message(Top());
    // An unchanged user id shows that the e-mail login was attached to the device's account; a
    // second account would have an id of its own.
    EXPECT_EQ(GoogleCloudAuthentication::UserId(), uid) << "the same account";
    ASSERT_NE(App::CurrentUserLogin, nullptr);
    EXPECT_EQ(App::CurrentUserLogin->UserName, "pat@zarvo.test");
    EXPECT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Game);
    EXPECT_EQ(recorder.CallsTo("GetGameSettings31").size(), fetches) << "no fresh import";
}

// The connection wait ----------------------------------------------------------------------

using ConnectionTest = SignInTest;

TEST_F(ConnectionTest, WithoutTheDatabaseServiceTheWaitEndsAtItsTimeOut) {
    // A database without the authentication service: never available, never failed.
    Install();
    // The services are replaced after Install and before the boot scene loads. The object is kept
    // across scene loads because the login scene follows and must still find the database part.
    App::gameServices().CreatePersistentServices = [] {
        engine::Object* o = engine::Object::Create("DatabaseOnly");
        o->AddComponent<GoogleCloudFunctions>();
        engine::DontDestroyOnLoad(o);
    };
    h.LoadScene("TestBoot");
    h.LoadScene(kLoginSceneName);
    lu = engine::FindFirst<LoginUpdate>();
    ASSERT_TRUE(h.RunUntil(
        [this] { return lu && lu->WaitProcessStatus == LUProgressStatus::CheckingConnection; }, 5));
    // The time is taken once the connection check has begun, so the frames spent on loading the
    // scenes do not count towards the wait.
    const double start = engine::Time::time();
    ASSERT_TRUE(h.RunUntil([this] { return Top() != nullptr; }, 120));
    const double waited = engine::Time::time() - start;
    // The wait may not end before the configured time-out, and the half second above it leaves
    // room for the steps in which the wait looks at the clock.
    EXPECT_GE(waited, App::CSI->GSConnectionTimerOutSecs);
    EXPECT_LT(waited, App::CSI->GSConnectionTimerOutSecs + 0.5);
    EXPECT_EQ(Buttons(Top()), (std::vector<std::string>{"Close", "Retry"}));
    EXPECT_EQ(lu->Initialised(), LUProgressStatus::RunningMenu);
}

TEST_F(ConnectionTest, AnAvailableDatabaseStillGivesTheIrisUpToThreeSeconds) {
    Install();
    h.LoadScene("TestBoot");
    // An iris that never finishes closing: the wait gives it 3 s, then signs in.
    ASSERT_TRUE(IrisTransition::instance);
    // The status is set by hand with no transition running to change it, so the iris stays in
    // Closing for the whole test.
    IrisTransition::instance->CurrStatus = UIEStatus::Closing;
    h.LoadScene(kLoginSceneName);
    lu = engine::FindFirst<LoginUpdate>();
    ASSERT_TRUE(h.RunUntil(
        [this] { return lu && lu->WaitProcessStatus == LUProgressStatus::CheckingConnection; }, 5));
    // The status changed somewhere within the frame just run, so the start is moved back by that
    // frame's length to its beginning.
    const double start = engine::Time::time() - engine::Time::deltaTime();
    ASSERT_TRUE(h.RunUntil(
        [this] { return !lu || lu->WaitProcessStatus != LUProgressStatus::CheckingConnection; },
        10));
    const double waited = engine::Time::time() - start;
    // The bounds allow for coarse steps: the wait may seem up to 0.2 s short, and may run over by
    // one polling interval and a further 0.05 s.
    EXPECT_GT(waited, LoginUpdate::kIrisAllowanceSecs - 0.2);
    EXPECT_LE(waited, LoginUpdate::kIrisAllowanceSecs + LoginUpdate::kConnectionPollSecs + 0.05);
    EXPECT_TRUE(RunToOutcome());
    EXPECT_TRUE(InMainMenu());
}

TEST_F(ConnectionTest, RetryAfterAFailedDependencyCheckRunsTheCheckAgain) {
    // The platform is removed before the scene starts, so the very first dependency check already
    // fails.
    CloudPlatform::Clear();  // no platform: the check fails
    Start();
    ASSERT_TRUE(RunToOutcome(10)) << "a failed check is not waited out for 90 s";
    EXPECT_LT(engine::Time::time(), 10.0);
    EXPECT_TRUE(
        log.Contains("Could not resolve all cloud platform dependencies: UnavailableMissing"));
    Dialog* d = Top();
    ASSERT_NE(d, nullptr);
    // The platform must be back before Retry is pressed, because the press starts the new check.
    // Reaching the menu then proves that the first failure was not kept as the answer.
    CloudPlatform::Use(client, config.PSToken);  // the platform is back
    ASSERT_TRUE(Press(d, "Retry"));
    // Only the menu ends this wait. One that also stopped at a dialog could stop at the old one,
    // which may still be open.
    ASSERT_TRUE(h.RunUntil([this] { return InMainMenu(); }, 30));
    EXPECT_TRUE(GoogleCloudAuthentication::IsDBAvailable());
}

// Leaving during the sign-in -------------------------------------------------------------

TEST_F(SignInTest, AQuitDuringTheAuthenticationWaitWritesLoginExitOnceAndThenQuits) {
    transport->Hold("call/GetGameSettings31");  // the sign-in stays under way
    Start();
    ASSERT_TRUE(h.RunUntil(
        [this] {
            // Both states are needed: the sequence itself is waiting, and what it waits for is the
            // authentication. Quitting earlier would record another stage in the exit entry.
            return lu && lu->Initialised() == LUProgressStatus::Waiting &&
                   lu->WaitProcessStatus == LUProgressStatus::GSAuthentication;
        },
        30));
    // The first quit is refused and turned into the game's own exit, which writes its record and
    // then quits by itself. That is why the application is not yet quitting here although it is
    // already leaving.
    engine::Application::Quit(0);
    EXPECT_FALSE(engine::Application::isQuitting()) << "the system's quit goes through the exit";
    EXPECT_TRUE(App::ExitingApplication);
    lu->ExitGameButton(false);  // a second request changes nothing
    h.RunFrames(5);
    int exits = 0;
    for (const auto& e : ErrorLogs())
        if (e.value("EventName", "") == "Login Exit") {
            ++exits;
            EXPECT_EQ(e.value("EventType", ""), "GSAuthentication");
            // Calling rfind with position 0 can match only at the start of the text, so this
            // checks that the description begins with the stage.
            EXPECT_EQ(e.value("EventDesc", "").rfind("GSAuthentication. ", 0), 0u);
            EXPECT_EQ(e.value("EventDesc", "").find("ICDL"), std::string::npos) << "no pool";
        }
    EXPECT_EQ(exits, 1);
    // RunFor gives false when the application quits before the time is up, so here false is the
    // wanted result.
    EXPECT_FALSE(h.RunFor(5)) << "the closing routine's own quit is not refused";
    EXPECT_TRUE(engine::Application::isQuitting());
}

// The menu's icon pool, as a player signing in again from the menu leaves it held.
class HeldIcons : public IPool {
  public:
    // Only the count matters to the exit record, so the pool holds no pictures: Get finds nothing,
    // Put and Remove do nothing, and the number stays as given until Clear sets it to 0.
    explicit HeldIcons(int count) : count_(count) {}
    int CurrentCount() const override { return count_; }
    std::shared_ptr<engine::Texture> Get(const std::string&) const override { return nullptr; }
    void Put(const std::string&, std::shared_ptr<engine::Texture>) override {}
    void Clear() override { count_ = 0; }
    void Remove(const std::string&) override {}

  private:
    int count_;
};

TEST_F(SignInTest, AnExitWhileTheMenusIconsAreHeldRecordsHowMany) {
    // The pool is put in place before the scene starts, so it is already held when the exit record
    // is made. With 37 icons the description must end in "ICDL=37"; in the test before, without a
    // pool, that part is absent.
    App::_Temp_ImagePool = std::make_shared<HeldIcons>(37);
    transport->Hold("call/GetGameSettings31");
    Start();
    ASSERT_TRUE(h.RunUntil(
        [this] { return lu && lu->WaitProcessStatus == LUProgressStatus::GSAuthentication; }, 30));
    engine::Application::Quit(0);
    h.RunFrames(5);
    std::vector<std::string> exits;
    for (const auto& e : ErrorLogs())
        if (e.value("EventName", "") == "Login Exit")
            exits.push_back(e.value("EventDesc", ""));
    ASSERT_EQ(exits.size(), 1u);
    const std::string ending = "s,   ICDL=37";
    // The length is checked first because the subtraction below is unsigned: a text shorter than
    // the ending would wrap round to a huge position, and substr would throw.
    ASSERT_GT(exits[0].size(), ending.size());
    EXPECT_EQ(exits[0].rfind("GSAuthentication. ", 0), 0u) << exits[0];
    EXPECT_EQ(exits[0].substr(exits[0].size() - ending.size()), ending) << exits[0];
}

TEST_F(SignInTest, TheExitButtonLeavesTheApplication) {
    Start();
    // The scene runs for a second before the press, so the button is used while the start is under
    // way.
    h.RunFor(1.0);
    ASSERT_TRUE(engine::ui::testing::Press("StartUpExitButton"));
    EXPECT_TRUE(App::ExitingApplication);
    EXPECT_FALSE(h.RunFor(5));
}

// The player's own local menu file at the take-over --------------------------------------

struct MenuFileCase {
    const char* name;
    const char* address;   // UserSettings.CurrAddr; "{data}" is the data folder
    const char* contents;  // written to <data>/menus/<file> when not null
    // True when the start should end in the main menu, false when it should end in the menu file
    // error dialog.
    bool reachesMenu;
};
void PrintTo(const MenuFileCase& c, std::ostream* out) {
    *out << c.name;
}
class LocalMenuFileTest : public SignInTest, public ::testing::WithParamInterface<MenuFileCase> {};

TEST_P(LocalMenuFileTest, IsReadOnlyFromTheDataFolderAndAMalformedOneEndsInTheErrorDialog) {
    const MenuFileCase& c = GetParam();
    const auto data = engine::Paths::DataDir();
    // The folder is made for every case, so in the missing-file case only the file itself is
    // absent.
    std::filesystem::create_directories(data / "menus");
    if (c.contents)
        std::ofstream(data / "menus" / "mine.json") << c.contents;
    std::string address = c.address;
    // The 6 is the length of "{data}". An address without the mark is used as it stands, which is
    // how the relative names get through.
    if (auto at = address.find("{data}"); at != std::string::npos)
        address.replace(at, 6, data.string());
    // A new player's settings name the menu file.
    cloud->backend().Inspect([&](engine::cloud::DocumentStore& docs, auto&, auto&) {
        // A new player has no settings of their own and receives these defaults, so the address
        // must be stored before the scene starts.
        docs.Put("UserSettingsDefaults", config.UserSettingsDefaultsDoc, "",
                 json{{"CurrAddr", address}});
    });
    Start();
    ASSERT_TRUE(RunToOutcome());
    h.RunFrames(2);
    EXPECT_EQ(InMainMenu(), c.reachesMenu) << SignInTest::Message(Top());
    if (c.reachesMenu) {
        ASSERT_NE(App::MS, nullptr);
        // Reaching the menu without having written a file happens only in the missing-file case,
        // where there is no path to compare.
        if (!c.contents)
            return;  // the server's menu system stays
        // The folder recorded in the menu system shows that it came from the player's file and not
        // from the server. Both sides are resolved paths, so an absolute and a relative address
        // must give the same result.
        EXPECT_EQ(App::MS->OverrideDirLocations->RootDir + "/mine.json",
                  std::filesystem::weakly_canonical(data / "menus" / "mine.json").string());
        return;
    }
    Dialog* d = Top();
    ASSERT_NE(d, nullptr);
    // A malformed file and a file outside the data folder end in the same dialog and the same kind
    // of error record, so one set of checks serves them all.
    EXPECT_EQ(SignInTest::Message(d), "Menu File Error");
    EXPECT_TRUE(HasErrorLog("Login Error", "MenuFile"));
    EXPECT_EQ(lu->Initialised(), LUProgressStatus::Waiting) << "not stuck in ProcessingData";
}

// The good file is named once by its full path and once relative to the data folder.
// "{data}/../outside.json" begins with the data folder's path and still leads out of it, so
// comparing only the beginning of the path would not refuse it. A file that is merely missing is
// no error: the server's menu is kept.
INSTANTIATE_TEST_SUITE_P(
    MenuFiles, LocalMenuFileTest,
    ::testing::Values(
        MenuFileCase{"AGoodFileInTheDataFolder", "{data}/menus/mine.json",
                     R"({"StartMenuCode":"MAIN","MenuList":[]})", true},
        MenuFileCase{"AGoodFileByItsRelativeName", "menus/mine.json",
                     R"({"StartMenuCode":"MAIN","MenuList":[]})", true},
        MenuFileCase{"AMalformedFile", "{data}/menus/mine.json", "{not a menu", false},
        MenuFileCase{"AFileOutsideTheDataFolder", "{data}/../outside.json", nullptr, false},
        MenuFileCase{"ARelativeNameLeavingTheDataFolder", "../../etc/menu.JSON", nullptr, false},
        MenuFileCase{"AMissingFileKeepsTheServersMenu", "{data}/menus/none.json", nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
