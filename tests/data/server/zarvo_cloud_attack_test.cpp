// The real zarvo-cloud program under attack from outside, on 127.0.0.1: bodies built to be
// slow to parse, slow and idle connections by the thousand, header floods, parallel
// password guesses, a guesser camping on an account, clients making accounts, reports and
// documents without end, field names with NUL in them, a player granting itself rights,
// and a stop asked for while work is under way. Each attacker connects from its own
// loopback address (127.x.y.z), as separate machines would.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <latch>
#include <sstream>
#include <thread>

#include "engine/cloud/client.h"
#include "engine/cloud/http_transport.h"
#include "engine/cloud/testing/local_cloud.h"
#include "engine/cloud/testing/raw_http.h"
#include "tests/support/server_process.h"

namespace {

using engine::cloud::testing::LocalCloud;
using engine::cloud::testing::TempFolder;
using nlohmann::json;
using SteadyClock = std::chrono::steady_clock;
using engine::cloud::testing::Answer;
using engine::cloud::testing::Connect;
using engine::cloud::testing::ReadAnswer;
using engine::cloud::testing::Request;
using engine::cloud::testing::SendAll;
using std::chrono::milliseconds;
using test_support::ServerProcess;

Answer Call(int port, const std::string& route, const std::string& body,
            const std::string& token = "", const std::string& from = "127.0.0.1") {
    int fd = Connect(port, from);
    if (fd < 0) {
        return {};
    }
    Answer answer = SendAll(fd, Request(route, body, token)) ? ReadAnswer(fd) : Answer{};
    ::close(fd);
    return answer;
}

Answer Call(int port, const std::string& route, const json& body, const std::string& token = "",
            const std::string& from = "127.0.0.1") {
    return Call(port, route, body.dump(), token, from);
}

// A flat list of `count` empty maps as a call's payload.
std::string FlatObjects(std::size_t count) {
    std::string body = R"({"data":{"x":[)";
    body.reserve(body.size() + 3 * count + 4);
    for (std::size_t i = 0; i < count; ++i) {
        body += i ? ",{}" : "{}";
    }
    return body + "]}}";
}

// The resident memory of a process, in MiB.
double ResidentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

double MsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// "Answered at once": an unloaded sanitised build answers in milliseconds, but CI runs every
// test program at once on a few cores. The faults these tests guard against made calls wait
// the database's 10 s lock time-out or go unanswered for minutes.
constexpr double kAnsweredAtOnceMs = 5000.0;

class ZarvoCloudAttackTest : public ::testing::Test {
  protected:
    void SetUp() override {
#ifndef ZARVO_CLOUD_BINARY
        GTEST_SKIP() << "zarvo-cloud is not part of this build";
#endif
    }

    // Starts the program with the configuration plus `extra`.
    void Start(const json& extra = json::object()) {
        json config = {{"PSToken", "AttackTest"}, {"PasswordHashing", "minimum"}};
        config.update(extra);
        std::ofstream(folder.path() / "config.json") << config.dump();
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
        server = std::make_unique<ServerProcess>(args);
        port = std::atoi(server->FirstLine().c_str());
        ASSERT_GT(port, 0);
    }

    // A new e-mail account's session.
    std::string NewPlayer(const std::string& email, const std::string& from = "127.0.0.1") {
        Answer a = Call(port, "auth/createUser", json{{"email", email}, {"password", "secret-1"}},
                        "", from);
        EXPECT_EQ(a.status, 200) << a.body.dump();
        return a.body.value("/result/token"_json_pointer, std::string());
    }
    // An ordinary call answers, and within `within_ms`.
    void ExpectServing(const char* what, double within_ms = kAnsweredAtOnceMs) {
        const auto start = SteadyClock::now();
        Answer a = Call(port, "auth/signInAnonymously", json::object(), "", "127.0.0.254");
        EXPECT_EQ(a.status, 200) << what;
        EXPECT_LT(MsSince(start), within_ms) << what;
    }
    std::unique_ptr<engine::cloud::Client> Connected() {
        return std::make_unique<engine::cloud::Client>(
            std::make_shared<engine::cloud::HttpTransport>("http://127.0.0.1:" +
                                                           std::to_string(port)));
    }
    static std::string Code(engine::cloud::TaskPtr task) {
        EXPECT_TRUE(LocalCloud::Await(task));
        return task->Ok() ? "ok" : task->ErrorCode();
    }
    pid_t Pid() const {
        return server->Pid();
    }

    TempFolder folder;
    std::unique_ptr<ServerProcess> server;
    int port = 0;
};

// Parse time once grew with the square of the number of maps in a list, before anyone
// signed in; stored documents were read the same way.
TEST_F(ZarvoCloudAttackTest, FlatListsOfMapsParseInLinearTime) {
    Start();
    // Each size's quickest of three rounds, so a busy machine's pauses weigh little.
    double took[2] = {1e9, 1e9};
    int n = 0;
    for (std::size_t count : {std::size_t{65536}, std::size_t{262144}}) {
        const std::string body = FlatObjects(count);
        for (int round = 0; round < 3; ++round) {
            int fd = Connect(port);
            ASSERT_GE(fd, 0);
            const auto start = SteadyClock::now();
            ASSERT_TRUE(SendAll(fd, Request("call/GETJSONDOCS", body)));
            Answer a = ReadAnswer(fd);
            took[n] = std::min(took[n], MsSince(start));
            ::close(fd);
            EXPECT_EQ(a.Code(), "Unauthenticated") << count << " maps";
        }
        ++n;
    }
    // The whole round, parse included. An optimised build does 65,536 maps in a few
    // milliseconds (bench/cloud_parse_bench); a sanitised debug build is some thirty
    // times slower, so there only the shape is checked: four times the maps, about four
    // times the time (at most twice that), where the square made it sixteen.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) && \
    !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)
    EXPECT_LT(took[0], 50.0) << "65,536 maps";
#endif
    EXPECT_LT(took[0], 5000.0) << "65,536 maps";
    EXPECT_LT(took[1], 8.0 * took[0] + 50.0)
        << "65,536 maps took " << took[0] << " ms, 262,144 took " << took[1] << " ms";
    // Stored and read back, by its player, while another player writes.
    const std::string token = NewPlayer("lists@example.test");
    const std::string other = NewPlayer("other@example.test");
    json save = json::parse(FlatObjects(65536));
    save["data"] = {{"COLLNAME", "Lists"}, {"DATA", save["data"]}};
    ASSERT_EQ(Call(port, "call/SaveJSONDoc", save, token).Code(), "ok");
    std::atomic<bool> reading{true};
    std::thread reader([&] {
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Call(port, "call/GETJSONDOCS", json{{"data", {{"COLLNAME", "Lists"}}}}, token)
                          .Code(),
                      "ok");
        }
        reading = false;
    });
    double slowest = 0;
    for (int i = 0; reading && i < 200; ++i) {
        const auto start = SteadyClock::now();
        EXPECT_EQ(Call(port, "call/IncrementDocumentValues",
                       json{{"data", {{"COLLNAME", "UserData"}, {"DATA", {{"N", 1}}}}}}, other)
                      .Code(),
                  "ok");
        slowest = std::max(slowest, MsSince(start));
    }
    reader.join();
    EXPECT_LT(slowest, kAnsweredAtOnceMs) << "another player's write waited";
}

// Slow and idle clients hold connections, never the workers: a player is answered at once.
TEST_F(ZarvoCloudAttackTest, SlowAndIdleConnectionsDoNotStarveAPlayer) {
    constexpr int kSlow = 70;
    constexpr int kIdle = 10000;
    constexpr int kPerAddress = 100;
    // This process holds every client end: it needs that many open files.
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    if (files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
        ::getrlimit(RLIMIT_NOFILE, &files);
    }
    const int idle = std::min<int>(kIdle, static_cast<int>(files.rlim_cur) - kSlow - 512);
    ASSERT_GE(idle, 1000) << "the open-file limit allows too few connections for this test";
    // Held for the whole test, so that every one of them is still there at the end.
    Start({{"Http", {{"IdleSeconds", 120}, {"HeadSeconds", 120}, {"MaxConnections", 20000}}}});
    std::vector<int> slow;
    for (int i = 0; i < kSlow; ++i) {
        int fd = Connect(port, "127.0.2.1");
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(SendAll(fd, "POST /v1/call/GETJSONDOCS HTTP/1.1\r\nH"));
        slow.push_back(fd);
    }
    std::vector<int> idle_fds;
    for (int i = 0; i < idle; ++i) {
        int fd = Connect(port, "127.0.3." + std::to_string(1 + i / kPerAddress));
        ASSERT_GE(fd, 0) << "connection " << i;
        idle_fds.push_back(fd);
    }
    // The slow ones go on sending one byte each now and then.
    std::atomic<bool> trickle{true};
    std::thread trickler([&] {
        while (trickle) {
            for (int fd : slow) {
                SendAll(fd, "x");
            }
            std::this_thread::sleep_for(milliseconds(200));
        }
    });
    double slowest = 0;
    for (int i = 0; i < 20; ++i) {
        const auto start = SteadyClock::now();
        Answer a = Call(port, "auth/signInAnonymously", json::object());
        const double ms = MsSince(start);
        EXPECT_EQ(a.status, 200) << "call " << i;
        slowest = std::max(slowest, ms);
    }
    trickle = false;
    trickler.join();
    EXPECT_LT(slowest, kAnsweredAtOnceMs)
        << "with " << kSlow << " slow and " << idle << " idle connections";
    // Every attacker's connection is still held: the calls were answered beside them.
    int closed = 0;
    for (int fd : idle_fds) {
        pollfd p{fd, POLLIN, 0};
        closed += ::poll(&p, 1, 0) > 0 ? 1 : 0;
    }
    EXPECT_EQ(closed, 0);
    for (int fd : slow) {
        ::close(fd);
    }
    for (int fd : idle_fds) {
        ::close(fd);
    }
    // The server first goes through the ten thousand closes.
    ExpectServing("after the connections closed", 10000.0);
}

// Header lines were kept without limit: 400 MB of them raised the server by a gigabyte.
TEST_F(ZarvoCloudAttackTest, HeaderFloodsAreRefusedWithMemoryFlat) {
    Start();
    ExpectServing("before");
    const double before = ResidentMiB(Pid());
    constexpr std::size_t kFlood = 400u * 1024 * 1024;
    std::string lines;
    for (int i = 0; lines.size() < 64 * 1024; ++i) {
        std::string line = "X-Fill-" + std::to_string(i) + ": ";
        line += std::string(98 - line.size(), 'a') + "\r\n";
        lines += line;
    }
    std::vector<std::thread> floods;
    std::atomic<int> refused{0};
    std::atomic<std::size_t> sent_most{0};
    for (int c = 0; c < 4; ++c) {
        floods.emplace_back([&, c] {
            int fd = Connect(port, "127.0.4." + std::to_string(c + 1));
            ASSERT_GE(fd, 0);
            std::size_t sent = 0;
            bool open = SendAll(fd, "POST /v1/call/GETJSONDOCS HTTP/1.1\r\nHost: x\r\n");
            while (open && sent < kFlood) {
                open = SendAll(fd, lines);
                sent += open ? lines.size() : 0;
            }
            sent_most = std::max<std::size_t>(sent_most, sent);
            Answer a = ReadAnswer(fd, milliseconds(5000));
            // The answer may be lost when the server closes while lines are still coming.
            if (a.status != 0) {
                EXPECT_EQ(a.status, 431);
                ++refused;
            }
            ::close(fd);
        });
    }
    for (auto& t : floods) {
        t.join();
    }
    const double after = ResidentMiB(Pid());
    EXPECT_LT(after - before, 32.0) << "from " << before << " MiB to " << after << " MiB";
    EXPECT_LT(sent_most, kFlood) << "the server read the whole flood";
    // Many short lines within the size: the count is limited too.
    std::string many = "POST /v1/call/GETJSONDOCS HTTP/1.1\r\n";
    for (int i = 0; i < 1000; ++i) {
        many += "a" + std::to_string(i) + ": b\r\n";
    }
    int fd = Connect(port);
    ASSERT_TRUE(SendAll(fd, many + "Content-Length: 0\r\n\r\n"));
    EXPECT_EQ(ReadAnswer(fd).status, 431);
    ::close(fd);
    ExpectServing("after the floods");
}

// The wait check and the failure count were two steps: 69 of 120 parallel guesses were
// checked. Now an attempt is let through and counted in one step.
TEST_F(ZarvoCloudAttackTest, ParallelGuessesGetNoMoreChecksThanTheRuleGives) {
    // A wait far longer than the test: on a loaded machine a straggling guess may arrive
    // after a one-second wait has passed and be checked, as the rule allows.
    Start({{"SignInLimits", {{"FirstWaitSeconds", 600}}}});
    NewPlayer("victim@example.test");
    constexpr int kGuesses = 120;
    std::latch go(kGuesses);
    std::vector<std::string> codes(kGuesses);
    std::vector<std::thread> guessers;
    for (int i = 0; i < kGuesses; ++i) {
        guessers.emplace_back([&, i] {
            // Each from its own address: only the account's own limit applies.
            const std::string from = "127.0.5." + std::to_string(1 + i);
            int fd = Connect(port, from);
            const std::string request = Request(
                "auth/signInWithPassword",
                json{{"email", "victim@example.test"}, {"password", "guess-" + from}}.dump());
            go.arrive_and_wait();
            codes[i] = fd >= 0 && SendAll(fd, request) ? ReadAnswer(fd).Code() : "no connection";
            ::close(fd);
        });
    }
    for (auto& t : guessers) {
        t.join();
    }
    int checked = 0, held = 0;
    for (const std::string& code : codes) {
        checked += code == "WrongPassword" ? 1 : 0;
        held += code == "TooManyRequests" ? 1 : 0;
    }
    EXPECT_LE(checked, 5);
    EXPECT_GE(checked, 1);
    EXPECT_EQ(checked + held, kGuesses) << "every guess is answered";
}

// A guesser camping on an account kept its owner out. A device that has signed in to the
// account before proves it with its token and is not held by the account's or the
// address's wait; a new device is, as before.
TEST_F(ZarvoCloudAttackTest, TheOwnerSignsInThroughARunningGuessAttack) {
    // The account's and the address's waits outlast the test, so the new device is held
    // however slowly the machine runs (a passed wait would rightly let its password be tried).
    Start({{"SignInLimits", {{"FirstWaitSeconds", 600}}}});
    auto owner = Connected();
    ASSERT_EQ(Code(owner->auth().CreateUserWithEmail("owner@example.test", "secret-1")), "ok");
    auto neighbour = Connected();  // another player on the same address
    ASSERT_EQ(Code(neighbour->auth().CreateUserWithEmail("neighbour@example.test", "secret-1")),
              "ok");
    std::atomic<bool> attacking{true};
    std::atomic<int> guesses{0}, not_found{0};
    std::vector<std::thread> attackers;
    for (int i = 0; i < 4; ++i) {
        attackers.emplace_back([&, i] {
            // From the players' own address too, to lock the address as well.
            const std::string from = i == 0 ? "127.0.0.1" : "127.0.6." + std::to_string(i);
            while (attacking) {
                Answer a =
                    Call(port, "auth/signInWithPassword",
                         json{{"email", i == 3 ? "nobody@example.test" : "owner@example.test"},
                              {"password", "guess-" + std::to_string(guesses++)}},
                         "", from);
                not_found += a.Code() == "UserNotFound" ? 1 : 0;
            }
        });
    }
    while (guesses < 200) {
        std::this_thread::yield();
    }
    auto stranger = Connected();  // the right password on a device never used here
    EXPECT_EQ(Code(stranger->auth().SignInWithEmail("owner@example.test", "secret-1")),
              "TooManyRequests");
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Code(owner->auth().SignInWithEmail("owner@example.test", "secret-1")), "ok")
            << "sign-in " << i << " of the owner's device";
        EXPECT_EQ(Code(neighbour->auth().SignInWithEmail("neighbour@example.test", "secret-1")),
                  "ok")
            << "sign-in " << i << " of a neighbour's device";
    }
    EXPECT_EQ(Code(owner->auth().SignInWithEmail("owner@example.test", "wrong-1")), "WrongPassword")
        << "a known device's wrong password is still wrong";
    attacking = false;
    for (auto& t : attackers) {
        t.join();
    }
    EXPECT_GT(not_found, 0) << "an unknown account is still UserNotFound";
}

// One address made 16,629 accounts in 10 s, fresh accounts got round the analytics
// allowance, and one player stored a gigabyte.
TEST_F(ZarvoCloudAttackTest, QuotasAreHitAndAnswered) {
    Start({{"Quotas",
            {{"NewAccountsPerAddressPerHour", 5},
             {"ReportsPerAddressPer10Minutes", 12},
             {"DocumentsPerPlayer", 10},
             {"StoredBytesPerPlayer", 1500000}}}});
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Call(port, "auth/signInAnonymously", json::object(), "", "127.0.7.1").Code(),
                  "ok");
    }
    EXPECT_EQ(Call(port, "auth/signInAnonymously", json::object(), "", "127.0.7.1").Code(),
              "TooManyRequests");
    EXPECT_EQ(Call(port, "auth/createUser",
                   json{{"email", "x@example.test"}, {"password", "p-12345"}}, "", "127.0.7.1")
                  .Code(),
              "TooManyRequests");
    EXPECT_EQ(Call(port, "auth/signInAnonymously", json::object(), "", "127.0.7.2").Code(), "ok")
        << "another address";

    // Reports through three fresh accounts share one address's allowance.
    int reported = 0;
    std::string last;
    for (int account = 0; account < 3; ++account) {
        const std::string token =
            NewPlayer("r" + std::to_string(account) + "@example.test", "127.0.8.1");
        for (int i = 0; i < 10; ++i) {
            last = Call(port, "analytics/event", json{{"name", "E"}}, token, "127.0.8.1").Code();
            reported += last == "ok" ? 1 : 0;
        }
    }
    EXPECT_EQ(reported, 12);
    EXPECT_EQ(last, "TooManyRequests");

    // Documents: their number, then their bytes.
    const std::string keeper = NewPlayer("keeper@example.test", "127.0.9.1");
    auto insert = [&](const std::string& token, const json& data) {
        return Call(port, "call/SaveJSONDoc",
                    json{{"data", {{"COLLNAME", "Logs"}, {"INSERT", 1}, {"DATA", data}}}}, token,
                    "127.0.9.1")
            .Code();
    };
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(insert(keeper, json{{"N", i}}), "ok") << i;
    }
    EXPECT_EQ(insert(keeper, json{{"N", 10}}), "ResourceExhausted");
    Answer listed =
        Call(port, "call/GETJSONDOCS", json{{"data", {{"COLLNAME", "Logs"}}}}, keeper, "127.0.9.1");
    EXPECT_EQ(json::parse(listed.body["result"]["Results"].get<std::string>()).size(), 10u)
        << "the refused write changed nothing";
    const std::string hoarder = NewPlayer("hoarder@example.test", "127.0.9.2");
    const json big = {{"Blob", std::string(700000, 'b')}};
    EXPECT_EQ(insert(hoarder, big), "ok");
    EXPECT_EQ(insert(hoarder, big), "ok");
    EXPECT_EQ(insert(hoarder, big), "ResourceExhausted");
    EXPECT_EQ(insert(hoarder, json{{"Small", 1}}), "ok") << "what is left is still usable";
}

// NUL counted as a field-name character, and a player could raise its own setup access by
// incrementing it.
TEST_F(ZarvoCloudAttackTest, FieldNamesWithNulAndRaisedRightsAreRefused) {
    Start();
    const std::string token = NewPlayer("fields@example.test");
    const std::string nul = std::string("a") + '\0' + "b";
    struct Case {
        const char* what;
        std::string function;
        json payload;
    };
    const Case cases[] = {
        {"PATH", "SaveJSONDoc", {{"COLLNAME", "C"}, {"PATH", nul}, {"DATA", {{"v", 1}}}}},
        {"SORTFLD", "GETJSONDOCS", {{"COLLNAME", "C"}, {"SORTFLD", nul}}},
        {"COLLINDEX", "SaveJSONDoc", {{"COLLNAME", "C"}, {"COLLINDEX", nul}, {"DATA", {{"v", 1}}}}},
        {"a DATA key", "IncrementDocumentValues", {{"COLLNAME", "C"}, {"DATA", {{nul, 1}}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Call(port, "call/" + c.function, json{{"data", c.payload}}, token).Code(),
                  "InvalidArgument")
            << c.what;
    }
    EXPECT_EQ(
        Call(port, "call/IncrementDocumentValues",
             json{{"data", {{"COLLNAME", "UserSettings"}, {"DATA", {{"AllowSetupAccess", 1}}}}}},
             token)
            .Code(),
        "PermissionDenied");
    Answer settings =
        Call(port, "call/GETJSONDOCS", json{{"data", {{"COLLNAME", "UserSettings"}}}}, token);
    EXPECT_EQ(settings.body["result"]["Results"], "[]") << "nothing was written";
}

// SIGTERM was not honoured within 20 s while a long parse ran.
TEST_F(ZarvoCloudAttackTest, ATermSignalEndsTheServerWhileWorkIsUnderWay) {
    Start();
    std::vector<std::thread> senders;
    std::atomic<int> sent{0};
    const std::string big = FlatObjects(131072);
    const std::string wide = R"({"data":{"x":")" + std::string(15 * 1024 * 1024, 'w') + R"("}})";
    for (int i = 0; i < 8; ++i) {
        senders.emplace_back([&, i] {
            int fd = Connect(port, "127.0.10." + std::to_string(i + 1));
            if (fd >= 0 && SendAll(fd, Request("call/GETJSONDOCS", i % 2 ? big : wide))) {
                ++sent;
                ReadAnswer(fd, milliseconds(10000));
            }
            ::close(fd);
        });
    }
    while (sent < 4) {
        std::this_thread::yield();
    }
    const auto start = SteadyClock::now();
    EXPECT_EQ(server->Stop(), 0) << "a clean stop";
    EXPECT_LT(MsSince(start), 5000.0);
    for (auto& t : senders) {
        t.join();
    }
}

}  // namespace
