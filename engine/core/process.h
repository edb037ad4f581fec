#pragma once
// Outside programs (the publishing tools' encoder, compressors, editor) started from an
// argument list, never through a shell: every element reaches the program as one argument,
// whatever blanks, quotes or "&" it holds. The call does not wait; a worker thread collects
// the program's output (stdout and stderr together) and exit code and hands them to the
// main thread. Tests wait for it like any worker job (engine::WorkerJobs).
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct ProcessResult {
    int exitCode = -1;   // the program's exit code; -1 when it ended by a signal
    std::string output;  // what it wrote to stdout and stderr
};

// Starts args[0] (looked up in PATH when it holds no "/") with the other elements as its
// arguments, stdin empty. onDone runs on the main thread once the program has ended.
// False, with the reason in `error`, when nothing could be started; onDone is then not run.
bool StartProcess(const std::vector<std::string>& args,
                  std::function<void(const ProcessResult&)> onDone, std::string* error = nullptr);

}  // namespace engine
