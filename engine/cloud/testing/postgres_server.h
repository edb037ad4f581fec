#pragma once
// A throw-away PostgreSQL server for tests: a cluster made with initdb in a temporary folder,
// listening on 127.0.0.1 only at a free port, stopped and removed when the test program
// ends. One per test program, started on first use; each test takes a fresh database of its
// own on it, so tests can run in parallel and in any order.
//
// The server may not run as root: when the tests do (as in CI), it runs as the "postgres"
// account that Debian's package makes.
#include <string>
#include <vector>

namespace engine::cloud::testing {

class PostgresTestServer {
  public:
    // The program's server, started now when it is not running yet.
    static PostgresTestServer& Shared();

    // False, with the reason in error(), when no server could be started.
    bool running() const { return !port_.empty(); }
    const std::string& error() const { return error_; }
    // The postgresql:// address of a new, empty database on it.
    std::string NewDatabase();
    // Stops the server and starts it again on the same port, as an operator's restart
    // would: every open connection is dropped. False when it did not come back.
    bool Restart();
    // The connection string of the server's first database (for administering it).
    std::string AdminConninfo() const;

    ~PostgresTestServer();

  private:
    PostgresTestServer();
    void Start();
    bool Control(std::vector<std::string> args);
    // Stops and removes the servers of earlier test programs that ended without doing so.
    void SweepLeftovers();
    std::string options_;

    std::string folder_;
    std::string bin_;
    std::string port_;
    std::string run_as_;  // "" or the account that runs the server
    std::string error_;
    int databases_ = 0;
};

}  // namespace engine::cloud::testing
