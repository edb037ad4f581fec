// layers: also account data menu (the menu's screen, the sign-in drop-down it opens, the cloud's
// configuration the test writes)
// Each button of the main menu's control bar, and the information panel's Google entry,
// pressed as a player presses them in the running program: "Google" leads to the Google
// sign-in (the device's Google account from ZARVO_GOOGLE_IDENTITIES), "Sign in" opens the
// sign-in drop-down (or, with the drop-down off, the sign-in panel), "Scores" the
// leaderboard, and the panels close by their Close buttons.
#include "account/login_drop_down.h"
#include "core/app/app.h"
#include "core/player/user_login.h"
#include "data/server/server_config.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/testing/layout_check.h"
#include "menu/menu_scene_display.h"
#include "program_start.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace {

namespace uit = engine::ui::testing;

constexpr const char* kGoogleAccounts = R"({"GoogleIdentities": [{"idToken": "token-ann",
    "subject": "ann-subject", "email": "ann@gmail.test", "displayName": "Ann"}]})";

// The device's Google account, as its picker offers it (ZARVO_GOOGLE_IDENTITIES), for the
// whole test.
struct GoogleAccount {
    explicit GoogleAccount(const std::filesystem::path& file) : file_(file) {
        std::ofstream(file) << kGoogleAccounts;
        setenv("ZARVO_GOOGLE_IDENTITIES", file.c_str(), 1);
    }
    ~GoogleAccount() {
        unsetenv("ZARVO_GOOGLE_IDENTITIES");
        std::filesystem::remove(file_);
    }
    std::filesystem::path file_;
};

class MainMenuButtons : public ::testing::Test {
  protected:
    MainMenuButtons()
        : account(std::filesystem::temp_directory_path() /
                  ("zarvo-google-" + std::to_string(::getpid()) + ".json")),
          s(e2e::Shape{"desktop", "desktop"}, [](const std::filesystem::path& data) {
              // The game's cloud trusts the same account, as Google would.
              const auto file = data / "cloud-config.json";
              std::string error;
              nlohmann::json config;
              ASSERT_TRUE(server::ServerConfig::LoadOrCreate(file, &error, &config)) << error;
              config["GoogleIdentities"] =
                  nlohmann::json::parse(kGoogleAccounts)["GoogleIdentities"];
              std::ofstream(file) << config.dump();
          }) {}

    void SetUp() override {
        ASSERT_TRUE(s.road.BootToMenu());
        s.road.RunFor(2);
        sd = engine::FindFirst<MenuSceneDisplay>();
        ASSERT_NE(sd, nullptr);
    }
    bool GoogleSignedIn() const {
        return App::CurrentUserLogin && App::CurrentUserLogin->LoginType == LoginTypeEnum::Google &&
               s.road.MenuRunning();
    }
    static bool Shown(const char* path) {
        engine::Object* o = uit::Find(path);
        return o && o->activeInHierarchy();
    }

    GoogleAccount account;
    e2e::Start s;
    MenuSceneDisplay* sd = nullptr;
};

TEST_F(MainMenuButtons, GoogleLeadsToTheGoogleSignIn) {
    ASSERT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Device);
    ASSERT_TRUE(Shown("MenuControlsPanel/GoogleLoginButton")) << "a device player is offered it";
    ASSERT_TRUE(s.Press("MenuControlsPanel/GoogleLoginButton"));
    EXPECT_TRUE(s.road.Until([this] { return GoogleSignedIn(); }, 20))
        << "the press signs in with the device's Google account and comes back to the menu";
}

TEST_F(MainMenuButtons, TheInformationPanelsGoogleEntryLeadsToTheGoogleSignIn) {
    ASSERT_TRUE(s.Press("InfoButton"));
    ASSERT_TRUE(Shown("InformationPanel/Content/GoogleLogin"));
    ASSERT_TRUE(s.Press("InformationPanel/Content/GoogleLogin"));
    EXPECT_TRUE(s.road.Until([this] { return GoogleSignedIn(); }, 20));
}

TEST_F(MainMenuButtons, SignInOpensTheDropDownWhenItIsOnAndThePanelWhenNot) {
    MenuSceneDisplay::SetShowLoginDropDownOverride(true);
    sd->SetLoginSecretButtons();
    ASSERT_TRUE(Shown("MenuControlsPanel/LoginButton"));
    EXPECT_FALSE(Shown("MenuControlsPanel/GoogleLoginButton")) << "the drop-down offers Google";
    ASSERT_FALSE(Shown("LoginDropDown/DropDown"));
    ASSERT_TRUE(s.Press("MenuControlsPanel/LoginButton"));
    EXPECT_TRUE(Shown("LoginDropDown/DropDown"));

    // With the drop-down off, the same button opens the sign-in panel.
    auto* dropDown = engine::FindFirst<LoginDropDown>();
    ASSERT_NE(dropDown, nullptr);
    dropDown->CloseDropDown();
    MenuSceneDisplay::SetShowLoginDropDownOverride(false);
    uit::Find("MenuControlsPanel/LoginButton", true)->SetActive(true);
    ASSERT_TRUE(s.Press("MenuControlsPanel/LoginButton"));
    EXPECT_EQ(sd->CurentScreen, SDScreenList::Login);
    EXPECT_TRUE(Shown("UserSetupCanvas/LoginPanel"));
}

TEST_F(MainMenuButtons, ScoresOpensTheLeaderboardWithThePlayersStanding) {
    engine::Object* scores = uit::Find("MenuControlsPanel/LeaderboardButton", true);
    ASSERT_NE(scores, nullptr);
    scores->SetActive(true);  // shown once the player has a score
    ASSERT_TRUE(s.Press("MenuControlsPanel/LeaderboardButton"));
    // The shown copy of the dialog's template.
    engine::Object* board = nullptr;
    if (engine::Object* dialogs = uit::Find("DialogCanvas"))
        for (const auto& child : dialogs->children())
            if (child->name() == "LeaderBoardDialog" && child->activeInHierarchy())
                board = child.get();
    ASSERT_NE(board, nullptr) << "the leaderboard dialog is shown";
    engine::Object* title = board->FindChild("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::ui::Label>()->PlainText(), "Leader Board");
    // The player's own row, under the title line.
    EXPECT_NE(board->FindDescendant("Rows"), nullptr);
    EXPECT_TRUE(uit::CheckLayout(board).empty()) << uit::Describe(uit::CheckLayout(board));
    engine::Object* close = board->FindChild("Buttons/Close");
    ASSERT_NE(close, nullptr);
    engine::ui::EventSystem::Tap(engine::ui::RectOf(close)->screenRect().center());
    s.road.RunFor(1);
    EXPECT_FALSE(board->activeInHierarchy() && title->activeInHierarchy());
}

TEST_F(MainMenuButtons, TheSettingsAndInformationPanelsCloseByTheirCloseButtons) {
    ASSERT_TRUE(s.Press("MenuControlsPanel/SetupButton"));
    ASSERT_EQ(sd->CurentScreen, SDScreenList::Setup);
    ASSERT_TRUE(s.Press("UserSetupPanel/CloseButton"));
    EXPECT_EQ(sd->CurentScreen, SDScreenList::Main);
    EXPECT_FALSE(Shown("UserSetupPanel"));
    ASSERT_TRUE(s.Press("InfoButton"));
    ASSERT_EQ(sd->CurentScreen, SDScreenList::Information);
    ASSERT_TRUE(s.Press("InformationPanel/Content/CloseButton"));
    EXPECT_EQ(sd->CurentScreen, SDScreenList::Main);
    EXPECT_FALSE(Shown("InformationPanel"));
}

}  // namespace
