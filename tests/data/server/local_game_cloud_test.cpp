// The game's default cloud: in process, on the data folder, with the configuration made on
// first use and read again by the next run.
#include <fstream>

#include "data/server/game_functions.h"
#include "engine/cloud/accounts.h"
#include "engine/cloud/testing/cloud_test_support.h"
#include "engine/core/paths.h"

namespace {

using cloud_test::TempFolder;
using engine::cloud::testing::LocalCloud;
using nlohmann::json;

// The fixture points the engine's data folder at a temporary one before each test and sets it back
// to an empty value afterwards. The test opens the local cloud twice on that folder. The first
// opening creates the database and the configuration, and an account is made in it; then the
// configuration is edited on disk. The second opening has to take up the edits and still know the
// token and the account.
class LocalGameCloudTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Paths::SetDataDir(folder.path()); }
    void TearDown() override { engine::Paths::SetDataDir({}); }
    TempFolder folder;
};

TEST_F(LocalGameCloudTest, PlaysWithNoServerAndTheNextRunSharesTheToken) {
    std::string error;
    std::string token;
    {
        // Leaving this block destroys the first cloud, so its run is over before the file is
        // edited and the folder opened again. Only the token and the error text outlive it.
        auto cloud = server::OpenLocalGameCloud(&error);
        ASSERT_TRUE(cloud) << error;
        EXPECT_TRUE(std::filesystem::exists(folder.path() / "cloud.sqlite"));
        EXPECT_TRUE(std::filesystem::exists(folder.path() / "cloud-config.json"));
        token = cloud->config.PSToken;
        auto& c = *cloud->client;
        auto signed_in = c.auth().CreateUserWithEmail("local@example.test", "secret-1");
        ASSERT_TRUE(LocalCloud::Await(signed_in) && signed_in->Ok()) << signed_in->Error();
        auto settings = c.functions().Call("GetGameSettings31", {{"DET", "{}"}, {"PS", token}});
        // Nothing waits for the call here: it must already be done when Call returns, unlike the
        // sign-up above, which is awaited.
        ASSERT_TRUE(settings->IsDone());
        EXPECT_TRUE(settings->Ok()) << settings->Error();
        EXPECT_TRUE(settings->Reply()["LoginResponse"].is_string());
    }
    // A Google identity and a games-service player in the configuration reach both sides.
    json config = json::parse(std::ifstream(folder.path() / "cloud-config.json"));
    config["GoogleIdentities"] = {
        {{"idToken", "tok"}, {"subject", "s"}, {"email", "g@gmail.test"}}};
    config["GamesServiceIdentities"] = {
        {{"serverCode", "code"}, {"playerId", "p"}, {"displayName", "Pia"}}};
    config["Administrators"] = {"local@example.test"};
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the next opening reads it.
    std::ofstream(folder.path() / "cloud-config.json", std::ios::trunc) << config.dump();

    auto cloud = server::OpenLocalGameCloud(&error);
    ASSERT_TRUE(cloud) << error;
    EXPECT_EQ(cloud->config.PSToken, token);
    auto& c = *cloud->client;
    auto picked = c.google().SignIn();
    ASSERT_TRUE(picked->Ok());
    // The token "tok" goes from the configuration through the picker's reply into the credential,
    // so the picker and the account side must agree on it.
    auto google = c.auth().SignInWithCredential(
        engine::cloud::Credential::Google(picked->Reply()["idToken"]));
    EXPECT_TRUE(google->Ok()) << google->Error();
    c.auth().SignOut();
    auto code = c.gamesService().RequestServerCode();
    ASSERT_TRUE(code->Ok());
    auto player = c.auth().SignInWithCredential(
        engine::cloud::Credential::GamesService(code->Reply()["serverCode"]));
    ASSERT_TRUE(LocalCloud::Await(player) && player->Ok()) << player->Error();
    EXPECT_EQ(c.auth().CurrentUser()->display_name, "Pia");
    c.auth().SignOut();
    auto again = c.auth().SignInWithEmail("local@example.test", "secret-1");
    ASSERT_TRUE(again->Ok()) << "the first run's account is still there";
    // The account's address is marked verified directly in the backend, before the call that only
    // an administrator may make.
    cloud->backend->Inspect([](auto&, engine::cloud::Accounts& accounts, auto&) {
        accounts.MarkEmailVerified("local@example.test");
    });
    auto admin_only = c.functions().Call("DeleteDocsFromCollection",
                                         {{"COLLNAME", "Nothing"}, {"KEY", ""}, {"VALUE", ""}});
    EXPECT_TRUE(admin_only->Ok()) << "and is an administrator now: " << admin_only->Error();
}

}  // namespace
