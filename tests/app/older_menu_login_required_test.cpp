// layers: also tests/data, tests/menu (the older menu signs in on the cloud client's fixture)
// The older main menu as the program registers it, on the embedded cloud: its level list
// shows the account's sign-in marker in the menu's bar. After a device start the prompt moves
// once and comes to rest; after an e-mail start the prompt hides and the player's name shows,
// with "?" when the database is not connected and the login's code in developer mode. The
// prompt, pressed, runs the platform's social sign-in.
#include "account/login_required.h"
#include "account/social_manager.h"
#include "app/scenes.h"
#include "engine/ui/testing.h"
#include "menu/menu_manager.h"
#include "play/chg_sprite_transform.h"
#include "tests/menu/older_menu_cloud_env.h"

#include <functional>
#include <string>

namespace {

namespace uit = engine::ui::testing;

// The older menu as the program registers it, with the account's places.
class OlderMenuLoginRequiredTest : public menu_test::OlderMenuCloudTest {
  protected:
    void SetUp() override {
        OlderMenuCloudTest::SetUp();
        engine::Scenes::ClearRegistrations();
        zarvo::RegisterScenes();
    }

    // The older menu until it runs with its level list open. The list opens the menu's
    // change gap after it is chosen, and the menu may reach its running state on either side
    // of that gap (its icons load on a worker), so the gap is waited out.
    bool RunToLevels() {
        if (!Run())
            return false;
        auto* manager = engine::FindFirst<MenuManager>();
        return manager &&
               h.RunUntil([&] { return manager->CurrentMenuItem == eMenuList::Levels; }, 60) &&
               h.RunFor(MenuManager::kChangeGapSecs);
    }
    // An e-mail account on the backend, stored as the login of the next start.
    void StoreEmailAccount() {
        MakeAccount("pat@zarvo.test", "Secret-Pw-1");
        StoreEmailLogin("pat@zarvo.test", "Secret-Pw-1");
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
    ASSERT_TRUE(RunToLevels());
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
    ASSERT_TRUE(RunToLevels());
    ASSERT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Game);
    if (!c.connected) {
        // Offline: the connection is gone when the player comes back from a game.
        GoogleCloudAuthentication::IsConnected = false;
        MainMenu::GoneToPlayGame = true;
        ASSERT_TRUE(RunToLevels());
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
