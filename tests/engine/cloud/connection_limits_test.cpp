// The HTTP server's own bounds, on 127.0.0.1 with time-outs of tens of milliseconds: each
// step of a request has its deadline (idle, head, body), kept connections serve request
// after request, one address and everyone together hold a bounded number of connections,
// and what the server will not take is answered without its body being read.
#include <gtest/gtest.h>

#include <thread>

#include "engine/cloud/backend.h"
#include "engine/cloud/errors.h"
#include "engine/cloud/http_server.h"
#include "engine/cloud/testing/cloud_test_support.h"
#include "engine/cloud/testing/raw_http.h"

namespace cloud_test {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;
using namespace engine::cloud::testing;

// Runs a real HttpServer in front of a backend with one function, Echo, and talks to it through
// plain sockets, so a test can send half a request, single bytes or text that is not HTTP. SetUp
// opens the backend; each test then calls Serve with its own limits, which has to come before any
// Connect because it fills in the port. Echo returns its payload, so the number in an answer tells
// which request it belongs to. The last two tests need no server: they check how limits are read
// from configuration and how the JSON parser applies its bounds.
class ConnectionLimitsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        backend = OpenBackend(folder.path() / "c.sqlite");
        ASSERT_TRUE(backend);
        backend->Register("Echo",
                          [](const engine::cloud::CallContext&, const json& p) { return p; });
    }
    // Start comes before Port is read, and the tests connect to the port stored here.
    void Serve(engine::cloud::HttpLimits limits) {
        engine::cloud::HttpServerOptions options;
        options.limits = limits;
        server = std::make_unique<engine::cloud::HttpServer>(backend, options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        port = server->Port();
    }
    // Only the four times are shortened; counts and sizes keep their defaults. A test raises the
    // times it does not want to run into.
    static engine::cloud::HttpLimits Short() {
        engine::cloud::HttpLimits limits;
        limits.idle_time = milliseconds(60);
        limits.head_time = milliseconds(60);
        limits.body_time = milliseconds(60);
        limits.write_time = milliseconds(60);
        return limits;
    }
    // Sends {"data": {"n": n}}; the tests read the number back from result.n.
    static std::string Echo(int n) {
        return Request("call/Echo", json{{"data", {{"n", n}}}}.dump());
    }

    // Members are destroyed in reverse order: the server goes first, then this reference to the
    // backend, and the folder with the database file last.
    TempFolder folder;
    std::shared_ptr<engine::cloud::Backend> backend;
    std::unique_ptr<engine::cloud::HttpServer> server;
    int port = 0;
};

TEST_F(ConnectionLimitsTest, EachStepOfARequestHasItsDeadline) {
    Serve(Short());
    // The three cases stop at different stages: before any byte, inside the head and inside the
    // body. The last one declares 1000 bytes but has only 200 to send.
    struct Case {
        const char* what;
        std::string first;    // sent at once
        std::string trickle;  // then one byte of it every 10 ms, while it lasts
    };
    const Case cases[] = {
        {"idle, nothing sent", "", ""},
        {"a head sent slowly", "POST /v1/call/Echo HTTP/1.1\r\n", std::string(200, 'x')},
        {"a body sent slowly", "POST /v1/call/Echo HTTP/1.1\r\nContent-Length: 1000\r\n\r\n",
         std::string(200, ' ')},
    };
    for (const Case& c : cases) {
        int fd = Connect(port);
        ASSERT_GE(fd, 0) << c.what;
        // The clock starts after Connect, when the server's may already be running, so the lower
        // bound below is 50 ms against a limit of 60.
        const auto start = SteadyClock::now();
        ASSERT_TRUE(SendAll(fd, c.first)) << c.what;
        bool open = true;
        // 200 bytes at one per 10 ms last about two seconds. If each byte renewed the deadline,
        // the connection would outlive the 1500 ms allowed below.
        for (char byte : c.trickle) {
            // A failed send means the server has already closed the connection, which is one of
            // the expected endings.
            if (!SendAll(fd, std::string_view(&byte, 1))) {
                open = false;
                break;
            }
            // This wait sets the 10 ms pace and also notices the end, since a socket closed by its
            // peer becomes readable.
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0) {
                break;  // closed (or answered): look below
            }
        }
        EXPECT_TRUE(!open || ClosedWithin(fd, milliseconds(5000))) << c.what;
        const auto took = std::chrono::duration_cast<milliseconds>(SteadyClock::now() - start);
        EXPECT_GE(took.count(), 50) << c.what << ": closed before its time";
        EXPECT_LT(took.count(), 1500) << c.what << ": bytes now and then must not keep it";
        ::close(fd);
    }
    // The server forgets them as it closes them.
    const auto deadline = SteadyClock::now() + milliseconds(2000);
    // The client can see the close before the server has lowered its count, so the count gets up
    // to two seconds to reach zero.
    while (server->Connections() > 0 && SteadyClock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_EQ(server->Connections(), 0u);
}

TEST_F(ConnectionLimitsTest, AKeptConnectionServesRequestAfterRequest) {
    auto limits = Short();
    // The pauses between requests count as idle time; at 60 ms a slow machine could lose the
    // connection halfway through the loop.
    limits.idle_time = milliseconds(2000);
    Serve(limits);
    int fd = Connect(port);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(SendAll(fd, Echo(i)));
        Answer a = ReadAnswer(fd);
        ASSERT_EQ(a.status, 200) << i;
        EXPECT_EQ(a.body["result"]["n"], i);
    }
    // Two at once, the second right behind the first: both answered, in order.
    ASSERT_TRUE(SendAll(fd, Echo(10) + Echo(11)));
    EXPECT_EQ(ReadAnswer(fd).body["result"]["n"], 10);
    EXPECT_EQ(ReadAnswer(fd).body["result"]["n"], 11);
    // All seven requests so far went over this one connection.
    EXPECT_EQ(server->Connections(), 1u);
    // "Connection: close" is honoured.
    ASSERT_TRUE(SendAll(fd,
                        "POST /v1/call/Echo HTTP/1.1\r\nConnection: close\r\n"
                        "Content-Length: 2\r\n\r\n{}"));
    // The body is {} without "data", and the call still succeeds.
    EXPECT_EQ(ReadAnswer(fd).status, 200);
    EXPECT_TRUE(ClosedWithin(fd, milliseconds(1000)));
    ::close(fd);
}

TEST_F(ConnectionLimitsTest, ConnectionsAreBoundedPerAddressAndInAll) {
    auto limits = Short();
    // Long enough that no connection times out during the test: whatever closes is closed by the
    // limits on their number.
    limits.idle_time = milliseconds(30000);
    limits.max_connections_per_address = 4;
    limits.max_connections = 8;
    Serve(limits);
    std::vector<int> held;
    for (int i = 0; i < 4; ++i) {
        // The second argument is the address the client connects from; different loopback
        // addresses stand for different clients.
        held.push_back(Connect(port, "127.0.0.2"));
    }
    // Only four of the eight places are taken, so it is the limit per address that refuses. The
    // 429 comes although the client has sent nothing.
    int over = Connect(port, "127.0.0.2");
    EXPECT_EQ(ReadAnswer(over, milliseconds(2000)).status, 429) << "a fifth from one address";
    ::close(over);
    // Four more from a second address bring the total to eight, exactly max_connections.
    for (int i = 0; i < 4; ++i) {
        held.push_back(Connect(port, "127.0.0.3"));
    }
    // The ceiling is reached: the connection idle the longest makes room for the new one.
    for (int i = 0; i < 3; ++i) {
        // This address is well below its own limit of four, so only the total applies. At that
        // ceiling the newcomer is served rather than given a 429.
        int fd = Connect(port, "127.0.0.4");
        ASSERT_TRUE(SendAll(fd, Echo(i)));
        EXPECT_EQ(ReadAnswer(fd, milliseconds(2000)).status, 200) << "past the ceiling, " << i;
        ::close(fd);
    }
    // It was opened first and has never sent a byte, so it is the first to give way.
    EXPECT_TRUE(ClosedWithin(held[0], milliseconds(1000))) << "the oldest idle one";
    for (int fd : held) {
        ::close(fd);
    }
}

TEST_F(ConnectionLimitsTest, WhatTheServerWillNotTakeIsAnsweredAtOnce) {
    auto limits = Short();
    limits.idle_time = milliseconds(2000);
    limits.max_body_bytes = 1024;
    limits.max_head_bytes = 2048;
    limits.max_headers = 8;
    Serve(limits);
    // Nine short lines, one more than max_headers. Together they stay far below 2048 bytes, so the
    // number of lines is what gets refused, not the size of the head.
    std::string many_lines = "POST /v1/call/Echo HTTP/1.1\r\n";
    for (int i = 0; i < 9; ++i) {
        many_lines += "X-" + std::to_string(i) + ": 1\r\n";
    }
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    // Several cases declare a body and never send it, so the status has to follow from the head
    // alone. The order of checks shows too: the unknown route declares 99999 bytes, far over the
    // limit, yet gets 404 and not 413. The chunked case declares no total; its chunk size 800 is
    // hexadecimal, 2048 bytes against a limit of 1024.
    const Case cases[] = {
        {"another method", "PUT /v1/call/Echo HTTP/1.1\r\nContent-Length: 5\r\n\r\n", 405},
        {"GET", "GET /v1/call/Echo HTTP/1.1\r\n\r\n", 404},
        {"no such route", "POST /v2/x HTTP/1.1\r\nContent-Length: 99999\r\n\r\n", 404},
        {"a compressed body",
         "POST /v1/call/Echo HTTP/1.1\r\nContent-Encoding: gzip\r\nContent-Length: 5\r\n\r\n", 415},
        {"a body declared too large", "POST /v1/call/Echo HTTP/1.1\r\nContent-Length: 5000\r\n\r\n",
         413},
        {"a chunked body too large",
         "POST /v1/call/Echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n800\r\n" +
             std::string(2048, ' ') + "\r\n",
         413},
        {"a head too large",
         "POST /v1/call/Echo HTTP/1.1\r\nX-Big: " + std::string(4096, 'a') + "\r\n\r\n", 431},
        {"too many header lines", many_lines + "\r\n", 431},
        {"not HTTP", "\x01\x02 nonsense\r\n\r\n", 400},
        {"a body that is not JSON", Request("call/Echo", "{nope"), 400},
    };
    for (const Case& c : cases) {
        // Each case has its own connection, so a refusal cannot affect the next request.
        int fd = Connect(port);
        ASSERT_TRUE(SendAll(fd, c.request)) << c.what;
        Answer a = ReadAnswer(fd, milliseconds(2000));
        EXPECT_EQ(a.status, c.status) << c.what << ": " << a.body.dump();
        ::close(fd);
    }
    // The server serves on.
    int fd = Connect(port);
    ASSERT_TRUE(SendAll(fd, Echo(1)));
    EXPECT_EQ(ReadAnswer(fd).status, 200);
    ::close(fd);
}

TEST_F(ConnectionLimitsTest, AClientThatAsksToBeToldToGoOnIs) {
    Serve(Short());
    int fd = Connect(port);
    // Only the head goes out here. The body, exactly the 16 bytes declared, is held back until the
    // server has answered.
    ASSERT_TRUE(SendAll(fd,
                        "POST /v1/call/Echo HTTP/1.1\r\nExpect: 100-continue\r\n"
                        "Content-Length: 16\r\n\r\n"));
    char buffer[64] = {};
    pollfd p{fd, POLLIN, 0};
    ASSERT_GT(::poll(&p, 1, 2000), 0);
    // One byte less than the buffer holds, so the zero at its end stays and the text can be read
    // as a C string.
    ASSERT_GT(::recv(fd, buffer, sizeof buffer - 1, 0), 0);
    EXPECT_EQ(std::string(buffer).rfind("HTTP/1.1 100 Continue\r\n\r\n", 0), 0u) << buffer;
    ASSERT_TRUE(SendAll(fd, R"({"data":{"n":7}})"));
    EXPECT_EQ(ReadAnswer(fd).body["result"]["n"], 7);
    ::close(fd);
}

TEST_F(ConnectionLimitsTest, StopEndsPromptlyWithConnectionsHeld) {
    auto limits = Short();
    // With a minute for both idle time and head, no deadline can end these connections in time;
    // Stop has to close them itself.
    limits.idle_time = milliseconds(60000);
    limits.head_time = milliseconds(60000);
    Serve(limits);
    std::vector<int> held;
    for (int i = 0; i < 50; ++i) {
        held.push_back(Connect(port));
        // Odd connections stop in the middle of a header line and even ones send nothing, so Stop
        // meets 25 of each.
        if (i % 2) {
            SendAll(held.back(), "POST /v1/call/Echo HTTP/1.1\r\nX");
        }
    }
    // Connect can return before the server has counted the connection, so Stop waits for all 50.
    // The loop relies on the default limits admitting 50 from one address.
    while (server->Connections() < held.size()) {
        std::this_thread::yield();
    }
    const auto start = SteadyClock::now();
    server->Stop();
    EXPECT_LT(std::chrono::duration_cast<milliseconds>(SteadyClock::now() - start).count(), 2000);
    for (int fd : held) {
        EXPECT_TRUE(ClosedWithin(fd, milliseconds(1000)));
        ::close(fd);
    }
}

TEST(HttpLimitsTest, TakesItsSectionOfTheConfiguration) {
    engine::cloud::HttpLimits limits;
    std::string error;
    ASSERT_TRUE(limits.Apply({{"Http", {{"IdleSeconds", 0.05}, {"MaxConnections", 10}}}}, &error))
        << error;
    // Seconds may be fractions: 0.05 becomes 50 ms.
    EXPECT_EQ(limits.idle_time, milliseconds(50));
    EXPECT_EQ(limits.max_connections, 10u);
    EXPECT_EQ(limits.head_time, engine::cloud::HttpLimits{}.head_time) << "others keep theirs";
    // Refused are a section that is not a map, a time of zero, a number given as text and a
    // negative count.
    for (const json& bad :
         {json{{"Http", 5}}, json{{"Http", {{"HeadSeconds", 0}}}},
          json{{"Http", {{"MaxHeaders", "64"}}}}, json{{"Http", {{"Workers", -1}}}}}) {
        engine::cloud::HttpLimits l;
        EXPECT_FALSE(l.Apply(bad, &error)) << bad.dump();
    }
}

TEST(ParseJsonTest, BoundsAreCheckedBeforeAnyTreeIsBuilt) {
    using engine::cloud::JsonFault;
    struct Case {
        const char* what;
        std::string text;
        JsonFault fault;
    };
    // The limits used below are 10 levels and 100 values. Eleven nested lists are too deep and ten
    // are accepted, so the limit itself is allowed. 1e999 is well-formed as text but counts as
    // NotJson because no double can hold it.
    const Case cases[] = {
        {"a plain map", R"({"a":[1,2,{}]})", JsonFault::None},
        {"not JSON", R"({"a":)", JsonFault::NotJson},
        {"text after the value", R"({} {})", JsonFault::NotJson},
        {"a number too large for a double", R"({"a":1e999})", JsonFault::NotJson},
        {"too deep", std::string(11, '[') + std::string(11, ']'), JsonFault::TooDeep},
        {"just deep enough", std::string(10, '[') + std::string(10, ']'), JsonFault::None},
    };
    for (const Case& c : cases) {
        // Starts as a fault that no case expects, so the parser has to write the result on success
        // as well.
        JsonFault fault = JsonFault::TooManyValues;
        auto value = engine::cloud::ParseJson(c.text, 10, 100, &fault);
        EXPECT_EQ(fault, c.fault) << c.what;
        EXPECT_EQ(value.has_value(), c.fault == JsonFault::None) << c.what;
    }
    // "[0" and a hundred times ",0" make 101 numbers; containers count as values too, which gives
    // 102 against a limit of 100.
    std::string list = "[0";
    for (int i = 0; i < 100; ++i) {
        list += ",0";
    }
    JsonFault fault = JsonFault::None;
    EXPECT_FALSE(engine::cloud::ParseJson(list + "]", 10, 100, &fault));
    EXPECT_EQ(fault, JsonFault::TooManyValues) << "101 numbers and their list";
    // Three numbers and their list make four, exactly the limit, which is still accepted.
    EXPECT_TRUE(engine::cloud::ParseJson("[0,0,0]", 10, 4, &fault)) << "three and their list";
}

}  // namespace
}  // namespace cloud_test
