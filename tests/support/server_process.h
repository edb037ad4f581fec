#pragma once
// A program started by a test (the zarvo-cloud server), its first line of output read with a
// guard against a hang, and stopped with SIGTERM when it goes out of scope.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace test_support {

// One run of the program; stopped (SIGTERM) when it goes out of scope.
class ServerProcess {
  public:
    explicit ServerProcess(std::vector<std::string> args) {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }
    ~ServerProcess() {
        Stop();
        if (out_ >= 0) {
            close(out_);
        }
    }

    // The first line the program prints; "" when it ends first (or, as a guard against a
    // hang, prints nothing for 30 s).
    std::string FirstLine() {
        std::string line;
        char c;
        while (out_ >= 0) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 30000) <= 0 || read(out_, &c, 1) != 1 || c == '\n') {
                break;
            }
            line += c;
        }
        return line;
    }
    // Everything the program prints until it ends.
    std::string Output() {
        std::string text;
        char buffer[4096];
        ssize_t n = 0;
        while (out_ >= 0 && (n = read(out_, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }
    // The program's process id (-1 once it has ended).
    pid_t Pid() const { return pid_; }
    // Waits for the program to end by itself; its exit status (-1 when it did not end well).
    int Wait() { return End(false); }
    // Asks the program to stop and returns its exit status (-1 when it did not end well).
    int Stop() { return End(true); }
    pid_t pid() const { return pid_; }

  private:
    int End(bool ask) {
        if (pid_ <= 0) {
            return status_;
        }
        if (ask) {
            kill(pid_, SIGTERM);
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return status_;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int status_ = -1;
};

}  // namespace test_support
