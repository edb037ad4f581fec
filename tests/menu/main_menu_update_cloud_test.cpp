// layers: also tests/data (the older menu signs in on the cloud client's test fixture)
// The older main-menu controller on the embedded cloud: the game's functions on a real
// backend, the client and its authentication as the database, the scene signing in itself.
#include "menu/menu_scene_display.h"
#include "older_menu_cloud_env.h"

#include <ostream>

namespace {

using menu_test::OlderMenuCloudTest;

TEST_F(OlderMenuCloudTest, FirstRunSignsInAsADeviceImportsAndRunsTheMenu) {
    ASSERT_TRUE(Run());
    EXPECT_TRUE(db->DBConnected());
    ASSERT_TRUE(App::CurrentUserLogin);
    EXPECT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Device);
    ASSERT_TRUE(App::MS);
    EXPECT_EQ(App::MS->StartMenuCode, "MAIN");
    // The test sets no root itself, so it must have been filled in while the menu was signed in
    // and imported.
    EXPECT_FALSE(App::MS->OverrideDirLocations->RootDir.empty());
    EXPECT_EQ(older->CurrrentLoginErrorCount, 0);
    EXPECT_TRUE(engine::FindFirst<MenuSceneDisplay>()->SceneStarted);
    EXPECT_TRUE(Dialogs().empty());
    // One sign-in must fetch the settings once; a second call would mean that a step ran twice.
    EXPECT_EQ(recorder.CallsTo("GetGameSettings31").size(), 1u);
}

TEST_F(OlderMenuCloudTest, StoredEmailLoginSignsIn) {
    MakeAccount("pat@zarvo.test", "Secret-Pw-1");
    // The account on the server and the login stored on the device are separate; the sign-in works
    // only when the two agree.
    StoreEmailLogin("pat@zarvo.test", "Secret-Pw-1");
    ASSERT_TRUE(Run());
    EXPECT_TRUE(db->DBConnected());
    ASSERT_TRUE(App::CurrentUserLogin);
    EXPECT_EQ(App::CurrentUserLogin->UserName, "pat@zarvo.test");
    EXPECT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Game);
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(OlderMenuCloudTest, AWrongPasswordIsRetriedThenTheConnectionErrorShows) {
    MakeAccount("pat@zarvo.test", "Secret-Pw-1");
    StoreEmailLogin("pat@zarvo.test", "Not-the-password");
    // With a limit of 2 the first failure is retried and the second ends the attempts, which gives
    // the count of 2 below.
    App::CSI->MaxLoginErrorCount = 2;
    // Run succeeds even though the sign-in fails: the controller still comes to its end, with a
    // dialog in place of the grid.
    ASSERT_TRUE(Run());
    EXPECT_FALSE(db->DBConnected());
    EXPECT_EQ(older->CurrrentLoginErrorCount, 2);
    EXPECT_NE(App::LastGSError.find("GSAuthentication Failed"), std::string::npos);
    EXPECT_EQ(Dialogs(), (std::vector<std::string>{
                             "Alas could not connect to Web Server.\nPlease check your Internet "
                             "connection."}));
}

// One login action of the server with its outcome: whether the grid gets built and how many
// dialogs are left open.
struct CloudActionCase {
    const char* name;
    int action;
    bool gridBuilt;
    std::size_t dialogs;
};
// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const CloudActionCase& c, std::ostream* os) {
    *os << c.name;
}
const CloudActionCase kCloudActions[] = {
    {"import", 1, true, 0},
    {"forced close", 2, false, 1},
    {"forced upgrade", 3, false, 1},
    {"straight to the grid", 4, true, 0},
};

// The server answers every sign-in with the case's login action.
class OlderMenuCloudActions : public OlderMenuCloudTest,
                              public ::testing::WithParamInterface<CloudActionCase> {
  protected:
    server::ServerConfig Config() override {
        // Starts from the fixture's own configuration, so the login action is the only thing that
        // differs between the cases.
        server::ServerConfig config = OlderMenuCloudTest::Config();
        config.LoginResponse["LoginAction"] = GetParam().action;
        return config;
    }
};

TEST_P(OlderMenuCloudActions, Road) {
    const CloudActionCase& c = GetParam();
    ASSERT_TRUE(Run());
    // Both closing actions must stop before the grid, so this is compared with the case and not
    // simply expected true.
    EXPECT_EQ(engine::FindFirst<MenuSceneDisplay>()->SceneStarted, c.gridBuilt);
    EXPECT_EQ(Dialogs().size(), c.dialogs);
}
INSTANTIATE_TEST_SUITE_P(Actions, OlderMenuCloudActions, ::testing::ValuesIn(kCloudActions));

TEST_F(OlderMenuCloudTest, AMenuOfAnotherVersionIsRefused) {
    SetMenuVersion(2);
    ASSERT_TRUE(Run());
    ASSERT_TRUE(App::MS);
    // The refused menu is still kept in App::MS; the refusal shows in the dialog.
    EXPECT_EQ(App::MS->VersionNo, 2);
    EXPECT_EQ(Dialogs(), (std::vector<std::string>{App::CSI->ForceDownloadNewVersion}));
}

}  // namespace
