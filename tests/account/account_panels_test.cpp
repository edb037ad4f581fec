// The main menu's account pieces on a stand-in menu: the account panel's modes, user list,
// field checks and buttons, a switch of accounts through the panel on the real sign-in
// road, the providers' drop-down and the social sign-in, the sign-in marker, and the
// leaderboard dialog's rows.
#include "account/account_panels_builder.h"
#include "account/leader_board_dlg.h"
#include "account/login_drop_down.h"
#include "account/login_panel.h"
#include "account/login_required.h"
#include "account/social_manager.h"
#include "core/dialogs/dialog_display_builder.h"
#include "core/menu_system/menu_system.h"
#include "core/menu_system/menu_system_list.h"
#include "core/services/menu_services.h"
#include "core/services/services.h"
#include "engine/core/credentials.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/builders.h"
#include "engine/ui/testing.h"
#include "play/chg_sprite_transform.h"
#include "sign_in_test_env.h"

namespace {

using namespace signin_test;
namespace uit = engine::ui::testing;

// The menu's screen controller as far as the panel needs it.
class StandInDisplay : public SceneDisplay {
  public:
    void OpenedDialogPanel(Dialog*) override {}
    void ChangeScreen(SDScreenList, float) override {}
    // Only counted, so a test can tell whether the panel asked to be closed and how often.
    void CloseLoginMenu() override { ++closed; }
    int closed = 0;
};

// A menu with the account's places: the sign-in panel, the drop-down, the dialog service.
void BuildMenuWithPanels(engine::Scene& scene) {
    // The dialog service, the sign-in panel's place and the screen controller all exist before
    // BuildAccountPanels runs; SetUp then checks that the panel holds this very controller.
    CreateDialogDisplay();
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas("UserSetupCanvas", 10, {1920, 1080});
    engine::ui::RectOf(engine::ui::CreateElement("LoginPanel", canvas->object())->object())
        ->Stretch();
    engine::Object::Create("ZarvoMainMenuUpdate")->AddComponent<StandInDisplay>();
    BuildAccountPanels(scene);
}

class AccountPanelsTest : public SignInTest {
  public:
    void SetUp() override {
        SignInTest::SetUp();
        // New settings for each test, so a DevMode switched on by one test does not reach the
        // next.
        App::CSI = std::make_shared<CurrentSettings>();
        h.Register("PanelMenu", BuildMenuWithPanels);
        h.LoadScene("PanelMenu");
        panel = engine::FindFirst<LoginPanel>();
        sd = engine::FindFirst<StandInDisplay>();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use both
        // references unchecked.
        ASSERT_TRUE(panel && sd);
        ASSERT_EQ(panel->SD.get(), static_cast<SceneDisplay*>(sd.get()));
    }
    void Type(const std::string& email, const std::string& password, const std::string& name) {
        panel->EmailAddrIF->SetText(email);
        panel->PasswordIF->SetText(password);
        panel->DisplayNameIF->SetText(name);
    }
    static void StoreUser(const std::string& name, const std::string& password,
                          bool storePassword) {
        UserLogin login;
        login.UserName = name;
        login.Password = password;
        login.DisplayName = name.substr(0, name.find('@'));
        login.LoginType = LoginTypeEnum::Game;
        login.StorePassword = storePassword;
        login.SaveToPrefs(false);
        App::SetAddtoUserList(name);
    }

    engine::Ref<LoginPanel> panel;
    engine::Ref<StandInDisplay> sd;
};

// --- Modes, list, checks ----------------------------------------------------------------

TEST_F(AccountPanelsTest, EachModeHasItsTitleAndCaptionAndThePasswordIsAlwaysMasked) {
    struct Case {
        LoginMenuType mode;
        const char* title;
        const char* button;
    };
    // The button caption names what a press would do next, so both new-account modes offer "Login
    // Existing" and the two login modes offer "Login".
    for (const Case& c :
         {Case{LoginMenuType::Login, "Player Login", "Login"},
          Case{LoginMenuType::NewAccount, "Create New Login", "Login Existing"},
          Case{LoginMenuType::NewAccountError, "New Account Error", "Login Existing"},
          Case{LoginMenuType::LoginError, "Login Error", "Login"}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Set again in each round, so there is a real password to mask whichever mode is shown.
        panel->PasswordIF->SetText("Secret-Pw-1");
        panel->SetupLoginScreen(c.mode, false);
        EXPECT_EQ(panel->TitleText->text, c.title);
        EXPECT_EQ(panel->LoginButText->text, c.button);
        EXPECT_EQ(panel->PasswordIF->contentType, engine::ui::InputField::ContentType::Password);
        // The content type alone would not prove the masking; this looks at the text that is
        // actually drawn.
        EXPECT_EQ(panel->PasswordIF->textComponent->text.find("Secret"), std::string::npos);
        EXPECT_EQ(panel->CurrentLoginType, c.mode);
    }
    // The error modes show the sign-in error with only "Close".
    App::LastGSError = "Wrong Password";
    // The error text is set before this call because the dialog is opened during it.
    panel->SetupLoginScreen(LoginMenuType::LoginError, false);
    ASSERT_NE(Top(), nullptr);
    // Only looks for the error inside the message, so the words around it may change without
    // breaking the test.
    EXPECT_EQ(Message(Top()).find("Wrong Password") != std::string::npos, true) << Message(Top());
}

// One filled-in form and its expected outcome. The error is compared as a whole, including the
// blank that ends each new-account message.
struct CheckCase {
    std::string name;
    bool devMode;
    LoginMenuType mode;
    std::string email, password, displayName;
    std::string error;  // "" when the sign-in is requested
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of CheckCase. It
// makes a failure show the case name instead of the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}
class PanelCheckTest : public AccountPanelsTest, public ::testing::WithParamInterface<CheckCase> {};

// Fills the form, presses the button that belongs to the mode and follows one of two outcomes: an
// error text with nothing requested and the panel still open, or a complete sign-in request and
// one close.
TEST_P(PanelCheckTest, RefusesWithItsMessagesOrRequestsTheSignIn) {
    const CheckCase& c = GetParam();
    App::CSI->DevMode = c.devMode;
    panel->SetupLoginScreen(c.mode, false);
    // Typed after SetupLoginScreen because that call fills the fields itself when the current
    // login is a listed user.
    Type(c.email, c.password, c.displayName);
    const bool creating = c.mode == LoginMenuType::NewAccount;
    // In the new-account mode the login button reads "Login Existing", so the account is created
    // with the other button.
    ASSERT_TRUE(uit::Press(creating ? "LoginPanel/SetNewPassword" : "LoginPanel/LoginBut"));
    EXPECT_EQ(panel->ErrorText->text, c.error);
    if (!c.error.empty()) {
        EXPECT_EQ(App::ReLoginDetails, nullptr) << "nothing is requested";
        EXPECT_EQ(sd->closed, 0) << "the panel stays open";
        // The remaining checks read the request, which a refused form does not have.
        return;
    }
    ASSERT_NE(App::ReLoginDetails, nullptr);
    // The request carries the panel's mode, so the sign-in can tell creating an account from
    // logging in to one.
    EXPECT_EQ(App::ReLoginDetails->LoginType, c.mode);
    EXPECT_TRUE(App::ReLoginDetails->ResetLoginAttempts);
    EXPECT_TRUE(App::ReLoginDetails->ClearUserData);
    ASSERT_NE(App::ReLoginDetails->NewUL, nullptr);
    EXPECT_EQ(App::ReLoginDetails->NewUL->UserName, c.email);
    EXPECT_EQ(App::ReLoginDetails->NewUL->Password, c.password);
    // An account typed by hand is a game login, as opposed to a device or provider login.
    EXPECT_EQ(App::ReLoginDetails->NewUL->LoginType, LoginTypeEnum::Game);
    EXPECT_EQ(sd->closed, 1);
}

// Several faults add up to one text in the order address, password, display name. The address
// pat@zarvo has an at sign but no dot, so it is refused normally and accepted in developer mode. A
// plain login needs no display name, and markup in a display name is no reason to refuse it. The
// case names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, PanelCheckTest,
    ::testing::Values(
        CheckCase{"EmptyFormOnADevice", false, LoginMenuType::NewAccount, "", "", "",
                  "Enter a valid Email Address. Enter a Password. Enter a Display Name. "},
        CheckCase{"EmptyFormInDeveloperMode", true, LoginMenuType::NewAccount, "", "", "",
                  "Enter an Email Address. Enter a Password. Enter a Display Name. "},
        CheckCase{"AtWithoutDot", false, LoginMenuType::NewAccount, "pat@zarvo", "Secret-Pw-1",
                  "Pat", "Enter a valid Email Address. "},
        CheckCase{"NoAt", false, LoginMenuType::NewAccount, "pat.zarvo.test", "Secret-Pw-1", "Pat",
                  "Enter a valid Email Address. "},
        CheckCase{"AtWithoutDotInDeveloperMode", true, LoginMenuType::NewAccount, "pat@zarvo",
                  "Secret-Pw-1", "Pat", ""},
        CheckCase{"NoPassword", false, LoginMenuType::NewAccount, "pat@zarvo.test", "", "Pat",
                  "Enter a Password. "},
        CheckCase{"NoDisplayName", false, LoginMenuType::NewAccount, "pat@zarvo.test",
                  "Secret-Pw-1", "", "Enter a Display Name. "},
        CheckCase{"NewAccount", false, LoginMenuType::NewAccount, "pat@zarvo.test", "Secret-Pw-1",
                  "Pat <b>", ""},
        CheckCase{"LoginWithoutEmail", false, LoginMenuType::Login, "", "Secret-Pw-1", "",
                  "Enter an Email Address"},
        CheckCase{"Login", false, LoginMenuType::Login, "ann@example.com", "pw-ann-1234", "", ""}),
    [](const auto& info) { return info.param.name; });

// The list holds the new-address entry at 0, then ann at 1, bob at 2 and cy at 3, in the order
// they were stored. Each choice hides the list and fills the form; calling SetupLoginScreen again
// brings the list back for the next one.
TEST_F(AccountPanelsTest, TheUserListSelectsAndFillsAsTheStoredLoginsAllow) {
    StoreUser("ann@example.com", "pw-ann-1234", true);
    StoreUser("bob@example.com", "pw-bob-1234", false);
    StoreUser("cy@example.com", "pw-cy-12345", true);
    App::CurrentUserLogin = std::make_shared<UserLogin>();  // a device login, not listed
    panel->SetupLoginScreen(LoginMenuType::Login, false);
    engine::ui::ListView* list = panel->CurrUserLV.get();
    ASSERT_EQ(list->Count(), 4) << "the new-address entry and three users";
    // The current login is not in the list, so no user can be preselected; the index still stands
    // at 2, while the label asks for a choice and the address field stays hidden.
    EXPECT_EQ(list->selectedIndex(), 2) << "the third entry";
    EXPECT_TRUE(list->object()->activeSelf());
    EXPECT_EQ(panel->EmailAddrText->text, "Select User");
    EXPECT_FALSE(panel->EmailAddrIF->object()->activeSelf());
    // The input group is dimmed until a user has been chosen.
    EXPECT_FLOAT_EQ(panel->CGInput->alpha, 0.18f);

    // A user whose login keeps no password for the panel: the field stays empty.
    h.RunFrames(1);
    // Entry 2 is already the selected one, so this also shows that pressing the selected entry
    // counts as a choice.
    ASSERT_TRUE(uit::Press("CurrUserLV/Item 2: bob@example.com"));
    EXPECT_EQ(panel->EmailAddrIF->text(), "bob@example.com");
    EXPECT_EQ(panel->PasswordIF->text(), "");
    EXPECT_EQ(panel->DisplayNameIF->text(), "bob");
    EXPECT_FALSE(list->object()->activeSelf());

    panel->SetupLoginScreen(LoginMenuType::Login, false);
    h.RunFrames(1);  // the player taps the list once it is drawn
    ASSERT_TRUE(uit::Press("CurrUserLV/Item 1: ann@example.com"));
    EXPECT_EQ(panel->PasswordIF->text(), "pw-ann-1234");
    // One star for each character: pw-ann-1234 has eleven.
    EXPECT_EQ(panel->PasswordIF->textComponent->text, std::string(11, '*'));

    panel->SetupLoginScreen(LoginMenuType::Login, false);
    h.RunFrames(1);
    // Ann's address and password are still in the fields from the previous choice, so the empty
    // fields below show that this entry clears them.
    ASSERT_TRUE(uit::Press("CurrUserLV/Item 0: Enter New Email Address"));
    EXPECT_EQ(panel->EmailAddrIF->text(), "");
    EXPECT_EQ(panel->PasswordIF->text(), "");
    EXPECT_FALSE(list->object()->activeSelf());
    // The caption moves from asking for a user to naming the field that is now typed into.
    EXPECT_EQ(panel->EmailAddrText->text, "Email Address");
}

// Unlike a device login, a current login that is in the list is preselected and fills the form
// without a press.
TEST_F(AccountPanelsTest, TheCurrentLoginsPasswordIsFilledOnlyWhenItMayBe) {
    // The second round stores ann again without keeping her password, and only the password field
    // may differ between the rounds.
    for (bool store : {true, false}) {
        StoreUser("ann@example.com", "pw-ann-1234", store);
        StoreUser("bob@example.com", "pw-bob-1234", true);
        // The login in memory has its password in both rounds, so an empty field in the second one
        // is due to StorePassword and not to a password that was missing.
        auto ann = std::make_shared<UserLogin>();
        ann->UserName = "ann@example.com";
        ann->Password = "pw-ann-1234";
        ann->LoginType = LoginTypeEnum::Game;
        ann->StorePassword = store;
        App::CurrentUserLogin = ann;
        panel->SetupLoginScreen(LoginMenuType::Login, false);
        // Ann's own place in the list, not the index 2 seen when the current login is not listed.
        EXPECT_EQ(panel->CurrUserLV->selectedIndex(), 1);
        EXPECT_EQ(panel->EmailAddrIF->text(), "ann@example.com");
        EXPECT_EQ(panel->PasswordIF->text(), store ? "pw-ann-1234" : "") << store;
    }
}

// The same three entries are listed twice; only DevMode changes between the two calls.
TEST_F(AccountPanelsTest, DeviceEntriesAreListedOnlyInDeveloperMode) {
    App::UserList = "Enter New Email Address,DEVICE,ann@example.com";
    // The list in memory and the stored one get the same text, so the outcome does not depend on
    // which of them is read.
    engine::Prefs::SetString("UserList", App::UserList);
    panel->SetUpUserListDD("");
    // The new-address entry and ann; the device entry is left out.
    EXPECT_EQ(panel->CurrUserLV->Count(), 2);
    App::CSI->DevMode = true;
    panel->SetUpUserListDD("");
    EXPECT_EQ(panel->CurrUserLV->Count(), 3);
    // In developer mode the device entry keeps its place from the text, between the other two.
    EXPECT_EQ(panel->CurrUserLV->items()[1], "DEVICE");
}

// Both buttons close the panel, and the counter runs on from 1 to 2. Cancel goes first, so that a
// request left by the log-out could not hide one made by Cancel.
TEST_F(AccountPanelsTest, LogOutAsksForTheDeviceAccountAndCancelOnlyCloses) {
    ASSERT_TRUE(uit::Press("LoginPanel/CancelBut"));
    EXPECT_EQ(sd->closed, 1);
    EXPECT_EQ(App::ReLoginDetails, nullptr);
    ASSERT_TRUE(uit::Press("LoginPanel/LogOutBut"));
    EXPECT_EQ(sd->closed, 2);
    ASSERT_NE(App::ReLoginDetails, nullptr);
    // Logging out does not leave the game without a player: it requests a sign-in with the device
    // login.
    EXPECT_EQ(App::ReLoginDetails->NewUL->LoginType, LoginTypeEnum::Device);
    EXPECT_EQ(App::ReLoginDetails->LoginType, LoginMenuType::Login);
}

// --- The drop-down, the social sign-in, the marker ----------------------------------------

TEST_F(AccountPanelsTest, TheDropDownsProvidersAndTheSocialSignIn) {
    auto* dd = engine::FindFirst<LoginDropDown>();
    ASSERT_NE(dd, nullptr);
    // Off until the override is set; the override is also written to the preferences, where 1
    // stands for on.
    EXPECT_FALSE(LoginDropDown::ShowLoginDropDown());
    LoginDropDown::SetShowLoginDropDownOverride(true);
    EXPECT_TRUE(LoginDropDown::ShowLoginDropDown());
    EXPECT_EQ(engine::Prefs::GetInt("ShowLoginDropDown", 0), 1);

    // The service is pointed straight at the drop-down of this scene, so opening it does not
    // depend on the menu's own services.
    MenuServices::OpenLoginDropDown = [] { engine::FindFirst<LoginDropDown>()->OpenDropDown(); };
    MenuServices::OpenLoginDropDown();
    // Lets the drop-down open before its button is pressed.
    h.RunFor(0.5);
    ASSERT_TRUE(uit::Press("LoginDropDown/DropDown/TwitterLoginButton"));
    h.RunFor(0.5);
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Title(Top()), "Twitter Login");
    EXPECT_EQ(Message(Top()), "Hopefully In Release.");

    // The values are the name, the user id and whether the player is underage, as the message
    // below spells them out.
    client->social().SetLocalUser({"Pat", "p-77", false});
    dd->SociallocalUserAuthenticate();
    h.RunFor(0.5);
    auto open = Open();
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(Title(open.back()), "Google Login SUCCESS!!!");
    EXPECT_EQ(Message(open.back()), "Username: Pat\nUser ID: p-77\nIsUnderage: False");
    // A failure dialog underneath the success one would not show in the topmost title, so every
    // open dialog is checked.
    for (Dialog* d : open)
        EXPECT_NE(Title(d), "Google Login failed!!!") << "only the success dialog";

    // The user set above is still there, so the failure comes from this call alone.
    client->social().FailNext();
    dd->SociallocalUserAuthenticate();
    h.RunFor(0.5);
    EXPECT_EQ(Title(Top()), "Google Login failed!!!");
    EXPECT_EQ(Message(Top()), "Authentication failed");

    // A provider sign-in goes through the same request as the panel's, but neither resets the
    // login attempts nor clears the user data, which a login typed into the panel does.
    dd->GoogleLogin();
    ASSERT_NE(App::ReLoginDetails, nullptr);
    EXPECT_EQ(App::ReLoginDetails->NewUL->LoginType, LoginTypeEnum::Google);
    EXPECT_FALSE(App::ReLoginDetails->ResetLoginAttempts);
    EXPECT_FALSE(App::ReLoginDetails->ClearUserData);
}

TEST_F(AccountPanelsTest, TheSocialManagerShowsThePlayerOrLogsTheFailure) {
    auto* social = engine::Object::Create("Social")->AddComponent<SocialManager>();
    client->social().platform = "TestPlatform";
    // Underage this time, so the log line below has to read True where the drop-down's message
    // read False.
    client->social().SetLocalUser({"Pat", "p-77", true});
    social->Start1();
    h.RunFor(0.5);
    EXPECT_TRUE(log.Contains("Authentication successful"));
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Title(Top()), "Zarvo - Social Login");
    EXPECT_TRUE(log.Contains(
        "ShowInfoDialog Username: Pat\nUser ID: p-77\nPlatform: TestPlatform\nIsUnderage: True"));
    // Start1 is called a second time on the same component; the failure is looked for in the log
    // only.
    client->social().FailNext();
    social->Start1();
    h.RunFor(0.5);
    EXPECT_TRUE(log.Contains("Authentication failed"));
}

TEST_F(AccountPanelsTest, TheSignInMarkerNamesThePlayerOrPromptsTheDeviceToSignIn) {
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas("LevelMenu", 5, {1920, 1080});
    engine::Object* marker = engine::ui::CreateElement("LoginRequired", canvas->object())->object();
    // The marker's movement sits on the same object, and the test reads from it whether the marker
    // was set moving.
    auto* cst = marker->AddComponent<ChgSpriteTransform>();
    auto* lr = marker->AddComponent<loginrequired>();
    lr->DisplayNameText = engine::ui::CreateLabel("Who", canvas->object(), "old");

    // A new UserLogin is a device login, the kind that is asked to sign in.
    App::CurrentUserLogin = std::make_shared<UserLogin>();
    // Hidden first, so that the active state below can only come from SetLoginRequired.
    marker->SetActive(false);
    lr->SetLoginRequired();
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(cst->IsMoving);
    // The label started as "old"; it has to be emptied, or the name of an earlier player would
    // stay beside the prompt.
    EXPECT_EQ(lr->DisplayNameText->text, "");

    auto gee = std::make_shared<UserLogin>();
    gee->LoginType = LoginTypeEnum::Google;
    gee->DisplayName = "Gee <b>";
    App::CurrentUserLogin = gee;
    // Developer mode adds a suffix to the name, which the expected text below includes.
    App::CSI->DevMode = true;
    lr->SetLoginRequired();
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(lr->DisplayNameText->text, "Gee <b>?-GO") << "not connected, developer mode";
    // With rich text off, the <b> in a player's name is drawn as typed instead of being taken for
    // markup.
    EXPECT_FALSE(lr->DisplayNameText->richText);
}

// --- The leaderboard ----------------------------------------------------------------------

std::vector<std::string> RowTexts(engine::Object* row) {
    std::vector<std::string> out;
    for (const char* column : {"Rank", "UserName", "Score", "Points", "Hints"}) {
        engine::Object* o = row->FindChild(column);
        // A column that is absent or switched off reads as a dash, which keeps it apart from a
        // visible column with empty text, such as the rank of an unranked player.
        out.push_back(o && o->activeSelf() ? o->GetComponent<engine::ui::Label>()->text : "-");
    }
    return out;
}

// Each case shows the dialog for one set of scores and compares the player rows and the title
// line, column by column.
TEST_F(AccountPanelsTest, TheLeaderBoardListsPlayersUnderTheTitleLine) {
    struct Case {
        const char* name;
        LeaderBoardData data;
        bool showPoints;
        std::vector<std::vector<std::string>> rows;
        std::vector<std::string> title;
    };
    const std::vector<std::string> titleWithPoints{"Rank", "Name", "Score", "Points", "Hints"};
    const std::vector<std::string> titleNoPoints{"Rank", "Name", "Score", "-", "Hints"};
    // Entries named device are dropped in any of the spellings used here, and the others keep
    // their own rank: with the second entry gone, Bob is still "3)". Rank 0 gives an empty rank
    // text. When there are no entries at all, the title line keeps its Points heading although
    // showPoints is false, whereas a list of nothing but devices hides it.
    const Case cases[] = {
        {"Players",
         {{{"Ann", 1, 50, 7, 2},
           {"device", 2, 40, 3, 1},
           {"Bob <i>", 3, 30, 2, 0},
           {"Cy", 0, 5, 0, 9}}},
         true,
         {{"1)", "Ann", "50", "7", "2"},
          {"3)", "Bob <i>", "30", "2", "0"},
          {"", "Cy", "5", "0", "9"}},
         titleWithPoints},
        {"NoPointsColumn",
         {{{"Ann", 1, 50, 7, 2}}},
         false,
         {{"1)", "Ann", "50", "-", "2"}},
         titleNoPoints},
        {"OnlyDevices",
         {{{"DEVICE", 1, 5, 1, 1}, {"Device", 2, 4, 1, 1}}},
         false,
         {},
         titleNoPoints},
        {"Empty", {}, false, {}, titleWithPoints},
    };
    DialogDisplay* dialogs = Dialogs();
    ASSERT_NE(dialogs, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new menu system per case, so the scene code of the previous case has no effect.
        App::MS = std::make_shared<MenuSystem>();
        auto list = std::make_shared<MenuList>();
        list->code = "MAIN";
        // The Points column follows the scene code of the MAIN list: shown when it is empty,
        // hidden when it is set.
        list->SceneCode = c.showPoints ? "" : "SC1";
        App::MS->MenuList = std::vector<std::shared_ptr<MenuList>>{list};
        App::MS->CreateDict();
        dialogs->DisplayLeaderBoardDialog(c.data);
        h.RunFrames(1);
        auto* rows = engine::FindFirst<LeaderBoardDLGRows>();
        ASSERT_NE(rows, nullptr);
        Dialog* shown = Top();
        ASSERT_NE(shown, nullptr);
        // The rows are taken from the topmost dialog and not from the first object found in the
        // scene, so a dialog left over from an earlier case cannot be compared by mistake.
        auto* mine = shown->object()->GetComponentInChildren<LeaderBoardDLGRows>();
        ASSERT_NE(mine, nullptr);
        // Fatal on purpose: the loop below indexes LBDEntries by the expected rows and would run
        // past the end of a shorter list.
        ASSERT_EQ(mine->LBDEntries.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(RowTexts(mine->LBDEntries[i]), c.rows[i]) << i;
        EXPECT_EQ(RowTexts(mine->HintLine->object()), c.title);
        EXPECT_TRUE(mine->HintLine->object()->activeSelf());
        shown->Close();
        // Gives the closed dialog time to go before the next case opens its own.
        h.RunFor(1);
    }
}

// --- Switching accounts through the panel -------------------------------------------------

TEST_F(SignInTest, SwitchingAccountsThroughThePanelSignsInTheOtherPlayerWithTheirData) {
    auto made = client->auth().CreateUserWithEmail("ann@example.com", "pw-ann-1234", "Ann");
    ASSERT_TRUE(engine::cloud::testing::LocalCloud::Await(made));
    const std::string annUid = client->auth().CurrentUser()->uid;
    // Creating the account also signed it in. Her id is noted first, then she is signed out, so
    // that the game starts without her.
    client->auth().SignOut();

    // The services are in place before the first scene loads, since the boot and login scenes run
    // on them.
    App::gameServices().CreatePersistentServices = CreateCloudServices;
    InstallSignInServices();
    h.Register("TestBoot", BuildTestBoot);
    h.Register(kLoginSceneName, BuildLoginScene);
    // Each load of the main menu is counted, which is how the test notices that a sign-in has been
    // completed.
    h.Register(kMainMenu, [this](engine::Scene& scene) {
        ++menuLoads;
        BuildMenuWithPanels(scene);
    });
    h.LoadScene("TestBoot");
    h.LoadScene(kLoginSceneName);
    ASSERT_TRUE(RunToOutcome());
    ASSERT_TRUE(InMainMenu());
    // The starting point: the first run ends in the menu as a device player, whose id must differ
    // from ann's later on.
    ASSERT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Device);
    const std::string deviceUid = GoogleCloudAuthentication::UserId();
    const auto fetchesBefore = recorder.CallsTo("GetGameSettings31").size();

    MenuServices::SetupLoginScreen(LoginMenuType::Login, false);
    auto* panel = engine::FindFirst<LoginPanel>();
    ASSERT_NE(panel, nullptr);
    panel->EmailAddrIF->SetText("ann@example.com");
    panel->PasswordIF->SetText("pw-ann-1234");
    // Dropped before the switch, so that finding a menu system afterwards proves a new import.
    App::MS.reset();
    ASSERT_TRUE(uit::Press("LoginPanel/LoginBut"));
    // The first load came from the device sign-in, so the second one marks the end of the switch.
    // If it never comes, the message of the topmost dialog is printed as a hint.
    ASSERT_TRUE(h.RunUntil([this] { return menuLoads == 2; }, 120)) << Message(Top());
    EXPECT_NE(GoogleCloudAuthentication::UserId(), deviceUid);
    // Being someone other than the device player is not enough; it has to be the account created
    // at the start.
    EXPECT_EQ(GoogleCloudAuthentication::UserId(), annUid);
    ASSERT_NE(App::CurrentUserLogin, nullptr);
    EXPECT_EQ(App::CurrentUserLogin->UserName, "ann@example.com");
    EXPECT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Game);
    EXPECT_EQ(App::CurrentUserLogin->DisplayName, "Ann");
    // The password is kept in the credentials store for the next sign-in, while the last check
    // makes sure that it never reached the log.
    EXPECT_EQ(engine::Credentials::Get("LAST-LoginDetails"), "pw-ann-1234");
    // A higher count shows that the settings were fetched again for the new player.
    EXPECT_GT(recorder.CallsTo("GetGameSettings31").size(), fetchesBefore);
    EXPECT_NE(App::MS, nullptr) << "the menu system was imported again";
    EXPECT_TRUE(App::GSDataLoaded);
    EXPECT_FALSE(log.Contains("pw-ann-1234"));
}

}  // namespace
