// The server under hostile requests from someone with no account: trees nested to overflow
// the stack, bodies over the limit however they are sent, analytics reports with no session,
// too large or too many. Each is refused with a clear error and the server carries on.
#include <httplib.h>

#include "engine/cloud/analytics_log.h"
#include "engine/cloud/backend.h"
#include "engine/cloud/errors.h"
#include "engine/cloud/http_server.h"
#include "engine/cloud/testing/cloud_test_support.h"

namespace cloud_test {
namespace {

using nlohmann::json;
namespace errc = engine::cloud::errc;

constexpr const char* kKey = "ReportKey";

// Builds nested JSON arrays as text, without a tree in memory: Nested(2, "1") gives [[1]]. The
// depth is the number of brackets on one side.
std::string Nested(std::size_t depth, const std::string& inner = "") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// Opens a backend and puts a real HTTP server in front of it on the loopback address. The body
// tests go through the socket, while the analytics allowance test calls the backend directly.
class RequestLimitsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::cloud::BackendOptions options;
        options.database = folder.path() / "c.sqlite";
        options.postgres = engine::cloud::testing::TestPostgresDatabase();
        options.password_cost = engine::cloud::PasswordCost::Minimum;
        std::string error;
        backend = engine::cloud::Backend::Open(options, &error);
        ASSERT_TRUE(backend) << error;
        backend->SetAnalyticsKey(kKey);
        // Echo hands its payload back, so a call to it succeeds whenever the request itself is
        // accepted.
        backend->Register("Echo",
                          [](const engine::cloud::CallContext&, const json& p) { return p; });
        server = std::make_unique<engine::cloud::HttpServer>(backend);
        ASSERT_TRUE(server->Start(&error)) << error;
        // The port is asked for after Start has succeeded, and not fixed in the test.
        http = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
        // A timeout would give an empty result, which the tests read as a dead server. A minute
        // leaves a slow machine time for the bodies of many megabytes.
        http->set_read_timeout(60, 0);
        http->set_write_timeout(60, 0);
    }

    // Counts the stored analytics entries through a callback given the log. The tests use it to
    // show that a refused report left nothing behind, whatever the answer said.
    std::size_t Reports() {
        std::size_t n = 0;
        backend->Inspect(
            [&](auto&, auto&, engine::cloud::AnalyticsLog& log) { n = log.Entries().size(); });
        return n;
    }
    // Turns every outcome into a string that can be compared: no response at all, a body that is
    // not JSON, JSON without an error code ("none"), or the code itself.
    static std::string CodeOf(const httplib::Result& r) {
        if (!r) {
            return "no answer";
        }
        auto body = engine::cloud::ParseJson(r->body);
        return body ? body->value("/error/code"_json_pointer, std::string("none")) : "not JSON";
    }
    // The server still answers an ordinary call.
    void ExpectAlive() {
        auto r = http->Post("/v1/call/Echo", R"({"data":{"a":1}})", "application/json");
        ASSERT_TRUE(r) << "the server died";
        EXPECT_EQ(r->status, 200);
    }

    // Destruction runs upwards: the client first, then the server, then the backend it serves, and
    // the folder with the database file last.
    TempFolder folder;
    std::shared_ptr<engine::cloud::Backend> backend;
    std::unique_ptr<engine::cloud::HttpServer> server;
    std::unique_ptr<httplib::Client> http;
};

TEST_F(RequestLimitsTest, DeeplyNestedBodiesAreRefusedBeforeAnyWork) {
    struct Case {
        const char* what;
        const char* path;
        std::string body;
    };
    // The unknown function and the report without a key would be refused for other reasons too, so
    // getting the depth error for them shows that depth is checked first. In the last case the two
    // objects count as well: 2 + (kMaxJsonDepth - 1) is one level too many.
    const Case cases[] = {
        {"call payload", "/v1/call/Echo", R"({"data":)" + Nested(100000) + "}"},
        {"call payload, unknown function", "/v1/call/Nothing",
         R"({"data":)" + Nested(100000) + "}"},
        {"analytics parameters", "/v1/analytics/event",
         R"({"name":"E","params":{"p":)" + Nested(100000) + "}}"},
        {"just over the bound", "/v1/call/Echo",
         R"({"data":{"a":)" + Nested(engine::cloud::kMaxJsonDepth - 1) + "}}"},
    };
    for (const Case& c : cases) {
        auto r = http->Post(c.path, c.body, "application/json");
        ASSERT_TRUE(r) << c.what << ": the server died";
        EXPECT_EQ(r->status, 400) << c.what;
        EXPECT_EQ(CodeOf(r), errc::kInvalidArgument) << c.what;
        EXPECT_NE(r->body.find("nests too deeply"), std::string::npos) << c.what << r->body;
    }
    // Within the bound a tree arrives as sent.
    std::string within = R"({"data":{"a":)" + Nested(engine::cloud::kMaxJsonDepth - 2, "1") + "}}";
    // Here the two objects and kMaxJsonDepth - 2 arrays make exactly kMaxJsonDepth levels, the
    // deepest tree accepted. With the case above, this pins the bound from both sides.
    auto r = http->Post("/v1/call/Echo", within, "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body.substr(0, 200);
    EXPECT_EQ(Reports(), 0u);
    ExpectAlive();
}

TEST_F(RequestLimitsTest, BodiesOverTheLimitAreRefusedHoweverTheyAreSent) {
    const std::size_t size = 17 * 1024 * 1024;
    // The name and the key are valid, so size is the only ground left for refusing this report.
    std::string huge = R"({"name":"Big","key":")" + std::string(kKey) + R"(","params":{"p":")" +
                       std::string(size, 'x') + R"("}})";
    // Chunked: no length declared, so only the server's own count can stop it.
    auto chunks = [&huge](std::size_t* sent) {
        // Makes a content provider that httplib calls until it signals the end. The position lives
        // outside the lambda, behind a pointer, so it survives between calls and in copies of the
        // callable; it has to outlive the request.
        return [&huge, sent](std::size_t, httplib::DataSink& sink) {
            // Sends at most 64 KiB a call. Once everything has been handed over n is 0, and done()
            // ends the chunked body.
            const std::size_t n = std::min<std::size_t>(64 * 1024, huge.size() - *sent);
            if (n == 0) {
                sink.done();
                return true;
            }
            *sent += n;
            // The count has already moved on, so the piece starts at *sent - n. A false result
            // from write tells httplib to stop, as when the server has closed the connection.
            return sink.write(huge.data() + *sent - n, n);
        };
    };
    // Each chunked request needs its own position starting at zero. A shared one would make the
    // second request send an empty body.
    std::size_t sent[3] = {0, 0, 0};
    const httplib::Result results[] = {
        http->Post("/v1/analytics/event", chunks(&sent[0]), "application/json"),
        http->Post("/v1/analytics/event", huge, "application/json"),
        // Methods no route takes must not be read either.
        http->Put("/v1/analytics/event", chunks(&sent[1]), "application/json"),
        http->Patch("/v1/analytics/event", chunks(&sent[2]), "application/json"),
    };
    for (const auto& r : results) {
        // The server may close the connection before it has read everything.
        if (r) {
            EXPECT_GE(r->status, 400);
            EXPECT_NE(r->status, 200);
        }
    }
    // Only the chunked POST is held to the exact status, 413 for a body too large, and only if an
    // answer arrived. The others may fail with any error status.
    if (results[0]) {
        EXPECT_EQ(results[0]->status, 413);
    }
    EXPECT_EQ(Reports(), 0u);
    ExpectAlive();
}

TEST_F(RequestLimitsTest, AnalyticsNeedASessionOrTheKeyAndHaveAllowances) {
    // Goes past HTTP straight to the backend, which lets the test choose the client address. Over
    // the socket each request would come from the same loopback address.
    auto report = [&](const json& body, const std::string& client = "192.0.2.7",
                      const std::string& token = "") {
        engine::cloud::WireRequest request{"analytics/event", body, token, client};
        auto reply = backend->Handle(request);
        return reply.body.contains("error") ? reply.body["error"]["code"].get<std::string>()
                                            : std::string("ok");
    };
    // A missing key and a wrong key get the same code, so the answer does not tell them apart.
    EXPECT_EQ(report({{"name", "AppStart"}}), errc::kUnauthenticated);
    EXPECT_EQ(report({{"name", "AppStart"}, {"key", "WrongKey"}}), errc::kUnauthenticated);
    EXPECT_EQ(report({{"name", "AppStart"}, {"key", kKey}}), "ok");
    // This report and the next carry the right key, so they are refused for the size of their
    // parameters and of the user id, not for lack of access.
    EXPECT_EQ(
        report({{"name", "Big"}, {"key", kKey}, {"params", {{"p", std::string(20000, 'x')}}}}),
        errc::kInvalidArgument);
    EXPECT_EQ(report({{"name", "Id"}, {"key", kKey}, {"userId", std::string(1000, 'u')}}),
              errc::kInvalidArgument);

    // One client cannot fill the disk: past its allowance it is refused, others are not.
    int accepted = 0;
    std::string last;
    // The loop ends at the first answer that is not "ok" and keeps it in last. The bound of 2000
    // makes the test fail instead of running on if no allowance were applied.
    for (int i = 0; i < 2000 && (last = report({{"name", "Spam"}, {"key", kKey}})) == "ok"; ++i) {
        ++accepted;
    }
    EXPECT_EQ(last, errc::kTooManyRequests);
    EXPECT_LT(accepted, 1000);
    EXPECT_EQ(report({{"name", "Other"}, {"key", kKey}}, "192.0.2.8"), "ok");
    // The two extra entries are the first "AppStart" accepted with the key and "Other" from the
    // second client. Reports refused for key, size or allowance leave no entry.
    EXPECT_EQ(Reports(), static_cast<std::size_t>(accepted) + 2);
}

}  // namespace
}  // namespace cloud_test
