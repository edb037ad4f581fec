/*
 * Sends each log line to stderr, the open log file and the added sinks. One mutex guards the
 * shared LogState, and it is not recursive, so code here must release it before calling Write or a
 * sink. ReportOnce filters repeats and then passes through Write like any other line.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    LogLevel consoleLevel = LogLevel::Info;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSink = 1;
    std::vector<std::string> problems;  // ReportOnce's, in order
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // Relies on LogLevel being declared in rising severity.
        if (level >= s.consoleLevel) {
            fmt::print(stderr, "[{}] {}\n", LevelName(level), text);
        }
        if (s.file) {
            fmt::print(s.file, "[{}] {}\n", LevelName(level), text);
            // Flushed line by line so that what was logged before a crash has already left the
            // program's buffer.
            std::fflush(s.file);
        }
        for (auto& [id, sink] : s.sinks)
            sinks.push_back(sink);
    }
    // Sinks run from a copy after the lock is released, so a sink may log, or add and remove
    // sinks, without deadlock. One removed meanwhile may still get this line.
    for (auto& sink : sinks)
        sink(level, text);
}

bool Log::OpenFile(const std::string& path) {
    auto& s = State();
    int error = 0;
    {
        std::lock_guard lock(s.mutex);
        if (s.file)
            std::fclose(s.file);
        // Any earlier file is closed first, so after a failed open there is no log file at all.
        s.file = std::fopen(path.c_str(), "a");
        // errno is saved at once, before another call can change it. The report waits until the
        // lock is gone, because ReportOnce takes it again.
        error = s.file ? 0 : errno;
    }
    if (error != 0) {
        ReportOnce(fmt::format("the log file {} cannot be opened ({}); logging to stderr only",
                               path, std::strerror(error)));
        return false;
    }
    return true;
}

void Log::ReportOnce(std::string_view text) {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        // Only an identical text counts as a repeat; a message with a changing number in it would
        // be logged each time.
        if (std::find(s.problems.begin(), s.problems.end(), text) != s.problems.end())
            return;
        s.problems.emplace_back(text);
    }
    Write(LogLevel::Error, text);
}

std::vector<std::string> Log::Problems() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.problems;
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file)
        std::fclose(s.file);
    // Null tells Write to skip the file, and lets OpenFile or a second CloseFile run without
    // closing it twice.
    s.file = nullptr;
}

void Log::SetConsoleLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids are not reused, so removing an old id cannot hit a newer sink.
    int id = s.nextSink++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

}  // namespace engine
