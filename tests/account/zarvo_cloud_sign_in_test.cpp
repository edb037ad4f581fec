// The first start of the game against the real zarvo-cloud server over HTTP: the server is
// started by the test on a free loopback port, on a fresh database, with the same content
// and configuration file the game's cloud would make.
#include "engine/cloud/http_transport.h"
#include "sign_in_test_env.h"
#include "tests/support/server_process.h"

#include <fstream>

namespace {

using namespace signin_test;

class ZarvoCloudSignInTest : public SignInTest {
  public:
    void SetUp() override {
#ifndef ZARVO_CLOUD_BINARY
        GTEST_SKIP() << "zarvo-cloud is not part of this build";
#else
        GoogleCloudAuthentication::DeviceAccount.Password = "TestDevicePass16";
        const auto folder = h.dataDir() / "server";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "config.json")
            << json{{"PSToken", "HttpSignIn"}, {"PasswordHashing", "minimum"}}.dump();
        server = std::make_unique<test_support::ServerProcess>(std::vector<std::string>{
            ZARVO_CLOUD_BINARY, "--port", "0", "--db", (folder / "cloud.sqlite").string(),
            "--config", (folder / "config.json").string(), "--content", content.string()});
        const std::string line = server->FirstLine();
        const int port = line.empty() ? 0 : std::atoi(line.c_str());
        ASSERT_GT(port, 0) << "first line: " << line;
        config.PSToken = "HttpSignIn";
        UseTransport(std::make_shared<engine::cloud::HttpTransport>("http://127.0.0.1:" +
                                                                    std::to_string(port)));
#endif
    }

    std::unique_ptr<test_support::ServerProcess> server;
};

// Waits for answers from another process: a generous bound of game time that no passing
// run comes near (each frame polls the HTTP answers).
constexpr double kServerBound = 600;

TEST_F(ZarvoCloudSignInTest, TheFirstStartCreatesTheDeviceAccountAndOpensTheMainMenu) {
    Start();
    ASSERT_TRUE(lu);
    ASSERT_TRUE(RunToOutcome(kServerBound)) << "neither the main menu nor a dialog";
    EXPECT_TRUE(InMainMenu()) << "dialog: " << Message(Top());
    EXPECT_TRUE(log.Contains("AuthError.UserNotFound"));
    EXPECT_TRUE(log.Contains("Google User Email Creation completed"));
    ASSERT_NE(App::CurrentUserLogin, nullptr);
    EXPECT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Device);
    EXPECT_NE(App::MS, nullptr) << "the server's menu system was imported";
    EXPECT_TRUE(App::GSDataLoaded);
    EXPECT_NE(GoogleCloudAuthentication::UserId(), "UA");
}

}  // namespace
