// Load on the cloud server over HTTP on the loopback: players sign in and call the game's
// functions while others guess passwords. Reports the calls' latency (p50, p99, max), the
// sign-ins', the errors the players saw and whether every acknowledged write is in the
// database. Bounded: it runs for --seconds (30 by default) and stops by itself. Then, on a
// quiet server, the process's CPU time per request of one client sending requests one after
// the other: an authenticated read (GETJSONDOCS), and the anchor beside it, a request the
// server refuses before any routing (an unknown route); the ratio is the read's own cost.
//
//   cloud_load_bench [--seconds N] [--players N] [--guessers N] [--cost minimum|interactive]
//                    [--postgres] [--servers N]
//
// By default one server runs in this process on a SQLite file. --postgres puts the backend
// on a PostgreSQL database (a throw-away server started for the run) and --servers N runs N
// zarvo-cloud programs on that one database, the players spread over them, as a published
// game's servers would run.
//
// Each player and each guesser connects from its own loopback address (127.0.0.x), as
// separate machines would: the server limits failed sign-ins per address, and one source
// address alone would run out of ports at this rate of new connections.
#include <fmt/core.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "data/server/game_functions.h"
#include "engine/cloud/backend.h"
#include "engine/cloud/http_server.h"
#include "engine/cloud/testing/postgres_server.h"
#include "engine/core/log.h"
#include "tests/support/server_process.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

struct Options {
    int seconds = 30;
    int players = 50;
    int guessers = 10;
    engine::cloud::PasswordCost cost = engine::cloud::PasswordCost::Interactive;
    bool postgres = false;
    int servers = 1;
};

struct Latencies {
    std::mutex mutex;
    std::vector<double> ms;
    void Add(Clock::duration d) {
        std::lock_guard lock(mutex);
        ms.push_back(std::chrono::duration<double, std::milli>(d).count());
    }
    std::string Summary() {
        std::lock_guard lock(mutex);
        if (ms.empty()) {
            return "none";
        }
        std::sort(ms.begin(), ms.end());
        auto at = [&](double q) { return ms[static_cast<std::size_t>(q * (ms.size() - 1))]; };
        return fmt::format("{} calls, p50 {:.1f} ms, p99 {:.1f} ms, max {:.1f} ms", ms.size(),
                           at(0.5), at(0.99), ms.back());
    }
};

std::unique_ptr<httplib::Client> Connect(int port, const std::string& from) {
    auto c = std::make_unique<httplib::Client>("127.0.0.1", port);
    c->set_interface(from);
    c->set_connection_timeout(10, 0);
    c->set_read_timeout(30, 0);
    return c;
}

// The reply's "result", or nothing (with the reason) for an error or no answer.
std::optional<json> Post(httplib::Client& c, const std::string& route, const json& body,
                         const std::string& token, std::string* error) {
    httplib::Headers headers;
    if (!token.empty()) {
        headers.emplace("Authorization", "Bearer " + token);
    }
    auto r = c.Post(("/v1/" + route).c_str(), headers, body.dump(), "application/json");
    if (!r) {
        *error = "no answer: " + httplib::to_string(r.error());
        return std::nullopt;
    }
    json reply = json::parse(r->body, nullptr, false);
    if (r->status != 200 || !reply.contains("result")) {
        *error = fmt::format("{} {}", r->status, r->body.substr(0, 120));
        return std::nullopt;
    }
    return reply["result"];
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// CPU microseconds (the whole process: the server's threads and the one client) per request
// of `n` sent one after the other.
template <class Send>
double CpuPerRequest(int n, Send send) {
    const double start = CpuSeconds();
    for (int i = 0; i < n; ++i)
        send();
    return (CpuSeconds() - start) * 1e6 / n;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--postgres") {
            o.postgres = true;
            continue;
        }
        if (i + 1 >= argc) {
            return false;
        }
        std::string value = argv[++i];
        if (arg == "--servers") {
            o.servers = std::clamp(std::atoi(value.c_str()), 1, 16);
        } else if (arg == "--seconds") {
            o.seconds = std::clamp(std::atoi(value.c_str()), 1, 600);
        } else if (arg == "--players") {
            o.players = std::clamp(std::atoi(value.c_str()), 1, 200);
        } else if (arg == "--guessers") {
            o.guessers = std::clamp(std::atoi(value.c_str()), 0, 50);
        } else if (arg == "--cost") {
            o.cost = value == "minimum" ? engine::cloud::PasswordCost::Minimum
                                        : engine::cloud::PasswordCost::Interactive;
        } else {
            return false;
        }
    }
    // Several programs share one database only on PostgreSQL.
    return o.servers == 1 || o.postgres;
}

// The servers under load: one in this process, or zarvo-cloud programs on one database.
struct Servers {
    std::filesystem::path folder;
    std::shared_ptr<engine::cloud::Backend> backend;
    std::unique_ptr<engine::cloud::HttpServer> http;
    std::vector<std::unique_ptr<test_support::ServerProcess>> programs;
    std::vector<int> ports;

    bool Start(const Options& o, std::string* error) {
        std::string database;
        if (o.postgres) {
            auto& pg = engine::cloud::testing::PostgresTestServer::Shared();
            if (!pg.running()) {
                *error = pg.error();
                return false;
            }
            database = pg.NewDatabase();
        }
        if (!o.postgres || o.servers == 1) {
            engine::cloud::BackendOptions options;
            options.database = folder / "cloud.sqlite";
            options.postgres = database;
            options.password_cost = o.cost;
            server::ServerConfig config;
            config.PSToken = "LoadTestPS";
            backend = server::OpenGameBackend(options, config, error);
            if (!backend) {
                return false;
            }
            http = std::make_unique<engine::cloud::HttpServer>(backend);
            if (!http->Start(error)) {
                return false;
            }
            ports.push_back(http->Port());
            return true;
        }
        const auto config = folder / "config.json";
        std::ofstream(config) << nlohmann::json{
            {"PSToken", "LoadTestPS"},
            {"PasswordHashing",
             o.cost == engine::cloud::PasswordCost::Minimum
                 ? "minimum"
                 : "interactive"}}.dump();
        for (int i = 0; i < o.servers; ++i) {
            programs.push_back(std::make_unique<test_support::ServerProcess>(
                std::vector<std::string>{ZARVO_CLOUD_BINARY, "--db", database, "--config",
                                         config.string(), "--port", "0"}));
            const std::string line = programs.back()->FirstLine();
            if (std::atoi(line.c_str()) <= 0) {
                *error = "zarvo-cloud did not start: " + line;
                return false;
            }
            ports.push_back(std::atoi(line.c_str()));
        }
        return true;
    }
    void Stop() {
        if (http) {
            http->Stop();
        }
        programs.clear();
        backend.reset();
    }
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        fmt::print(stderr,
                   "usage: cloud_load_bench [--seconds N] [--players N] [--guessers N]"
                   " [--cost minimum|interactive] [--postgres] [--servers N]\n"
                   "  (--servers above 1 needs --postgres)\n");
        return 2;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    auto folder = std::filesystem::temp_directory_path() /
                  fmt::format("zarvo-cloud-load-{}", static_cast<long>(getpid()));
    std::filesystem::create_directories(folder);
    Servers servers{folder};
    std::string error;
    if (!servers.Start(o, &error)) {
        fmt::print(stderr, "cloud_load_bench: {}\n", error);
        return 1;
    }
    // Players (and guessers) spread over the servers.
    auto port_of = [&](int i) {
        return servers.ports[static_cast<std::size_t>(i) % servers.ports.size()];
    };
    const int port = servers.ports.front();

    // The accounts, made before the clock starts.
    {
        auto c = Connect(port, "127.0.0.1");
        for (int i = 0; i <= o.players; ++i) {
            std::string email =
                i == o.players ? "victim@load.test" : fmt::format("player{}@load.test", i);
            if (!Post(*c, "auth/createUser", {{"email", email}, {"password", "right-password"}}, "",
                      &error)) {
                fmt::print(stderr, "cloud_load_bench: cannot create {}: {}\n", email, error);
                return 1;
            }
        }
    }

    Latencies calls, reads, writes, sign_ins;
    std::atomic<int> player_errors{0}, lost_writes{0}, guesses{0}, guesses_refused{0};
    std::mutex error_mutex;
    std::string first_error;
    const auto end = Clock::now() + std::chrono::seconds(o.seconds);
    auto note_error = [&](const std::string& what) {
        ++player_errors;
        std::lock_guard lock(error_mutex);
        if (first_error.empty()) {
            first_error = what;
        }
    };

    std::vector<std::thread> threads;
    for (int i = 0; i < o.players; ++i) {
        threads.emplace_back([&, i] {
            auto c = Connect(port_of(i), fmt::format("127.0.0.{}", 10 + i));
            const std::string email = fmt::format("player{}@load.test", i);
            std::string token, error;
            std::int64_t acknowledged = 0;
            int n = 0;
            auto next_sign_in = Clock::now();
            while (Clock::now() < end) {
                if (Clock::now() >= next_sign_in) {  // a new run of the game now and then
                    auto start = Clock::now();
                    auto r = Post(*c, "auth/signInWithPassword",
                                  {{"email", email}, {"password", "right-password"}}, "", &error);
                    sign_ins.Add(Clock::now() - start);
                    if (!r) {
                        note_error("sign-in: " + error);
                        continue;
                    }
                    token = (*r)["token"];
                    next_sign_in = Clock::now() + std::chrono::seconds(10);
                }
                const bool write = n++ % 2 == 0;
                const json payload =
                    write ? json{{"COLLNAME", "UserData"}, {"DATA", {{"N", 1}}}}
                          : json{{"COLLNAME", "UserData"}, {"MAXRECS", 10}, {"SKIPRECS", 0}};
                auto start = Clock::now();
                auto r = Post(*c, write ? "call/IncrementDocumentValues" : "call/GETJSONDOCS",
                              {{"data", payload}}, token, &error);
                calls.Add(Clock::now() - start);
                (write ? writes : reads).Add(Clock::now() - start);
                if (!r) {
                    note_error(error);
                } else if (write) {
                    ++acknowledged;
                }
            }
            // Every acknowledged write is there.
            auto r =
                Post(*c, "call/GETJSONDOCS", {{"data", {{"COLLNAME", "UserData"}}}}, token, &error);
            json docs = r ? json::parse((*r)["Results"].get<std::string>()) : json();
            const std::int64_t stored = docs.size() == 1 ? docs[0].value("N", std::int64_t{0}) : -1;
            if (stored != acknowledged) {
                ++lost_writes;
                note_error(fmt::format("{}: {} writes acknowledged, {} stored", email, acknowledged,
                                       stored));
            }
        });
    }
    for (int i = 0; i < o.guessers; ++i) {
        threads.emplace_back([&, i] {
            auto c = Connect(port_of(i), fmt::format("127.0.0.{}", 200 + i));
            std::string error;
            for (int n = 0; Clock::now() < end; ++n) {
                std::string email =
                    n % 2 == 0 ? "victim@load.test" : fmt::format("guess{}-{}@load.test", i, n);
                ++guesses;
                Post(*c, "auth/signInWithPassword",
                     {{"email", email}, {"password", "guess-" + std::to_string(n)}}, "", &error);
                if (error.rfind("429", 0) == 0) {
                    ++guesses_refused;
                }
                // A guesser still has to wait for its answers; a short pause keeps its
                // connections from piling up in TIME_WAIT.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    // CPU per request on the quiet server.
    double readCpu = 0, unroutedCpu = 0;
    {
        auto c = Connect(port, "127.0.0.9");
        std::string token;
        if (auto r =
                Post(*c, "auth/signInWithPassword",
                     {{"email", "player0@load.test"}, {"password", "right-password"}}, "", &error))
            token = (*r)["token"];
        const json read = {{"data", {{"COLLNAME", "UserData"}, {"MAXRECS", 10}, {"SKIPRECS", 0}}}};
        constexpr int kRequests = 2000;
        for (int round = 0; round < 2; ++round) {  // the first round warms up
            readCpu = CpuPerRequest(kRequests, [&] {
                if (!Post(*c, "call/GETJSONDOCS", read, token, &error))
                    note_error("read: " + error);
            });
            unroutedCpu = CpuPerRequest(
                kRequests, [&] { c->Post("/v1/none", read.dump(), "application/json"); });
        }
    }
    servers.Stop();
    std::filesystem::remove_all(folder);

    fmt::print("players {}, guessers {}, {} s, password cost {}, {} on {}\n", o.players, o.guessers,
               o.seconds,
               o.cost == engine::cloud::PasswordCost::Minimum ? "minimum" : "interactive",
               o.servers == 1 ? "1 server" : fmt::format("{} server programs", o.servers),
               o.postgres ? "PostgreSQL" : "SQLite");
    fmt::print("function calls: {}\n", calls.Summary());
    fmt::print("  of which reads:  {}\n", reads.Summary());
    fmt::print("  of which writes: {}\n", writes.Summary());
    fmt::print("sign-ins:       {}\n", sign_ins.Summary());
    fmt::print("guesses: {} sent, {} refused at once (TooManyRequests)\n", guesses.load(),
               guesses_refused.load());
    fmt::print(
        "CPU per request, one client: authenticated read {:.0f} us, unrouted request "
        "{:.0f} us, ratio {:.2f}\n",
        readCpu, unroutedCpu, unroutedCpu > 0 ? readCpu / unroutedCpu : 0.0);
    fmt::print("player errors: {}, players with lost writes: {}\n", player_errors.load(),
               lost_writes.load());
    if (!first_error.empty()) {
        fmt::print("first error: {}\n", first_error);
    }
    return player_errors == 0 ? 0 : 1;
}
