/*
 * Starts a program with its output on a pipe and passes the work along three threads. The calling
 * thread spawns the child, a detached thread drains the pipe and reaps the child, and the main
 * thread runs the callback.
 */
#include "engine/core/process.h"

#include "engine/core/main_thread.h"
#include "engine/core/worker_jobs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace engine {
namespace {

void SetError(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}

// Reads the pipe to its end, then reaps the child.
ProcessResult Collect(int readEnd, pid_t pid) {
    ProcessResult result;
    char buffer[4096];
    // Reading to the end must come before waitpid: a child that fills the pipe blocks in its write
    // and would never exit.
    while (true) {
        const ssize_t n = read(readEnd, buffer, sizeof buffer);
        if (n > 0) {
            result.output.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    close(readEnd);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A program that exits with 3 gives 3; one killed by a signal gives -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace

bool StartProcess(const std::vector<std::string>& args,
                  std::function<void(const ProcessResult&)> onDone, std::string* error) {
    if (args.empty() || args.front().empty()) {
        SetError(error, "no program given");
        return false;
    }
    int fds[2];
    // Close-on-exec keeps both pipe descriptors out of the child; the copies dup2 makes on stdout
    // and stderr lack the flag and stay open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        SetError(error, std::string("cannot make a pipe: ") + std::strerror(errno));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);

    std::vector<std::string> copies(args);
    std::vector<char*> argv;
    // The pointers stay valid because copies is not changed after this loop.
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process holds the write end, the reader would never see the end of the pipe.
    close(fds[1]);
    // posix_spawnp returns the error number, so rc is used here and not errno.
    if (rc != 0) {
        close(fds[0]);
        SetError(error, "cannot start " + args.front() + ": " + std::strerror(rc));
        return false;
    }
    // Counted before the thread exists, so a waiter cannot miss the job; End follows Post, so the
    // callback is queued by then.
    WorkerJobs::Begin();
    std::thread([readEnd = fds[0], pid, done = std::move(onDone)]() mutable {
        ProcessResult result = Collect(readEnd, pid);
        MainThread::Post([result = std::move(result), done = std::move(done)] {
            if (done)
                done(result);
        });
        WorkerJobs::End();
    }).detach();
    return true;
}

}  // namespace engine
