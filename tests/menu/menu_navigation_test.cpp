/*
 * Drives the open menu through its panels and checks which screen is current, which panels show
 * and which visits are reported. Most cases are rows of a table whose steps act on the scene
 * display, with key presses and waits going through the fixture; one shared test body then
 * compares the end state. Separate tests cover the download text, the sign-in and developer
 * buttons, and the key reader. Panels open and close over time, so the steps wait before they
 * look.
 */
#include "core/app/event_manager.h"
#include "core/boot/connecting_panel_builder.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "engine/core/input.h"
#include "engine/prefs/prefs.h"
#include "menu_scene_env.h"
#include "play/game_handle_key_presses.h"

#include <functional>
#include <ostream>

namespace {

using namespace menu_test;

// One row: the steps to run on an open menu and the state expected after them. The reports are
// compared in order and in full, so an extra visit fails the row as well as a missing one.
struct NavCase {
    const char* name;
    std::function<void(MenuSceneTest&, MenuSceneDisplay&)> steps;
    // Analytics reports, "visited<from".
    std::vector<std::string> reports;
    SDScreenList screen;
    // The panels shown at the end.
    std::vector<std::string> shown;
};

// Lets GoogleTest name the row in a failure; the struct holds a std::function, which has no
// readable form.
void PrintTo(const NavCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuNavigation : public MenuSceneTest, public ::testing::WithParamInterface<NavCase> {
  protected:
    // Two frames let the press be read and acted on; the closing of a panel may need a further
    // Wait.
    void Back() {
        engine::Input::PressKey(engine::Key::Escape);
        h.RunFrames(2);
    }
    void Wait(double s) { h.RunFor(s); }

  public:
    // The table's lambdas are not members and cannot reach the protected helpers; Steps is the one
    // way in.
    friend struct Steps;
};

// What the steps may do on the fixture.
struct Steps {
    // The downcast holds because ScreensAndTheBackKey passes its own fixture, which is a
    // MenuNavigation. Steps must not be used from a plain MenuSceneTest.
    static void Back(MenuSceneTest& t) { static_cast<MenuNavigation&>(t).Back(); }
    static void Wait(MenuSceneTest& t, double s) { static_cast<MenuNavigation&>(t).Wait(s); }
};

// A view still playing its show animation counts as shown, and a null view or one under an
// inactive parent does not.
bool Shown(engine::ui::UIView* v) {
    return v && v->object()->activeInHierarchy() && (v->isVisible() || v->isShowing());
}

const NavCase kNav[] = {
    {"the back key on the menu does nothing",
     [](MenuSceneTest& t, MenuSceneDisplay&) { Steps::Back(t); },
     {},
     SDScreenList::Main,
     {}},
    {"the back key closes the settings panel",
     [](MenuSceneTest& t, MenuSceneDisplay& sd) {
         // Opening and closing each report one visit, and the close names the panel just left as
         // its origin.
         sd.OpenUserSetup();
         Steps::Wait(t, 1);
         Steps::Back(t);
         Steps::Wait(t, 1);
     },
     {"Setup<Main", "Main<Setup"},
     SDScreenList::Main,
     {}},
    {"from information to settings: close, 0.4 s, open",
     [](MenuSceneTest& t, MenuSceneDisplay& sd) {
         sd.OpenInformationPanel();
         Steps::Wait(t, 1);
         // The new screen is recorded at once, as Setup<Information. Closing the old panel then
         // reports Main<Setup, and the delayed opening reports Setup<Main. The checks fall at 0.2
         // s and 0.7 s, on either side of the 0.4 s interval.
         sd.ChangeInfoToSetupScreen();
         Steps::Wait(t, 0.2);
         EXPECT_FALSE(Shown(sd.UserSetupPanelUIE.get())) << "not before the interval";
         Steps::Wait(t, 0.5);
     },
     {"Information<Main", "Setup<Information", "Main<Setup", "Setup<Main"},
     SDScreenList::Setup,
     {"UserSetupPanel"}},
    {"a change to the menu from settings closes them after the wait and opens nothing",
     [](MenuSceneTest& t, MenuSceneDisplay& sd) {
         sd.OpenUserSetup();
         Steps::Wait(t, 1);
         // With a wait of 0.5 s the panel is still up at 0.2 s and gone by 1.7 s. The change and
         // the close each report a visit to Main, hence Main<Main at the end.
         sd.ChangeScreen(SDScreenList::Main, 0.5f);
         Steps::Wait(t, 0.2);
         EXPECT_TRUE(Shown(sd.UserSetupPanelUIE.get())) << "the wait comes first";
         Steps::Wait(t, 1.5);
     },
     {"Setup<Main", "Main<Setup", "Main<Main"},
     SDScreenList::Main,
     {}},
    {"a change to AsIs only records the visit",
     [](MenuSceneTest& t, MenuSceneDisplay& sd) {
         // AsIs becomes the current screen, yet no panel opens or closes.
         sd.ChangeScreen(SDScreenList::AsIs, 0);
         Steps::Wait(t, 1);
     },
     {"AsIs<Main"},
     SDScreenList::AsIs,
     {}},
    {"the back key over a dialog hides it and restores the screen under it",
     [](MenuSceneTest& t, MenuSceneDisplay& sd) {
         sd.OpenUserSetup();
         Steps::Wait(t, 1);
         // The settings panel stays open beneath the dialog, so the back key must take away the
         // dialog alone. The return to Setup adds no report of its own.
         sd.OpenedDialogPanel(nullptr);
         Steps::Back(t);
     },
     {"Setup<Main", "InfoPanel<Setup"},
     SDScreenList::Setup,
     {"UserSetupPanel"}},
    // The small-portrait information panel: in portrait below the size limit only.
    {"in portrait the information panel is the small-portrait one (limit 9999 inches)",
     [](MenuSceneTest& t, MenuSceneDisplay& sd) {
         // Set before the panel opens, since the choice between the two layouts is made then.
         KWScreenOrientationManager::CurrentScreenOrientation = KWScreenOrientation::Portrait;
         sd.OpenInformationPanel();
         Steps::Wait(t, 1);
     },
     {"Information<Main"},
     SDScreenList::Information,
     {"InformationPanel_Portrait"}},
    {"in portrait above the size limit the information panel is the landscape one",
     [](MenuSceneTest& t, MenuSceneDisplay& sd) {
         KWScreenOrientationManager::CurrentScreenOrientation = KWScreenOrientation::Portrait;
         // One inch is smaller than the test's screen, so portrait alone is not enough to get the
         // small panel.
         App::CSI->InforDialogPortraitMaxSizeInches = 1;
         sd.OpenInformationPanel();
         Steps::Wait(t, 1);
     },
     {"Information<Main"},
     SDScreenList::Information,
     {"InformationPanel"}},
    {"in landscape the information panel is the landscape one",
     [](MenuSceneTest& t, MenuSceneDisplay& sd) {
         sd.OpenInformationPanel();
         Steps::Wait(t, 1);
     },
     {"Information<Main"},
     SDScreenList::Information,
     {"InformationPanel"}},
    {"an orientation change closes the information panel",
     [](MenuSceneTest& t, MenuSceneDisplay& sd) {
         sd.OpenInformationPanel();
         Steps::Wait(t, 1);
         // Only the event is sent and the orientation value stays as it was, so the event by
         // itself closes the panel.
         EventManager::TriggerEvent(EventManager::ORIENTCHANGE);
         Steps::Wait(t, 1);
     },
     {"Information<Main", "Main<Information"},
     SDScreenList::Main,
     {}},
};

TEST_P(MenuNavigation, ScreensAndTheBackKey) {
    const NavCase& c = GetParam();
    UseLevels({"A"});
    ASSERT_TRUE(OpenMenu());
    std::vector<std::string> reports;
    // Hooked up after the menu is open, so visits reported during start-up do not enter the list.
    MenuServices::ReportScreenVisit = [&](const std::string& visit, const std::string& from) {
        reports.push_back(visit + "<" + from);
    };
    c.steps(*this, *sd);
    EXPECT_EQ(reports, c.reports);
    EXPECT_EQ(sd->CurentScreen, c.screen);
    std::vector<std::string> shown;
    // The order of this list fixes the order of the names in shown. No row expects the login
    // panel, so each row also checks that it stays closed.
    for (auto* panel : {sd->UserSetupPanelUIE.get(), sd->InformationPanel.get(),
                        sd->InformationPanel_Portrait.get(), sd->LoginPanelUIE.get()})
        if (Shown(panel))
            shown.push_back(panel->object()->name());
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, MenuNavigation, ::testing::ValuesIn(kNav));

TEST_F(MenuSceneTest, DownloadCountsShowOnceEachAndThenFinished) {
    // The panel is made first because the count is written into its text, reached through
    // connectingtext::instance.
    CreateConnectingPanel();
    UseLevels({"A"});
    ASSERT_TRUE(OpenMenu());
    connectingtext* ct = connectingtext::instance.get();
    ASSERT_NE(ct, nullptr);
    std::vector<std::string> texts;
    for (int n : {3, 3, 0}) {
        // Cleared before each call, so an empty text afterwards means that the call wrote nothing.
        ct->ConnectText->text = "";
        sd->SetConnectDownloadText(n);
        texts.push_back(ct->ConnectText->text);
    }
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[0].find("Downloads: 3 icons."), std::string::npos) << texts[0];
    EXPECT_EQ(texts[1], "") << "the same count is not shown again";
    EXPECT_NE(texts[2].find("Downloads Finished."), std::string::npos) << texts[2];
}

}  // namespace

namespace {

using namespace menu_test;

TEST_F(MenuSceneTest, SignInAndDeveloperButtonsFollowTheAccountAndTheStoredSwitches) {
    // Inputs first, then the expected state of the three buttons. The Google button needs an
    // account without Google and the drop-down off; the login button follows the drop-down; the
    // secret button needs either the stored switch or setup access.
    struct Case {
        const char* name;
        bool account, hasGoogle;
        int dropDown, secret;
        bool setupAccess;
        bool google, login, secretShown;
    };
    const Case cases[] = {
        {"no account: no Google button", false, false, 0, 0, false, false, false, false},
        {"an account without Google", true, false, 0, 0, false, true, false, false},
        {"an account with Google", true, true, 0, 0, false, false, false, false},
        {"the drop-down hides the Google button", true, false, 1, 0, false, false, true, false},
        {"the stored secret switch", false, false, 0, 1, false, false, false, true},
        {"setup access", false, false, 0, 0, true, false, false, true},
    };
    UseLevels({"A"});
    ASSERT_TRUE(OpenMenu());
    // All rows run on one open menu, so each row sets every input, or a value would leak in from
    // the row before.
    for (const auto& c : cases) {
        if (c.account) {
            GoogleCloudAuthentication::LastLoginGAD = std::make_shared<GoogleAuthDetails>();
            GoogleCloudAuthentication::LastLoginGAD->HasGoogle = c.hasGoogle;
        } else {
            GoogleCloudAuthentication::LastLoginGAD.reset();
        }
        engine::Prefs::SetInt("ShowLoginDropDown", c.dropDown);
        MenuSceneDisplay::SetShowSecretButtonOverride(c.secret == 1);
        App::US->AllowSetupAccess = c.setupAccess;
        sd->SetLoginSecretButtons();
        // activeSelf reads the button's own switch, whatever the state of its parents.
        EXPECT_EQ(sd->GoogleLoginButton->object()->activeSelf(), c.google) << c.name;
        EXPECT_EQ(sd->LoginButton->object()->activeSelf(), c.login) << c.name;
        EXPECT_EQ(sd->SecretSetupButton->object()->activeSelf(), c.secretShown) << c.name;
    }
    // The login details are static and would otherwise stay set after the test.
    GoogleCloudAuthentication::LastLoginGAD.reset();
}

}  // namespace

namespace {

using namespace menu_test;

TEST_F(MenuSceneTest, TheMenusKeyReaderClosesTheOpenPanelAndAPauseChangesNothing) {
    UseLevels({"A"});
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(sd->GHKP);
    EXPECT_EQ(sd->GHKP->object(), sd->object());
    sd->OpenUserSetup();
    h.RunFor(1);
    // A pause and resume with a panel open; the screen must still be Setup a second later.
    sd->GHKP->OnApplicationPause(true);
    sd->GHKP->OnApplicationPause(false);
    h.RunFor(1);
    EXPECT_EQ(sd->CurentScreen, SDScreenList::Setup);
    // A control bound to the reader does what the back key does.
    sd->GHKP->HandleBackButton();
    h.RunFor(1);
    EXPECT_EQ(sd->CurentScreen, SDScreenList::Main);
}

}  // namespace
