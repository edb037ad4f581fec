// The real zarvo-cloud program: started on a free loopback port, used over HTTP by the
// client as the game would, stopped, started again on the same database.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/cloud/client.h"
#include "engine/cloud/http_transport.h"
#include "engine/cloud/testing/local_cloud.h"
#include "engine/net/web_request.h"
#include "tests/support/server_process.h"

// Runs the server program as a child process and checks it from outside, by its exit codes,
// printed output, database file and HTTP replies. The fixture writes a configuration and one
// content file into a folder of its own. Start launches the program there and stores the port it
// prints, and Connect builds a client for that port, so Start has to come first. A second Start in
// the same test finds the data of the first.
extern char** environ;

namespace {

using engine::cloud::testing::LocalCloud;
using engine::cloud::testing::TempFolder;
using nlohmann::json;

using test_support::ServerProcess;

class ZarvoCloudProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
#ifndef ZARVO_CLOUD_BINARY
        // The skip returns from SetUp and googletest then leaves the test body out, so an argument
        // list without a program name is never launched.
        GTEST_SKIP() << "zarvo-cloud is not part of this build";
#endif
        std::filesystem::create_directories(folder.path() / "content");
        std::ofstream(folder.path() / "content" / "Menu Exp Live.json") << R"({"VersionNo":3})";
        std::ofstream(folder.path() / "config.json") << json{
            {"PSToken", "ServerTest"},
            {"Administrators", {"admin@zarvo.test"}},
            {"PasswordHashing", "minimum"}}.dump();
    }

    // The caller's arguments go last, after the paths of this test's folder, so a server and a
    // --verify-email command built here work on the same database.
    std::vector<std::string> Args(std::vector<std::string> more) const {
        std::vector<std::string> args = {
#ifdef ZARVO_CLOUD_BINARY
            ZARVO_CLOUD_BINARY,
#endif
            "--db",
            (folder.path() / "cloud.sqlite").string(),
            "--config",
            (folder.path() / "config.json").string(),
            "--content",
            (folder.path() / "content").string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    std::unique_ptr<ServerProcess> Start() {
        auto process = std::make_unique<ServerProcess>(Args({"--port", "0"}));
        std::string line = process->FirstLine();
        // With --port 0 the system picks the port and the program prints it as its first line.
        // atoi gives 0 for text without a leading number, so an empty line fails the check below
        // too.
        port = line.empty() ? 0 : std::atoi(line.c_str());
        EXPECT_GT(port, 0) << "first line: " << line;
        return process;
    }
    // The port is read at the time of the call: a client made before a restart keeps the old
    // address, so each Start needs a new Connect and a new sign-in.
    std::unique_ptr<engine::cloud::Client> Connect() {
        return std::make_unique<engine::cloud::Client>(
            std::make_shared<engine::cloud::HttpTransport>("http://127.0.0.1:" +
                                                           std::to_string(port)));
    }
    // Records a failure and still returns the task, so calls can be chained; the test goes on
    // afterwards.
    static engine::cloud::TaskPtr Ok(engine::cloud::TaskPtr task) {
        EXPECT_TRUE(LocalCloud::Await(task));
        EXPECT_TRUE(task->Ok()) << task->ErrorCode() << ": " << task->Error();
        return task;
    }
    static json Results(engine::cloud::TaskPtr task) {
        // Results is itself JSON held in a string, hence the second parse. A reply without it
        // gives a JSON null, not an exception.
        return json::parse(Ok(task)->Reply().value("Results", "null"));
    }

    // googletest makes a new fixture for each test, so no test sees another's database. The
    // processes are locals of the test bodies and are gone before this folder is destroyed.
    TempFolder folder;
    int port = 0;
};

TEST_F(ZarvoCloudProcessTest, ServesThePlayerAndKeepsEverythingAcrossARestart) {
    std::string uid;
    {
        auto server = Start();
        auto client = Connect();
        Ok(client->auth().CreateUserWithEmail("player@example.test", "secret-1", "Player"));
        uid = client->auth().CurrentUser()->uid;
        auto& f = client->functions();
        Ok(f.Call("SaveJSONDoc", {{"COLLNAME", "LevelStates"},
                                  {"PATH", "States.ABC-1"},
                                  {"DATA", R"({"Code":"ABC-1","TimesPlayed":1})"},
                                  {"INSERT", 0},
                                  {"SRCH", nullptr},
                                  {"COLLINDEX", ""},
                                  {"MERGE", true}}));
        Ok(f.Call("IncrementDocumentValues",
                  {{"COLLNAME", "UserData"}, {"DATA", R"({"TotalLogins":1})"}}));
        auto settings = Ok(f.Call("GetGameSettings31", {{"DET", "{}"}, {"PS", "ServerTest"}}));
        // Menu is JSON as text, the content file written by SetUp. The extra parentheses keep the
        // comma inside the braces from splitting the macro's arguments.
        EXPECT_EQ(json::parse(settings->Reply()["Menu"].get<std::string>()),
                  (json{{"VersionNo", 3}}));
        EXPECT_EQ(json::parse(
                      settings->Reply()["LevelStates"].get<std::string>())["ABC-1"]["TimesPlayed"],
                  1);
        auto refused = f.Call("GetGameSettings31", {{"DET", "{}"}, {"PS", "WrongToken"}});
        ASSERT_TRUE(LocalCloud::Await(refused));
        EXPECT_EQ(refused->ErrorCode(), "PermissionDenied");
        EXPECT_EQ(server->Stop(), 0) << "a clean stop";
    }
    {
        // A new process and a new client on the same database file, so what is read below can only
        // have come from disk.
        auto server = Start();
        auto client = Connect();
        Ok(client->auth().SignInWithEmail("player@example.test", "secret-1"));
        EXPECT_EQ(client->auth().CurrentUser()->uid, uid);
        EXPECT_EQ(client->auth().CurrentUser()->display_name, "Player");
        EXPECT_EQ(Results(client->functions().Call("GetUserLevelStates", {{"UID", uid}})),
                  json::parse(R"({"ABC-1":{"Code":"ABC-1","TimesPlayed":1}})"));
        json data = Results(client->functions().Call("GETJSONDOCS", {{"COLLNAME", "UserData"}}));
        ASSERT_EQ(data.size(), 1u);
        // One increment was made before the restart: 1 shows that it was neither lost nor applied
        // twice.
        EXPECT_EQ(data[0]["TotalLogins"], 1);
        EXPECT_EQ(server->Stop(), 0);
    }
}

TEST_F(ZarvoCloudProcessTest, RefusesABadConfiguration) {
    // The stream is a temporary and closes at the end of this statement, so the file is written
    // out before the program starts.
    std::ofstream(folder.path() / "config.json", std::ios::trunc) << R"({"PSToken":"short"})";
    std::vector<std::string> args = {
#ifdef ZARVO_CLOUD_BINARY
        ZARVO_CLOUD_BINARY,
#endif
        "--port",
        "0",
        "--db",
        (folder.path() / "cloud.sqlite").string(),
        "--config",
        (folder.path() / "config.json").string()};
    ServerProcess process(args);
    EXPECT_EQ(process.FirstLine(), "");
    EXPECT_EQ(process.Stop(), 1);
}

TEST_F(ZarvoCloudProcessTest, HelpPrintsTheUsageAndSucceeds) {
    std::vector<std::string> args = {
#ifdef ZARVO_CLOUD_BINARY
        ZARVO_CLOUD_BINARY,
#endif
        "--help"};
    ServerProcess process(args);
    std::string out = process.Output();
    EXPECT_EQ(out.rfind("usage: zarvo-cloud", 0), 0u) << out;
    EXPECT_NE(out.find("--verify-email"), std::string::npos);
    EXPECT_EQ(process.Wait(), 0);
}

// An administrator's address in the configuration counts only once the operator has marked
// it with the program's command; the database is for the owner's eyes only.
TEST_F(ZarvoCloudProcessTest, AnAdministratorAddressCountsOnceTheOperatorVerifiesIt) {
    // A call only an administrator may make, used as a probe: it gives "ok" or the error code, so
    // the same check serves before and after the verification.
    auto admin_call = [&](engine::cloud::Client& c) {
        auto task = c.functions().Call("DeleteDocsFromCollection",
                                       {{"COLLNAME", "Nothing"}, {"KEY", ""}, {"VALUE", ""}});
        EXPECT_TRUE(LocalCloud::Await(task));
        return task->Ok() ? std::string("ok") : task->ErrorCode();
    };
    {
        auto server = Start();
        auto claimer = Connect();
        Ok(claimer->auth().CreateUserWithEmail("admin@zarvo.test", "secret-1"));
        EXPECT_EQ(admin_call(*claimer), "PermissionDenied") << "a claimed address";
        EXPECT_EQ(server->Stop(), 0);
    }
    namespace fs = std::filesystem;
    // The mask drops the set-id and sticky bits; what remains must be exactly 0600.
    EXPECT_EQ(fs::status(folder.path() / "cloud.sqlite").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    ServerProcess unknown(Args({"--verify-email", "nobody@zarvo.test"}));
    EXPECT_EQ(unknown.Wait(), 1);
    // The capital A differs from the address the account was made with, so the command has to
    // match it without regard to case.
    ServerProcess verify(Args({"--verify-email", "Admin@zarvo.test"}));
    EXPECT_NE(verify.Output().find("verified"), std::string::npos);
    EXPECT_EQ(verify.Wait(), 0);

    auto server = Start();
    auto admin = Connect();
    Ok(admin->auth().SignInWithEmail("admin@zarvo.test", "secret-1"));
    EXPECT_EQ(admin_call(*admin), "ok");
    EXPECT_EQ(server->Stop(), 0);
}

// A request that would overflow the stack while being copied, from someone with no account.
TEST_F(ZarvoCloudProcessTest, ANestedBodyIsRefusedAndTheServerServesOn) {
    auto server = Start();
    // Balanced brackets, 8 + 100000 + 100000 + 1 = 200009 bytes, so a syntax error cannot be the
    // reason for the refusal.
    std::string body = R"({"data":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    auto request = engine::WebRequest::Post(
        "http://127.0.0.1:" + std::to_string(port) + "/v1/call/GETJSONDOCS", body,
        {{"Content-Type", "application/json"}});
    request->Start();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_EQ(request->StatusCode(), 400);
    // The same process must still make an account and stop with 0, which it could not do if the
    // nested body had brought it down.
    auto client = Connect();
    Ok(client->auth().CreateUserWithEmail("after@example.test", "secret-1"));
    EXPECT_EQ(server->Stop(), 0);
}

}  // namespace
