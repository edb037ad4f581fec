// zarvo-cloud: the game's cloud backend as a server. Serves accounts, the game's cloud
// functions and analytics over HTTP from one SQLite file (or a PostgreSQL database that
// several such servers share), on 127.0.0.1 unless told otherwise. The first line on stdout is the
// port it listens on (useful with --port 0, which lets the system pick a free one). Stops cleanly
// on SIGINT or SIGTERM.
//
//   zarvo-cloud [--port N] [--db FILE|postgresql://...] [--config FILE] [--host ADDRESS]
//               [--content DIR]
//   zarvo-cloud --verify-email ADDRESS [--db FILE] [--config FILE]
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "data/server/game_functions.h"
#include "engine/cloud/accounts.h"
#include "engine/cloud/http_server.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace {

// An empty path or string here means the option was not given: main then uses the default
// configuration path, leaves the content folder alone, or goes on to serve instead of verifying an
// address.
struct Options {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::filesystem::path database;
    std::string postgres;
    std::filesystem::path config;
    std::filesystem::path content;
    std::string verify_email;
    bool help = false;
};

void Usage(std::ostream& out) {
    out << "usage: zarvo-cloud [--port N] [--db FILE|postgresql://...] [--config FILE]"
           " [--host ADDRESS] [--content DIR]\n"
           "       zarvo-cloud --verify-email ADDRESS [--db FILE] [--config FILE]\n"
           "  --port 0 picks a free port; the port is printed as the first line.\n"
           "  --db postgresql://USER@HOST:PORT/DATABASE keeps everything in that\n"
           "    PostgreSQL database, which several servers may share (its password\n"
           "    from PGPASSWORD or ~/.pgpass rather than the command line).\n"
           "  --config FILE is created with defaults and a new PS token when missing.\n"
           "  --verify-email marks the account of ADDRESS as holding it, so an\n"
           "    administrator named by that address in the configuration counts.\n"
           "  --help prints this text.\n";
}

// Fills o from left to right, so a repeated --port or --host keeps its last value. Help returns at
// once and leaves later arguments unread, but a mistake before it still fails. On false, o may be
// half filled and main does not use it.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            return true;
        }
        // Every option other than help takes a value, so this test can come before the name is
        // looked at. The ++i below then steps over the value, which keeps it from being read as an
        // option.
        if (i + 1 >= argc) {
            std::cerr << "zarvo-cloud: " << arg << " needs a value\n";
            return false;
        }
        std::string value = argv[++i];
        if (arg == "--port") {
            char* end = nullptr;
            long port = std::strtol(value.c_str(), &end, 10);
            // strtol stops at the first character it cannot use, so "80a" leaves end on the 'a'
            // and is refused. The empty string needs its own test: it gives 0 with end on the
            // terminator and would pass as port 0, a free port. A number too large for long comes
            // back as the largest long and fails the range test.
            if (value.empty() || *end != '\0' || port < 0 || port > 65535) {
                std::cerr << "zarvo-cloud: bad port " << value << "\n";
                return false;
            }
            o.port = static_cast<int>(port);
        } else if (arg == "--db") {
            if (engine::cloud::IsPostgresAddress(value)) {
                o.postgres = value;
            } else {
                o.database = value;
            }
        } else if (arg == "--config") {
            o.config = value;
        } else if (arg == "--host") {
            o.host = value;
        } else if (arg == "--content") {
            o.content = value;
        } else if (arg == "--verify-email") {
            o.verify_email = value;
        } else {
            std::cerr << "zarvo-cloud: unknown option " << arg << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage(std::cerr);
        // Exit status 2 means a bad command line; failures after parsing return 1.
        return 2;
    }
    if (options.help) {
        Usage(std::cout);
        return 0;
    }
    if (!options.content.empty()) {
        engine::Paths::SetContentDir(options.content);
    }
    if (options.config.empty()) {
        options.config = server::ServerConfig::DefaultPath();
    }

    std::string error;
    nlohmann::json config_json;
    // One load gives two views of the file: the typed config goes to the game backend, and
    // config_json supplies the backend options and HTTP limits below.
    std::optional<server::ServerConfig> config =
        server::ServerConfig::LoadOrCreate(options.config, &error, &config_json);
    if (!config) {
        std::cerr << "zarvo-cloud: " << error << "\n";
        return 1;
    }
    engine::cloud::BackendOptions backend_options;
    backend_options.database = options.database;
    backend_options.postgres = options.postgres;
    engine::cloud::HttpServerOptions http_options{options.host, options.port};
    // The || stops at the first failure, so error holds the message of the part that was refused.
    if (!backend_options.Apply(config_json, &error) ||
        !http_options.limits.Apply(config_json, &error)) {
        std::cerr << "zarvo-cloud: " << options.config.string() << ": " << error << "\n";
        return 1;
    }

    // This mode opens the plain backend, marks the account and exits without ever listening on a
    // port.
    if (!options.verify_email.empty()) {
        auto backend = engine::cloud::Backend::Open(backend_options, &error);
        if (!backend) {
            std::cerr << "zarvo-cloud: " << error << "\n";
            return 1;
        }
        // The callback's answer comes out through this local, which is read straight after
        // Inspect, so the callback must have run by the time Inspect returns.
        bool marked = false;
        backend->Inspect([&](auto&, engine::cloud::Accounts& accounts, auto&) {
            marked = accounts.MarkEmailVerified(options.verify_email);
        });
        if (!marked) {
            std::cerr << "zarvo-cloud: no account has the address " << options.verify_email << "\n";
            return 1;
        }
        std::cout << "zarvo-cloud: " << options.verify_email << " is verified\n";
        return 0;
    }

    // Signals are taken by sigwait below, never by a serving thread.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    // A new thread inherits the signal mask of the thread that creates it, so this must come
    // before anything that may start one. A stop signal that arrives during start-up stays
    // pending, and sigwait then returns at once; unblocked, it would end the process without
    // reaching http.Stop().
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    auto backend = server::OpenGameBackend(backend_options, *config, &error);
    if (!backend) {
        std::cerr << "zarvo-cloud: " << error << "\n";
        return 1;
    }
    // Every connection is an open file: take all the system allows this process.
    if (rlimit files{};
        ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        // A process may raise its soft limit up to the hard one without privileges: with 1024 and
        // 4096, it becomes 4096. If the call fails, the server carries on with the old limit.
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    // Declared after backend, so it is destroyed before it.
    engine::cloud::HttpServer http(backend, http_options);
    if (!http.Start(&error)) {
        std::cerr << "zarvo-cloud: " << error << "\n";
        return 1;
    }
    // Printed only once Start has succeeded, and taken from the server because options.port may be
    // 0. std::endl flushes, so a program reading through a pipe gets the port immediately.
    std::cout << http.Port() << std::endl;
    engine::Log::Info("zarvo-cloud: database {}", backend->DatabaseName());

    int signal = 0;
    // Main sleeps here while the server works. Either signal leads to the same orderly stop, so
    // its number is not looked at.
    sigwait(&stop_signals, &signal);
    engine::Log::Info("zarvo-cloud: stopping");
    http.Stop();
    return 0;
}
