/*
 * Runs a private PostgreSQL server for the tests from a temporary folder, one per test program.
 * Shared starts it on first use: Start finds the binaries, sweeps folders of dead runs, creates
 * the cluster with initdb and tries ports until pg_ctl succeeds. Failures are kept in error_ with
 * port_ left empty, and nothing is thrown. NewDatabase then gives each caller a database of its
 * own on that server, and the destructor stops the server and removes the folder.
 */
#include "engine/cloud/testing/postgres_server.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/cloud/postgres_connection.h"

namespace engine::cloud::testing {
namespace {

namespace fs = std::filesystem;

// Runs `args` (no shell), its output into `log`; true when it exits with 0.
bool Run(std::vector<std::string> args, const std::string& log) {
    // Built before the fork because allocating memory in the child is not async-signal-safe. The
    // pointers lead into the strings of args, which must stay unchanged until exec, and execvp
    // needs the closing null.
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        return false;
    }
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec: the test may have threads.
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        // The server's account may not reach the test's working folder.
        if (::chdir("/") != 0) {
            ::_exit(126);
        }
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    // A program killed by a signal counts as failed, as does one that could not be executed (127).
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The newest installed server's programs.
std::string ServerBinaries() {
    std::string best;
    std::error_code ec;
    // With an error code, a missing directory gives an empty loop and thus an empty result.
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        const fs::path bin = entry.path() / "bin";
        if (fs::exists(bin / "initdb") && (best.empty() || bin.string() > best)) {
            best = bin.string();
        }
    }
    return best;
}

// Binds to port 0, left by the zeroed address, so that the system picks a free port, and reads the
// choice back with getsockname. The socket is closed again for the server to use the port, so
// another program may take it first; Start retries for that reason. Empty on failure.
std::string FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    std::string port;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        port = std::to_string(ntohs(addr.sin_port));
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return port;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

PostgresTestServer& PostgresTestServer::Shared() {
    // Built on the first call, once even with several threads, and destroyed at normal program
    // exit, which stops the server.
    static PostgresTestServer server;
    return server;
}

PostgresTestServer::PostgresTestServer() {
    Start();
}

void PostgresTestServer::Start() {
    bin_ = ServerBinaries();
    if (bin_.empty()) {
        error_ = "no PostgreSQL server is installed (/usr/lib/postgresql/*/bin)";
        return;
    }
    // Needs bin_ for pg_ctl, and runs before this run's own folder exists.
    SweepLeftovers();
    std::string pattern = (fs::temp_directory_path() / "zarvo-pg-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
    if (!::mkdtemp(pattern.data())) {
        error_ = "cannot make a temporary folder";
        return;
    }
    folder_ = pattern;
    // Whose server it is, for the sweep of a later run when this program does not get to
    // stop it (killed, crashed).
    std::ofstream(folder_ + "/owner.pid") << ::getpid();
    std::vector<std::string> prefix;
    // PostgreSQL refuses to run as root, so the server gets another account, which must own the
    // folder to write its data there.
    if (::geteuid() == 0) {
        const passwd* account = ::getpwnam("postgres");
        if (!account) {
            error_ = "running as root and there is no \"postgres\" account to run the server";
            return;
        }
        run_as_ = "postgres";
        ::chown(folder_.c_str(), account->pw_uid, account->pw_gid);
        prefix = {"runuser", "-u", run_as_, "--"};
    }
    const std::string data = folder_ + "/data";
    const std::string log = folder_ + "/server.log";
    auto as_server = [&](std::vector<std::string> args) {
        args.insert(args.begin(), prefix.begin(), prefix.end());
        return Run(std::move(args), log);
    };
    // With "trust" the server asks for no password, which is why the connection strings here carry
    // none.
    if (!as_server({bin_ + "/initdb", "-D", data, "-U", "zarvo", "-A", "trust", "-E", "UTF8",
                    "--no-sync", "--no-instructions"})) {
        error_ = "initdb failed: " + Slurp(log);
        return;
    }
    // A set port_ ends the loop, so at most five ports are tried and the first success is kept.
    for (int attempt = 0; attempt < 5 && port_.empty(); ++attempt) {
        const std::string port = FreePort();
        // Loopback only, no local socket (the tests use TCP, and a long temporary folder
        // would not fit a socket's path); no syncs: a test server that crashes is thrown
        // away anyway.
        const std::string options = "-c listen_addresses=127.0.0.1 -p " + port +
                                    " -c unix_socket_directories=''" +
                                    " -c fsync=off -c synchronous_commit=off" +
                                    " -c full_page_writes=off -c max_connections=200";
        // With -w, pg_ctl returns once the server is ready or 60 seconds have passed, so success
        // means that tests can connect.
        if (as_server({bin_ + "/pg_ctl", "-D", data, "-o", options, "-w", "-t", "60", "-l",
                       folder_ + "/postgres.log", "start"})) {
            port_ = port;
            // Kept for Restart, which must come back on the same port for the addresses already
            // handed out to hold.
            options_ = options;
        }
    }
    if (port_.empty()) {
        error_ = "the server did not start: " + Slurp(folder_ + "/postgres.log");
    }
}

void PostgresTestServer::SweepLeftovers() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("zarvo-pg-", 0) != 0) {
            continue;
        }
        // Stays 0 when the file is missing or unreadable, and the folder is then left alone.
        pid_t owner = 0;
        std::ifstream(entry.path() / "owner.pid") >> owner;
        // Signal 0 delivers nothing and just checks that the process exists. ESRCH means it is
        // gone; another error, such as EPERM for a process of another user, does not prove that,
        // so the folder stays.
        if (owner <= 0 || ::kill(owner, 0) == 0 || errno != ESRCH) {
            continue;  // still running, or not one of ours to judge
        }
        const std::string bin = bin_;
        std::vector<std::string> stop = {
            bin + "/pg_ctl", "-D", (entry.path() / "data").string(), "-m", "immediate", "-w",
            "stop"};
        // run_as_ is not set yet at this point of Start, so the account is decided here again.
        if (::geteuid() == 0) {
            stop.insert(stop.begin(), {"runuser", "-u", "postgres", "--"});
        }
        // The result is ignored: the server may have died with its program, and the folder goes
        // either way.
        Run(stop, "/dev/null");
        fs::remove_all(entry.path(), ec);
    }
}

bool PostgresTestServer::Control(std::vector<std::string> args) {
    if (!run_as_.empty()) {
        args.insert(args.begin(), {"runuser", "-u", run_as_, "--"});
    }
    return Run(std::move(args), folder_ + "/server.log");
}

bool PostgresTestServer::Restart() {
    // The fast mode disconnects open sessions instead of waiting for them, so connections made
    // before this call are broken afterwards.
    return running() &&
           Control({bin_ + "/pg_ctl", "-D", folder_ + "/data", "-o", options_, "-m", "fast", "-w",
                    "-t", "60", "-l", folder_ + "/postgres.log", "restart"});
}

PostgresTestServer::~PostgresTestServer() {
    if (!folder_.empty()) {
        // An empty port_ means that no server was started, and just the folder is left to remove.
        if (!port_.empty()) {
            Control({bin_ + "/pg_ctl", "-D", folder_ + "/data", "-m", "immediate", "-w", "stop"});
        }
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
}

std::string PostgresTestServer::AdminConninfo() const {
    // Names the "postgres" database, which initdb creates, as a place to connect before any test
    // database exists.
    return "host=127.0.0.1 port=" + port_ + " user=zarvo dbname=postgres";
}

std::string PostgresTestServer::NewDatabase() {
    // For process 4711 the names run t4711_1, t4711_2 and so on. The leading letter lets the name
    // stand unquoted in the SQL, where CREATE DATABASE takes no bound parameter.
    const std::string name = "t" + std::to_string(::getpid()) + "_" + std::to_string(++databases_);
    PostgresConnection admin(AdminConninfo());
    admin.Exec("CREATE DATABASE " + name);  // the name is ours: digits and letters
    return "postgresql://zarvo@127.0.0.1:" + port_ + "/" + name;
}

}  // namespace engine::cloud::testing
