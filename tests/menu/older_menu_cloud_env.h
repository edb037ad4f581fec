#pragma once
// layers: also tests/data (the older menu signs in on the cloud client's test fixture)
// The older main-menu controller on the embedded cloud: the game's functions on a real
// backend, the client and its authentication as the database, the scene signing in itself.
#include "core/app/main_menu.h"
#include "core/dialogs/dialog.h"
#include "core/player/user_login.h"
#include "engine/prefs/prefs.h"
#include "menu/main_menu_scene_builder.h"
#include "menu/main_menu_update.h"
#include "menu_test_env.h"
#include "tests/data/cloud_client/cloud_client_test_env.h"

#include <fstream>
#include <string>
#include <vector>

namespace menu_test {

using namespace cloud_client_test;

class OlderMenuCloudTest : public CloudClientTest {
  protected:
    void SetUp() override {
        // The harness started every class-wide field afresh; the cloud client's fixture has
        // set its own since, so only the screen is held in landscape here.
        KWScreenOrientationManager::CurrentScreenOrientation = KWScreenOrientation::Landscape;
        CloudClientTest::SetUp();
        engine::DontDestroyOnLoad(auth->object());
        menu_test::ThreeColumnScreen();
        App::CSI->InitIconLoadTimeout = 1;  // the fixture's icons are not served
        h.Register(kOlderMainMenuSceneName, BuildOlderMainMenuScene);
        SetMenuVersion(1);  // the version this controller reads
    }
    // The version of the menu the server hands out.
    void SetMenuVersion(int version) {
        const auto file = h.dataDir() / "content" / "Menu Exp Live.json";
        std::ifstream in(file);
        json menu = json::parse(in);
        in.close();
        menu["VersionNo"] = version;
        std::ofstream(file) << menu.dump();
    }
    void TearDown() override {
        engine::Scenes::ClearRegistrations();
        menu_test::ResetMenuState();
        CloudClientTest::TearDown();
    }

    bool Run(MMProgressStatus until = MMProgressStatus::RunningMenu) {
        h.LoadScene(kOlderMainMenuSceneName);
        older = engine::FindFirst<MainMenuUpdate>();
        if (!older)
            return false;
        return h.RunUntil([&] { return older->pInitialised == until; }, 3600);
    }
    std::vector<std::string> Dialogs() {
        h.RunFor(0.5);
        std::vector<std::string> out;
        for (Dialog* d : engine::FindAll<Dialog>())
            if (!d->GetIsTemplate() && d->object()->activeInHierarchy() && !d->returned())
                out.push_back(d->contentText->text);
        return out;
    }
    static void StoreEmailLogin(const std::string& user, const std::string& password) {
        UserLogin login;
        login.UserName = user;
        login.Password = password;
        login.LoginType = LoginTypeEnum::Game;
        login.SaveToPrefs(true);
        engine::Prefs::SetString("FirstRun", "NO");
    }
    // An e-mail account on the backend, then signed out again.
    void MakeAccount(const std::string& user, const std::string& password) {
        db->AuthAddUser(user, password, "Pat");
        ASSERT_TRUE(SignInDone());
        ASSERT_TRUE(db->DBConnected()) << App::LastGSErrorJSON;
        ASSERT_TRUE(CallsDone());
        db->Reset();
        // Signed out: the player that the sign-in left in App forgotten.
        App::UserName.clear();
        App::CurrentUserLogin.reset();
        App::LastUserLogin.reset();
        App::LastUserLoginAttempt.reset();
        App::CurrUserData.reset();
        App::UserLevelScores.reset();
        App::GSDataLoaded = false;
        App::InitFirstLoginAttempt = true;
        App::US = std::make_shared<UserSettings>();
        App::CSI = std::make_shared<CurrentSettings>();
        App::MS.reset();
        App::RegisterDbAccess(db);
    }

    MainMenuUpdate* older = nullptr;
};

}  // namespace menu_test
