/*
 * Builds the information panel in a small scene and checks the text and sub-panels it shows for
 * given settings, logins and hint counts. Time comes from the harness clock, so the countdown can
 * be compared to the second. A test usually sets the shared App state, opens the scene, and then
 * fills the panel through Init, SetHints or the opening of the screen. The database and the
 * opening of web pages are replaced by recorders, which the tests set up or read back.
 */
#include "menu/info_panel.h"
#include "core/app/event_manager.h"
#include "core/player/level_states.h"
#include "core/player/user_login.h"
#include "core/player/user_settings.h"
#include "core/zrf/zrf_device.h"
#include "engine/core/application.h"
#include "engine/ui/builders.h"
#include "menu/menu_panels_builder.h"
#include "menu/menu_scene_display.h"
#include "menu_test_env.h"
#include "tests/support/recording_db_access.h"

#include <chrono>
#include <ostream>

namespace {

using namespace menu_test;
using namespace std::chrono_literals;

constexpr const char* kScene = "Info Panel";

class InfoPanelTest : public ::testing::Test {
  protected:
    InfoPanelTest() {
        ResetMenuState();
        engine::Application::Reset();
        engine::Scenes::ClearRegistrations();
        // Only registers how the scene is built. The objects are made when Open loads it, which
        // leaves a test time to change settings first.
        h.Register(kScene, [](engine::Scene&) {
            engine::Object::Create("EventManager")->AddComponent<EventManager>();
            auto* screen = engine::Object::Create("Screen")->AddComponent<MenuSceneDisplay>();
            auto* canvas = engine::ui::CreateCanvas("UserSetupCanvas", 1, {1920, 1080});
            auto* element = engine::ui::CreateElement("InformationPanel", canvas->object());
            screen->IFP = BuildInfoPanel(element->object(), screen);
        });
        db.Register();
    }
    ~InfoPanelTest() override {
        engine::Scenes::ClearRegistrations();
        engine::Application::Reset();
        ResetMenuState();
    }
    void Open() {
        h.LoadScene(kScene);
        h.RunFrames(1);
        sd = engine::FindFirst<MenuSceneDisplay>();
        panel = engine::FindFirst<InfoPanel>();
        ASSERT_NE(panel, nullptr);
    }
    // Puts a new login in place of the current one. A panel that is already filled keeps its old
    // text until Init runs again.
    static void Login(LoginTypeEnum type, std::string display, std::string user = "DEVICE") {
        auto login = std::make_shared<UserLogin>();
        login->LoginType = type;
        login->DisplayName = std::move(display);
        login->UserName = std::move(user);
        App::CurrentUserLogin = login;
    }

    // Declared before the harness and therefore destroyed after it, so it is still there while the
    // scene goes away.
    RecordingDbAccess db;
    engine::testing::Harness h;
    MenuSceneDisplay* sd = nullptr;
    InfoPanel* panel = nullptr;
};

// The countdown's forms ------------------------------------------------------------------------

struct TimeCase {
    const char* name;
    std::chrono::seconds left;
    const char* text;
};
// GoogleTest finds this by the argument's type and prints the case name in place of the raw bytes.
void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.name;
}

// The form changes at one hour and at 48 hours: minutes and seconds below the first, hours and
// minutes between them, whole days from the second on. Parts are cut off and not rounded, so 84
// hours, or 3.5 days, read as "3 Days". The unit stays plural for 1, and a negative time counts as
// zero.
const TimeCase kTimes[] = {
    {"thirty hours", 30h, "30 Hours 0 Minutes"},
    {"just under an hour", 59min + 5s, "59 Minutes \n5 Seconds"},
    {"exactly an hour", 1h, "1 Hours 0 Minutes"},
    {"just under two days", 47h + 59min + 59s, "47 Hours 59 Minutes"},
    {"exactly two days", 48h, "2 Days"},
    {"three and a half days", 84h, "3 Days"},
    {"nothing left", 0s, "0 Minutes \n0 Seconds"},
    {"overdue reads as nothing left", -5min, "0 Minutes \n0 Seconds"},
};

class TimeLeftForms : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeLeftForms, Text) {
    EXPECT_EQ(InfoPanel::TimeLeft(GetParam().left), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Forms, TimeLeftForms, ::testing::ValuesIn(kTimes));

// The hints line on the virtual clock -----------------------------------------------------------

TEST_F(InfoPanelTest, TheCountdownRunsWhileTheScreenIsInView) {
    // Refreshes the line each second, so the text below is right to the second.
    App::CSI->HintUpdateInterval = 1;
    App::CSI->DailyHints = 20;
    Open();
    App::US->SetDailyHints(0);  // none left; the refill is an hour away
    sd->OpenInformationPanel();
    EXPECT_EQ(panel->HintsLeft_Title->text, "More hints in ");
    // The refill's date is stored to the whole second, and the clock is a frame past it.
    EXPECT_EQ(panel->HintsLeft_Status->text, "59 Minutes \n59 Seconds");
    h.RunFor(65);
    // From 59:59, 65 seconds earlier is 58:54.
    EXPECT_EQ(panel->HintsLeft_Status->text, "58 Minutes \n54 Seconds");
    // Off the screen the line stays as it was.
    sd->CurentScreen = SDScreenList::Main;
    h.RunFor(60);
    // Had the line gone on, it would now read 57 minutes and 54 seconds.
    EXPECT_EQ(panel->HintsLeft_Status->text, "58 Minutes \n54 Seconds");
    sd->CurentScreen = SDScreenList::Information;
    // Puts the refill one second in the past, so the next frame must grant the 20 daily hints and
    // switch the title back.
    App::US->LastHintUpdateDT(engine::Clock::Now() - 1h - 1s);  // the refill is due
    h.RunFrames(1);
    EXPECT_EQ(panel->HintsLeft_Title->text, "Hints Left:");
    EXPECT_EQ(panel->HintsLeft_Status->text, "20");
}

TEST_F(InfoPanelTest, InfiniteHintsWhateverTheCount) {
    Open();
    App::US->SetDailyHints(0);
    App::US->UC.InfinHints = true;
    panel->SetHints();
    EXPECT_EQ(panel->HintsLeft_Title->text, "Hints Left:");
    EXPECT_EQ(panel->HintsLeft_Status->text, "Infinite");
    // The flag hides the count but does not change it: the 7 appears once the flag is off.
    App::US->HintsLefts = 7;
    panel->SetHints();
    EXPECT_EQ(panel->HintsLeft_Status->text, "Infinite");
    App::US->UC.InfinHints = false;
    panel->SetHints();
    EXPECT_EQ(panel->HintsLeft_Status->text, "7");
}

// The greeting ----------------------------------------------------------------------------------

struct HelloCase {
    const char* name;
    LoginTypeEnum type;
    const char* display;
    const char* user;
    bool devMode, connected;
    bool shown;
    const char* greeted;
};
void PrintTo(const HelloCase& c, std::ostream* os) {
    *os << c.name;
}

// The greeting is the name and a space. Developer mode adds "?" if the database is not connected,
// then "-" and the login code, as in "Gus ?-GO". A blank name falls back to the user name for an
// e-mail login, while a Google login keeps the blank, which with the added space makes two.
const HelloCase kHellos[] = {
    {"a device player without a name", LoginTypeEnum::Device, "", "DEVICE", false, true, false, ""},
    {"a device player named DEVICE", LoginTypeEnum::Device, "DEVICE", "DEVICE", false, true, false,
     ""},
    {"a device player with a name", LoginTypeEnum::Device, "Ann", "DEVICE", false, true, true,
     "Ann "},
    {"an e-mail player with a blank name: the user name", LoginTypeEnum::Game, "  ",
     "ann@example.com", false, true, true, "ann@example.com "},
    {"a Google player with a blank name keeps it", LoginTypeEnum::Google, " ", "g-1", false, true,
     true, "  "},
    {"developer mode without a connection", LoginTypeEnum::Google, "Gus", "g-1", true, false, true,
     "Gus ?-GO"},
    {"developer mode connected", LoginTypeEnum::Game, "Eve", "eve@example.com", true, true, true,
     "Eve -GA"},
};

// The base fixture is already a Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Greeting : public InfoPanelTest, public ::testing::WithParamInterface<HelloCase> {};

TEST_P(Greeting, Rules) {
    const HelloCase& c = GetParam();
    Login(c.type, c.display, c.user);
    App::CSI->DevMode = c.devMode;
    db.answers.DBConnected = c.connected;
    Open();
    panel->Init();
    EXPECT_EQ(panel->HelloPanel->object()->activeSelf(), c.shown);
    // With the greeting hidden its text does not matter, so it is not compared.
    if (c.shown)
        EXPECT_EQ(panel->UserName_Title->text, c.greeted);
}
INSTANTIATE_TEST_SUITE_P(Logins, Greeting, ::testing::ValuesIn(kHellos));

TEST_F(InfoPanelTest, LoginCodes) {
    const std::pair<LoginTypeEnum, const char*> codes[] = {{LoginTypeEnum::Device, "DE"},
                                                           {LoginTypeEnum::Game, "GA"},
                                                           {LoginTypeEnum::Facebook, "FA"},
                                                           {LoginTypeEnum::Google, "GO"},
                                                           {LoginTypeEnum::GooglePlayGames, "GO"}};
    for (auto [type, code] : codes) {
        Login(type, "x");
        // Needs no scene, as the code comes from the current login alone. Both Google logins share
        // "GO".
        EXPECT_EQ(InfoPanel::Loginsymbol(), code);
    }
}

// Filling the panel -----------------------------------------------------------------------------

TEST_F(InfoPanelTest, VersionScoreFeaturesAndLinks) {
    Login(LoginTypeEnum::Device, "");
    App::CSI->ShowLightsOnOff = true;
    // This setting works the other way round from the ones near it: true hides its panel.
    App::CSI->DisableSngClckMag = true;
    App::CSI->ShowMagGlassClick = false;
    App::CSI->ShowZoomPinchInfoButton = true;
    App::UserLevelScores = std::make_shared<LevelStates>();
    Open();
    sd->OpenInformationPanel();
    EXPECT_EQ(panel->VersionNo_Status->text, "Version: " + ZRF::X::BuildVersion() + ".DE");
    EXPECT_EQ(panel->Score_Status->text, "0");
    EXPECT_TRUE(panel->GoogleLogin->object()->activeSelf());
    EXPECT_FALSE(panel->AccountLogin->object()->activeSelf());
    EXPECT_TRUE(panel->LightsPanel->object()->activeSelf());
    EXPECT_FALSE(panel->SngMagPanel->object()->activeSelf());
    EXPECT_FALSE(panel->MagGlassPanel->object()->activeSelf());
    EXPECT_TRUE(panel->ZoomPinchPanel->object()->activeSelf());

    Login(LoginTypeEnum::Google, "Gus");
    // The new login shows only after the panel is filled again, and a Google player is no longer
    // offered the Google login.
    panel->Init();
    EXPECT_FALSE(panel->GoogleLogin->object()->activeSelf());

    App::CSI->ZarvoWebUrl = "https://zarvo.example/";
    App::CSI->ZarvoFBUrl = "file:///etc/passwd";  // not a web page: refused
    panel->OpenZarvoWebsite();
    panel->OpenZarvoFacebook();
    App::CSI->ZarvoWebUrl = "javascript:alert(1)";
    panel->OpenZarvoWebsite();
    App::CSI->ZarvoDataPrivacyWebsite = "HTTP://privacy.example/";
    panel->ShowGDPRStatement();
    // Four calls leave two pages. Only web addresses pass, the scheme is matched in either case,
    // and the text is handed on unchanged.
    EXPECT_EQ(engine::Application::openedUrls(),
              (std::vector<std::string>{"https://zarvo.example/", "HTTP://privacy.example/"}));
}

}  // namespace
