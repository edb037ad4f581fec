// What only one transport shows: in process a call is done at once; over HTTP the server
// answers strangers and broken requests with the same JSON errors, and an unreachable
// server is "Unavailable".
#include "engine/cloud/call_task.h"
#include "engine/cloud/errors.h"
#include "engine/cloud/http_server.h"
#include "engine/cloud/http_transport.h"
#include "engine/cloud/testing/cloud_test_support.h"
#include "engine/net/web_request.h"

namespace cloud_test {
namespace {

using nlohmann::json;
namespace errc = engine::cloud::errc;

TEST(InProcessTransportTest, ACallIsDoneWhenItReturns) {
    TempFolder folder;
    LocalCloud cloud(
        TransportKind::InProcess, folder.path() / "c.sqlite", [](engine::cloud::Backend& b) {
            b.Register("Ping", [](const auto&, const json&) { return json{{"pong", 1}}; });
        });
    auto client = cloud.NewClient();
    // Nothing steps a frame or waits between this call and the IsDone check, so a transport that
    // put the reply off until later would fail here.
    TaskPtr task = client->functions().Call("Ping", json::object());
    ASSERT_TRUE(task->IsDone());
    EXPECT_EQ(task->Reply()["pong"], 1);
}

// Each test gets its own database folder, backend and listening server. Members are destroyed in
// reverse order, so the server goes first, then this fixture's hold on the backend, and the folder
// with the database file last.
class HttpServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::cloud::BackendOptions options;
        options.database = folder.path() / "c.sqlite";
        // The test that creates an account hashes a password, and the lowest cost keeps that step
        // short.
        options.password_cost = engine::cloud::PasswordCost::Minimum;
        std::string error;
        backend = engine::cloud::Backend::Open(options, &error);
        ASSERT_TRUE(backend) << error;
        // Echoes the uid that the server worked out for the caller, which makes the effect of the
        // Authorization header visible in the reply.
        backend->Register("WhoAmI", [](const engine::cloud::CallContext& c, const json&) {
            return json{{"uid", c.uid}};
        });
        server = std::make_unique<engine::cloud::HttpServer>(backend);
        ASSERT_TRUE(server->Start(&error)) << error;
    }

    // A raw POST, as something other than our client would send it.
    std::shared_ptr<engine::WebRequest> Post(const std::string& path, const std::string& body,
                                             engine::HttpHeaders headers = {}) {
        // The port is asked for on each call because it is known only once SetUp has started the
        // server.
        auto request = engine::WebRequest::Post(
            "http://127.0.0.1:" + std::to_string(server->Port()) + path, body, std::move(headers));
        request->Start();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The wait gives up after 30 seconds and the request is returned even if unfinished, so a
        // caller that needs a clear failure checks IsDone first.
        while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        return request;
    }
    static std::string ErrorCodeOf(const engine::WebRequest& request) {
        auto body = engine::cloud::ParseJson(request.Text());
        // A JSON reply without an error code gives "none" and a reply that does not parse gives
        // "not JSON", so a failed comparison shows which of the two happened.
        return body ? body->value("/error/code"_json_pointer, std::string("none")) : "not JSON";
    }

    TempFolder folder;
    std::shared_ptr<engine::cloud::Backend> backend;
    std::unique_ptr<engine::cloud::HttpServer> server;
};

TEST_F(HttpServerTest, BrokenRequestsGetJsonErrorsWithMatchingStatus) {
    struct Case {
        const char* path;
        const char* body;
        engine::HttpHeaders headers;
        int status;
        const char* code;
    };
    // The first three bodies fail for different reasons: text that does not parse, an array where
    // an object is needed, and a "data" member that is not an object. The forged token is refused
    // although WhoAmI itself demands no user, so a bad token is not treated like an absent one.
    // The last two rows share status 401 but differ in code, which is why both are compared.
    const Case cases[] = {
        {"/v1/call/WhoAmI", "{not json", {}, 400, errc::kInvalidArgument},
        {"/v1/call/WhoAmI", "[1,2]", {}, 400, errc::kInvalidArgument},
        {"/v1/call/WhoAmI", R"({"data":[1]})", {}, 400, errc::kInvalidArgument},
        {"/v1/call/Missing", "{}", {}, 404, errc::kNotFound},
        {"/v1/nowhere/WhoAmI", "{}", {}, 404, errc::kNotFound},
        {"/elsewhere", "{}", {}, 404, errc::kNotFound},
        {"/v1/call/WhoAmI",
         "{}",
         {{"Authorization", "Bearer forged"}},
         401,
         errc::kUnauthenticated},
        {"/v1/auth/getUser", "{}", {}, 401, errc::kNoSignedInUser},
    };
    for (const Case& c : cases) {
        auto request = Post(c.path, c.body, c.headers);
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->StatusCode(), c.status) << c.path << " " << c.body;
        EXPECT_EQ(ErrorCodeOf(*request), c.code) << c.path << " " << c.body;
    }
}

TEST_F(HttpServerTest, TheBearerTokenIdentifiesTheCaller) {
    auto created =
        Post("/v1/auth/createUser", R"({"email":"h@example.test","password":"secret-1"})");
    auto reply = engine::cloud::ParseJson(created->Text());
    ASSERT_TRUE(reply);
    // The token and the uid come from the same reply. The token alone goes into the next request,
    // so a matching uid there can only have been found through it.
    std::string token = (*reply)["result"]["token"];
    std::string uid = (*reply)["result"]["user"]["uid"];
    auto call = Post("/v1/call/WhoAmI", "{}", {{"Authorization", "Bearer " + token}});
    EXPECT_EQ(call->StatusCode(), 200);
    EXPECT_EQ(engine::cloud::ParseJson(call->Text())->value("/result/uid"_json_pointer, ""), uid);
}

TEST(HttpServerStartTest, ListensOnLoopbackAtAFreePort) {
    TempFolder folder;
    engine::cloud::BackendOptions options;
    options.database = folder.path() / "c.sqlite";
    std::string error;
    std::shared_ptr<engine::cloud::Backend> backend = engine::cloud::Backend::Open(options, &error);
    // Neither server names a port, so each gets one of its own even though both share a backend.
    engine::cloud::HttpServer a(backend), b(backend);
    ASSERT_TRUE(a.Start(&error)) << error;
    ASSERT_TRUE(b.Start(&error)) << error;
    EXPECT_GT(a.Port(), 0);
    EXPECT_NE(a.Port(), b.Port());
    // Asks for the very port that server a still holds, so Start has to return false and give a
    // reason.
    engine::cloud::HttpServer clash(backend, {"127.0.0.1", a.Port()});
    EXPECT_FALSE(clash.Start(&error));
    EXPECT_FALSE(error.empty());
}

TEST(HttpTransportTest, AnUnreachableServerIsUnavailable) {
    // Declared outside the block because the number must outlive the server. Taking the port of a
    // server that really ran, and then stopping it, gives an address that refuses connections.
    int port = 0;
    {
        TempFolder folder;
        engine::cloud::BackendOptions options;
        options.database = folder.path() / "c.sqlite";
        std::string error;
        std::shared_ptr<engine::cloud::Backend> backend =
            engine::cloud::Backend::Open(options, &error);
        engine::cloud::HttpServer server(backend);
        ASSERT_TRUE(server.Start(&error));
        port = server.Port();
    }  // stopped: nothing listens there now
    engine::cloud::HttpTransport transport("http://127.0.0.1:" + std::to_string(port));
    // The request goes straight to the transport, without a client. Its outcome arrives later, so
    // the error code is read only after Await has returned true.
    TaskPtr task = transport.Send({"call/Anything", json::object(), ""});
    ASSERT_TRUE(LocalCloud::Await(task));
    EXPECT_EQ(task->ErrorCode(), errc::kUnavailable);
}

}  // namespace
}  // namespace cloud_test
