// Several zarvo-cloud programs on one PostgreSQL database, as a published game's servers
// run: what one server does, the others see at once (sessions and their ends, documents),
// concurrent increments through all of them are all kept, and a server killed under load
// loses no write it acknowledged.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <latch>
#include <thread>

#include "engine/cloud/client.h"
#include "engine/cloud/http_transport.h"
#include "engine/cloud/testing/local_cloud.h"
#include "engine/cloud/testing/postgres_server.h"
#include "tests/support/server_process.h"

namespace {

using engine::cloud::HttpTransport;
using engine::cloud::TaskPtr;
using engine::cloud::WireRequest;
using engine::cloud::testing::LocalCloud;
using engine::cloud::testing::PostgresTestServer;
using engine::cloud::testing::TempFolder;
using nlohmann::json;
using test_support::ServerProcess;

// Starts two server processes on one PostgreSQL database and checks that they behave as one, even
// when requests reach both at the same moment. Start gives each process its own port but the same
// database and configuration. The tests then talk to either one through a transport from To, with
// a session token passed by hand, so a session made on one server can be shown to the other.
// AtOnce lines up threads on both servers, and the tests compare the callers' counts with what the
// database holds afterwards.
class SharedDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
#ifndef ZARVO_CLOUD_BINARY
        GTEST_SKIP() << "zarvo-cloud is not part of this build";
#endif
        PostgresTestServer& pg = PostgresTestServer::Shared();
        // A database server that does not run fails the test instead of skipping it. The ASSERT
        // returns from SetUp, and googletest does not run the body after a fatal failure there.
        ASSERT_TRUE(pg.running()) << pg.error();
        // A database for each test, so the totals below count from zero and addresses can be
        // reused between tests.
        database = pg.NewDatabase();
        std::filesystem::create_directories(folder.path() / "content");
        std::ofstream(folder.path() / "content" / "Menu Exp Live.json") << R"({"VersionNo":3})";
        std::ofstream(folder.path() / "config.json") << json{
            {"PSToken", "ServerTest"},
            {"PasswordHashing", "minimum"},
            // Waits that no slow machine outlasts within a test.
            {"SignInLimits", {{"FirstWaitSeconds", 600}}}}.dump();
    }

    // Owns its process: the program lives as long as this value, so a test keeps both servers in
    // locals until its last request.
    struct Server {
        std::unique_ptr<ServerProcess> process;
        std::string address;
    };
    Server Start() {
        Server server;
        server.process = std::make_unique<ServerProcess>(std::vector<std::string>{
#ifdef ZARVO_CLOUD_BINARY
            ZARVO_CLOUD_BINARY,
#endif
            "--db", database, "--config", (folder.path() / "config.json").string(), "--content",
            (folder.path() / "content").string(), "--port", "0"});
        const std::string line = server.process->FirstLine();
        EXPECT_GT(std::atoi(line.c_str()), 0) << "first line: " << line;
        // The printed line is the port itself and goes into the address as it stands, so the
        // program must print nothing else on that line.
        server.address = "http://127.0.0.1:" + line;
        return server;
    }
    // A new transport for each call, so the threads of AtOnce do not share one.
    static std::shared_ptr<HttpTransport> To(const Server& server) {
        return std::make_shared<HttpTransport>(server.address);
    }
    static TaskPtr Ok(TaskPtr task) {
        EXPECT_TRUE(LocalCloud::Await(task));
        EXPECT_TRUE(task->Ok()) << task->ErrorCode() << ": " << task->Error();
        return task;
    }
    // A call with a session token, to any server.
    static TaskPtr Call(HttpTransport& server, const std::string& token, const std::string& name,
                        json payload) {
        TaskPtr task =
            server.Send(WireRequest{"call/" + name, {{"data", std::move(payload)}}, token, ""});
        // Only the wait is checked, not the outcome, because some callers expect a refusal and
        // look at the error code themselves.
        EXPECT_TRUE(LocalCloud::Await(task));
        return task;
    }
    // `n` callers at once (each told its number, the even ones on `a`, the odd on `b`), as
    // players or attackers on separate machines would; returns when all are done.
    static void AtOnce(int n, const Server& a, const Server& b,
                       const std::function<void(int, HttpTransport&)>& caller) {
        // Each thread builds its transport first and then waits here; the last of the n to arrive
        // releases them all. Without the latch the early threads could be done before the late
        // ones start, and the requests would hardly overlap.
        std::latch go(n);
        std::vector<std::thread> threads;
        for (int i = 0; i < n; ++i) {
            // The number is captured by value because the loop goes on changing i. The rest is
            // captured by reference, which holds because the threads are joined before this
            // function returns.
            threads.emplace_back([&, i] {
                auto server = To(i % 2 == 0 ? a : b);
                go.arrive_and_wait();
                caller(i, *server);
            });
        }
        for (auto& t : threads) {
            t.join();
        }
    }
    // Each accepted call adds exactly 1, so TotalLogins equals the number of increments that were
    // kept.
    static json Increment() {
        return {{"COLLNAME", "UserData"}, {"DATA", R"({"TotalLogins":1})"}};
    }
    // Gives 0 when the player has no document yet and -1 when the read fails, so a failed read
    // cannot pass for a count a test expects.
    static std::int64_t Total(HttpTransport& server, const std::string& token) {
        TaskPtr task = Call(server, token, "GETJSONDOCS", {{"COLLNAME", "UserData"}});
        if (!task->Ok()) {
            ADD_FAILURE() << task->ErrorCode() << ": " << task->Error();
            return -1;
        }
        json docs = json::parse(task->Reply().value("Results", "[]"));
        return docs.empty() ? 0 : docs[0].value("TotalLogins", std::int64_t{0});
    }

    TempFolder folder;
    std::string database;
};

TEST_F(SharedDatabaseTest, ASessionMadeOnOneServerIsTakenByTheOtherAndEndedOnBoth) {
    Server a = Start();
    Server b = Start();
    engine::cloud::Client on_a(To(a));
    Ok(on_a.auth().CreateUserWithEmail("player@example.test", "secret-1", "Player"));
    // Tokens are kept as plain strings so that each can be sent to the server that did not issue
    // it.
    const std::string first = on_a.auth().SessionToken();
    engine::cloud::Client second_device(To(b));
    Ok(second_device.auth().SignInWithEmail("player@example.test", "secret-1"));
    const std::string second = second_device.auth().SessionToken();

    // Each server takes the session the other made.
    EXPECT_TRUE(Call(*To(b), first, "IncrementDocumentValues", Increment())->Ok());
    EXPECT_TRUE(Call(*To(a), second, "IncrementDocumentValues", Increment())->Ok());
    EXPECT_EQ(Total(*To(b), first), 2);

    // A new password on one server ends the other sessions on every server.
    Ok(on_a.auth().UpdatePassword("secret-2"));
    // On each server the second session is refused and the first, which changed the password,
    // still works. That adds two increments to the earlier two, so the total of 4 below also shows
    // that the refused calls changed nothing.
    for (const Server* server : {&a, &b}) {
        TaskPtr refused = Call(*To(*server), second, "IncrementDocumentValues", Increment());
        EXPECT_EQ(refused->ErrorCode(), "Unauthenticated") << server->address;
        EXPECT_TRUE(Call(*To(*server), first, "IncrementDocumentValues", Increment())->Ok());
    }
    EXPECT_EQ(Total(*To(a), first), 4);
}

TEST_F(SharedDatabaseTest, GuessesThroughBothServersAtOnceAreCountedTogether) {
    Server a = Start();
    Server b = Start();
    {
        engine::cloud::Client owner(To(a));
        Ok(owner.auth().CreateUserWithEmail("target@example.test", "right-password", "T"));
    }
    // 120 wrong passwords at once, half through each server, each from its own address as
    // separate machines would: the account's rule lets 5 be checked in all.
    constexpr int kGuesses = 120;
    // Atomic, since all the guessing threads add to them. Each guess lands in exactly one: checked
    // when the password was compared, held when the limit answered first, other for anything else,
    // a timeout included.
    std::atomic<int> checked{0}, held{0}, other{0};
    AtOnce(kGuesses, a, b, [&](int, HttpTransport& server) {
        TaskPtr task =
            server.Send(WireRequest{"auth/signInWithPassword",
                                    {{"email", "target@example.test"}, {"password", "guess"}},
                                    "",
                                    ""});
        LocalCloud::Await(task);
        if (task->ErrorCode() == "WrongPassword") {
            ++checked;
        } else if (task->ErrorCode() == "TooManyRequests") {
            ++held;
        } else {
            ++other;
        }
    });
    // Servers that counted apart could let 5 through each, 10 in all. The lower bound rules out a
    // server that holds everything, and the sum accounts for each guess, for example 5 checked +
    // 115 held = 120.
    EXPECT_LE(checked, 5);
    EXPECT_GE(checked, 1);
    EXPECT_EQ(checked + held, kGuesses);
    EXPECT_EQ(other, 0);
    // And the next guess on either server is held too.
    for (const Server* server : {&a, &b}) {
        // The configured first wait of 600 seconds is still running, so this guess must be held
        // whichever server gets it.
        TaskPtr task =
            To(*server)->Send(WireRequest{"auth/signInWithPassword",
                                          {{"email", "target@example.test"}, {"password", "guess"}},
                                          "",
                                          ""});
        LocalCloud::Await(task);
        EXPECT_EQ(task->ErrorCode(), "TooManyRequests") << server->address;
    }
}

TEST_F(SharedDatabaseTest, OneAddressMadeAtOnceThroughBothServersGetsOneAccount) {
    Server a = Start();
    Server b = Start();
    constexpr int kTries = 16;
    std::atomic<int> made{0}, in_use{0};
    AtOnce(kTries, a, b, [&](int, HttpTransport& server) {
        TaskPtr task = server.Send(WireRequest{
            "auth/createUser", {{"email", "same@example.test"}, {"password", "secret-1"}}, "", ""});
        LocalCloud::Await(task);
        // Each of the 16 tries should add to one counter only: one account made and 15 refusals
        // with the proper code. A try that fails in another way adds to neither and shows up as a
        // sum below 16.
        made += task->Ok() ? 1 : 0;
        in_use += task->ErrorCode() == "EmailAlreadyInUse" ? 1 : 0;
    });
    EXPECT_EQ(made, 1);
    EXPECT_EQ(in_use, kTries - 1) << "the others are told why, not that the server failed";
}

TEST_F(SharedDatabaseTest, SearchSavesThroughBothServersAtOnceMakeOneDocumentWithEveryField) {
    Server a = Start();
    Server b = Start();
    engine::cloud::Client owner(To(a));
    Ok(owner.auth().CreateUserWithEmail("slots@example.test", "secret-1", "Slots"));
    const std::string token = owner.auth().SessionToken();
    constexpr int kCallers = 4;
    constexpr int kEach = 10;
    std::atomic<int> refused{0};
    AtOnce(kCallers, a, b, [&](int c, HttpTransport& server) {
        for (int i = 0; i < kEach; ++i) {
            // Unique across callers: caller 2 in round 3 writes f23, and 4 callers with 10 rounds
            // cover f0 to f39.
            const std::string field = "f" + std::to_string(c * kEach + i);
            // All the saves search for the same slot and bring one field each. A race in creating
            // the document would leave two of them, and a lost merge would leave a field missing.
            TaskPtr task = Call(server, token, "SaveJSONDoc",
                                {{"COLLNAME", "Slots"},
                                 {"PATH", ""},
                                 {"DATA", json{{field, 1}}.dump()},
                                 {"INSERT", 0},
                                 {"SRCH", {{"slot", "A"}}},
                                 {"COLLINDEX", ""},
                                 {"MERGE", true}});
            refused += task->Ok() ? 0 : 1;
        }
    });
    EXPECT_EQ(refused, 0);
    TaskPtr read = Call(*To(b), token, "GETJSONDOCS", {{"COLLNAME", "Slots"}});
    ASSERT_TRUE(read->Ok()) << read->ErrorCode() << ": " << read->Error();
    const json docs = json::parse(read->Reply().value("Results", "[]"));
    // An ASSERT, because the loop below reads docs[0] and needs it to exist.
    ASSERT_EQ(docs.size(), 1u) << docs.dump();
    for (int n = 0; n < kCallers * kEach; ++n) {
        EXPECT_TRUE(docs[0].contains("f" + std::to_string(n))) << n;
    }
}

TEST_F(SharedDatabaseTest, IncrementsThroughBothServersAtOnceAreAllKept) {
    Server a = Start();
    Server b = Start();
    engine::cloud::Client owner(To(a));
    Ok(owner.auth().CreateUserWithEmail("many@example.test", "secret-1", "Many"));
    const std::string token = owner.auth().SessionToken();

    constexpr int kCallers = 4;
    constexpr int kEach = 50;
    std::atomic<int> refused{0};
    AtOnce(kCallers, a, b, [&](int, HttpTransport& server) {
        for (int i = 0; i < kEach; ++i) {
            TaskPtr task = server.Send(
                WireRequest{"call/IncrementDocumentValues", {{"data", Increment()}}, token, ""});
            // A reply that never comes counts as refused too, so refused == 0 means that all 4 *
            // 50 = 200 increments were acknowledged.
            if (!LocalCloud::Await(task) || !task->Ok()) {
                ++refused;
            }
        }
    });
    EXPECT_EQ(refused, 0);
    // Read through both servers, so a total that one of them held only for itself would show.
    EXPECT_EQ(Total(*To(a), token), kCallers * kEach);
    EXPECT_EQ(Total(*To(b), token), kCallers * kEach);
}

TEST_F(SharedDatabaseTest, AServerKilledUnderLoadLosesNoAcknowledgedWrite) {
    Server a = Start();
    Server b = Start();
    // The account is made through b because a is killed, and the final total is read through b
    // with the same token.
    engine::cloud::Client owner(To(b));
    Ok(owner.auth().CreateUserWithEmail("kill@example.test", "secret-1", "Kill"));
    const std::string token = owner.auth().SessionToken();

    std::atomic<int> acknowledged{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
        writers.emplace_back([&] {
            auto server = To(a);
            // Each writer waits for its reply before it sends again, so it has at most one write
            // in flight when the server dies.
            while (!stop) {
                TaskPtr task = server->Send(WireRequest{
                    "call/IncrementDocumentValues", {{"data", Increment()}}, token, ""});
                if (LocalCloud::Await(task) && task->Ok()) {
                    ++acknowledged;
                }
            }
        });
    }
    // Kill it once a fair number of writes are through (the deadline only guards a hang).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (acknowledged < 40 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    ::kill(a.process->pid(), SIGKILL);
    // Set after the kill, so that the writers are still sending when it strikes. They end at their
    // next look at the flag.
    stop = true;
    // The join has to come before the total is read: only then is acknowledged final.
    for (auto& t : writers) {
        t.join();
    }
    // Fails if the deadline ended the wait early, since a kill without enough writes behind it
    // would prove little.
    ASSERT_GE(acknowledged, 40);
    // Every write it answered is in the database; at most the ones in flight beyond.
    const std::int64_t total = Total(*To(b), token);
    // With 43 acknowledged the total may be 43 to 47: a write can be stored while its reply is
    // lost with the server, once for each of the 4 writers.
    EXPECT_GE(total, acknowledged.load());
    EXPECT_LE(total, acknowledged.load() + 4);
}

}  // namespace
