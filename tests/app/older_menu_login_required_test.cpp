// layers: also tests/data, tests/menu (the older menu signs in on the cloud client's fixture)
// The older main menu as the program registers it, on the embedded cloud: its level list
// shows the account's sign-in marker in the menu's bar. After a device start the prompt moves
// once and comes to rest; after an e-mail start the prompt hides and the player's name shows,
// with "?" when the database is not connected and the login's code in developer mode. The
// prompt, pressed, runs the platform's social sign-in.
#include "account/login_required.h"
#include "account/social_manager.h"
#include "app/scenes.h"
#include "core/app/main_menu.h"
#include "core/dialogs/dialog.h"
#include "core/player/user_login.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/testing.h"
#include "menu/main_menu_scene_builder.h"
#include "menu/main_menu_update.h"
#include "menu/menu_manager.h"
#include "play/chg_sprite_transform.h"
#include "tests/data/cloud_client/cloud_client_test_env.h"
#include "tests/menu/menu_test_env.h"

#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace cloud_client_test;
namespace uit = engine::ui::testing;

class OlderMenuLoginRequiredTest : public CloudClientTest {
  protected:
    void SetUp() override {
        KWScreenOrientationManager::CurrentScreenOrientation = KWScreenOrientation::Landscape;
        CloudClientTest::SetUp();
        engine::DontDestroyOnLoad(auth->object());
        menu_test::ThreeColumnScreen();
        App::CSI->InitIconLoadTimeout = 1;  // the fixture's icons are not served
        engine::Scenes::ClearRegistrations();
        zarvo::RegisterScenes();
        // The menu version this controller reads.
        const auto file = h.dataDir() / "content" / "Menu Exp Live.json";
        std::ifstream in(file);
        json menu = json::parse(in);
        in.close();
        menu["VersionNo"] = 1;
        std::ofstream(file) << menu.dump();
    }
    void TearDown() override {
        engine::Scenes::ClearRegistrations();
        menu_test::ResetMenuState();
        CloudClientTest::TearDown();
    }

    // The older menu until it runs with its level list open.
    bool Run() {
        h.LoadScene(kOlderMainMenuSceneName);
        auto* older = engine::FindFirst<MainMenuUpdate>();
        auto* manager = engine::FindFirst<MenuManager>();
        return older && manager &&
               h.RunUntil(
                   [&] {
                       return older->pInitialised == MMProgressStatus::RunningMenu &&
                              manager->CurrentMenuItem == eMenuList::Levels;
                   },
                   3600);
    }
    // An e-mail account on the backend, stored as the login of the next start.
    void StoreEmailAccount() {
        db->AuthAddUser("pat@zarvo.test", "Secret-Pw-1", "Pat");
        ASSERT_TRUE(SignInDone());
        ASSERT_TRUE(db->DBConnected()) << App::LastGSErrorJSON;
        ASSERT_TRUE(CallsDone());
        db->Reset();
        App::CurrentUserLogin.reset();
        App::LastUserLogin.reset();
        App::InitFirstLoginAttempt = true;
        UserLogin login;
        login.UserName = "pat@zarvo.test";
        login.Password = "Secret-Pw-1";
        login.DisplayName = "Pat";
        login.LoginType = LoginTypeEnum::Game;
        login.SaveToPrefs(true);
        engine::Prefs::SetString("FirstRun", "NO");
    }

    static loginrequired* Marker() {
        return uit::FindComponent<loginrequired>("MenuControlsPanel/loginrequired", true);
    }
    static engine::Object* Prompt() { return uit::Find("MenuControlsPanel/loginrequired", true); }
    static std::string Name() { return uit::TextOf("MenuCanvas/LoginRequiredName"); }
};

TEST_F(OlderMenuLoginRequiredTest, TheMenuPlacesTheMarkerAndItsRefresh) {
    h.LoadScene(kOlderMainMenuSceneName);
    auto* manager = engine::FindFirst<MenuManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(static_cast<bool>(manager->LoginRequiredObj)) << "the panel switch refreshes it";
    ASSERT_NE(Marker(), nullptr);
    EXPECT_EQ(Marker()->object(), Prompt());
    EXPECT_NE(Marker()->CST.get(), nullptr);
    EXPECT_NE(Marker()->DisplayNameText.get(), nullptr);
    EXPECT_NE(Prompt()->GetComponent<SocialManager>(), nullptr);
    EXPECT_FALSE(Prompt()->activeSelf()) << "hidden until the levels open";
}

TEST_F(OlderMenuLoginRequiredTest, ADeviceStartPromptsOnceThenThePromptRests) {
    ASSERT_TRUE(Run());
    ASSERT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Device);
    ASSERT_NE(Prompt(), nullptr);
    EXPECT_TRUE(Prompt()->activeInHierarchy());
    EXPECT_EQ(Name(), "");
    auto* move = Prompt()->GetComponent<ChgSpriteTransform>();
    h.RunFor(2);
    EXPECT_FALSE(move->IsMoving) << "the prompt moves once";
    EXPECT_EQ(Prompt()->transform.localScale.x, 1);
    EXPECT_TRUE(Prompt()->activeInHierarchy()) << "and stays in view";
    // Opening the levels again plays it again.
    auto* manager = engine::FindFirst<MenuManager>();
    manager->ChangeMenuItem(eMenuList::Setup);
    h.RunFor(1);
    manager->ChangeMenuItem(eMenuList::Levels);
    h.RunFor(0.5);
    EXPECT_TRUE(move->IsMoving);

    // Pressed, the prompt signs the local player in to the platform's social service.
    client->social().platform = "TestPlatform";
    client->social().SetLocalUser({"Pat", "p-77", false});
    h.RunFor(1);
    ASSERT_TRUE(uit::Press("MenuControlsPanel/loginrequired"));
    h.RunFor(0.5);
    bool shown = false;
    for (Dialog* d : engine::FindAll<Dialog>())
        if (!d->GetIsTemplate() && d->object()->activeInHierarchy() && d->contentText &&
            d->contentText->text ==
                "Username: Pat\nUser ID: p-77\nPlatform: TestPlatform\nIsUnderage: False")
            shown = true;
    EXPECT_TRUE(shown) << "the social sign-in's dialog";
}

struct NameCase {
    const char* name;
    bool devMode;
    bool connected;
    const char* shown;
};
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class SignedInNameTest : public OlderMenuLoginRequiredTest,
                         public ::testing::WithParamInterface<NameCase> {};

TEST_P(SignedInNameTest, AnEmailStartShowsTheNameInPlaceOfThePrompt) {
    const NameCase& c = GetParam();
    StoreEmailAccount();
    App::CSI->DevMode = c.devMode;
    ASSERT_TRUE(Run());
    ASSERT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Game);
    if (!c.connected) {
        // Offline: the connection is gone when the player comes back from a game.
        GoogleCloudAuthentication::IsConnected = false;
        MainMenu::GoneToPlayGame = true;
        ASSERT_TRUE(Run());
    }
    App::CSI->DevMode = c.devMode;  // the downloaded settings replaced the switch
    engine::FindFirst<MenuManager>()->OpenMenuItem(eMenuList::Levels);
    EXPECT_FALSE(Prompt()->activeSelf());
    EXPECT_EQ(Name(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, SignedInNameTest,
                         ::testing::Values(NameCase{"Online", false, true, "Pat"},
                                           NameCase{"Offline", false, false, "Pat?"},
                                           NameCase{"OnlineDeveloper", true, true, "Pat-GA"},
                                           NameCase{"OfflineDeveloper", true, false, "Pat?-GA"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
