// The program's start, whole processes on the real clock, runs taken in turn (A B C A B C ...):
//   bare        /bin/true: a process with only the C library, the anchor
//   to main     zarvo --help: the dynamic loader (mapping, relocations), the libraries'
//               start-up and the exit, with main doing next to nothing
//   first frame zarvo --headless --frames 1 on a fresh data folder: start to the first frame
// and the shared libraries mapped before main (the loader's own list, LD_DEBUG=files), with
// whether FFmpeg's are among them: they should come only with the first video.
//
//   build/release/bench/start_bench [runs]     (20 by default)
// Target: to main within 0.05 s, FFmpeg not mapped; the status is 3 when it is missed.
#include <fmt/format.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Ran {
    double seconds = 0;  // from spawn to exit
    int status = -1;     // the exit status; -1 when it did not run or was killed
};

// Runs `args` with `extraEnv` added, its output thrown away.
Ran Run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envText(extraEnv);
    for (char** e = environ; *e; ++e)
        envText.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return {};
    int status = 0;
    waitpid(pid, &status, 0);
    return {std::chrono::duration<double>(Clock::now() - start).count(),
            WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The libraries the loader mapped for one `zarvo --help` (the start, before main).
std::set<std::string> LibrariesAtStart(const fs::path& work) {
    const fs::path prefix = work / "loader";
    Run({ZARVO_EXE, "--help"}, {"LD_DEBUG=files", "LD_DEBUG_OUTPUT=" + prefix.string()});
    std::set<std::string> libraries;
    for (const auto& entry : fs::directory_iterator(work)) {
        if (!entry.path().filename().string().starts_with("loader."))
            continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            const auto at = line.find("file=");
            const auto end = line.find(" [", at);
            if (at != std::string::npos && end != std::string::npos &&
                line.find("generating link map") != std::string::npos)
                libraries.insert(line.substr(at + 5, end - at - 5));
        }
        fs::remove(entry.path());
    }
    return libraries;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const fs::path work = fs::temp_directory_path() / "zarvo-start-bench";
    fs::remove_all(work);
    fs::create_directories(work);

    const std::set<std::string> libraries = LibrariesAtStart(work);
    const bool ffmpeg = std::any_of(libraries.begin(), libraries.end(), [](const std::string& l) {
        return l.starts_with("libav") || l.starts_with("libswscale");
    });
    fmt::print("shared libraries mapped before main: {} (FFmpeg's among them: {})\n",
               libraries.size(), ffmpeg ? "yes" : "no");

    std::vector<double> bare, toMain, firstFrame;
    for (int i = 0; i < runs; ++i) {
        const Ran b = Run({"/bin/true"});
        const Ran m = Run({ZARVO_EXE, "--help"});
        // A closed port as the content store: the run reaches no network. One frame ends
        // before the start-up has finished, which is status 1 (a run that could not start
        // at all is 2).
        const Ran f = Run({ZARVO_EXE, "--headless", "--frames", "1", "--data",
                           (work / fmt::format("data-{}", i)).string()},
                          {"ZARVO_CONTENT_ROOT=http://127.0.0.1:9/"});
        if (b.status != 0 || m.status != 0 || (f.status != 0 && f.status != 1)) {
            fmt::print(stderr, "start_bench: run {} failed\n", i + 1);
            return 1;
        }
        bare.push_back(b.seconds);
        toMain.push_back(m.seconds);
        firstFrame.push_back(f.seconds);
    }
    fs::remove_all(work);
    fmt::print(
        "median of {} runs: bare process {:.4f} s; to main (--help) {:.4f} s; "
        "start to the first frame {:.4f} s\n",
        runs, Median(bare), Median(toMain), Median(firstFrame));
    const bool met = Median(toMain) <= 0.05 && !ffmpeg;
    fmt::print("target: to main <= 0.050 s without FFmpeg: {}\n", met ? "met" : "missed");
    return met ? 0 : 3;
}
