#pragma once
// The engine's log: info, warning and error lines to stderr and to a log file in the
// data folder. Tests can add a sink to see what was logged (for example, that no secret was).
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <typename... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    static void Write(LogLevel level, std::string_view text);

    // Opens (appending) the log file; until then lines go to stderr only. False when it
    // cannot be opened, which is reported once (see ReportOnce).
    static bool OpenFile(const std::string& path);
    // An error that would otherwise go unnoticed (no log file, an unusable cache index):
    // logged once per run however often it is reported, and kept for the program's closing
    // status line.
    static void ReportOnce(std::string_view text);
    // What ReportOnce was given, in order.
    static std::vector<std::string> Problems();
    static void CloseFile();
    // Lines below this level are not written to stderr (the file gets everything).
    static void SetConsoleLevel(LogLevel level);

    using Sink = std::function<void(LogLevel, std::string_view)>;
    // Returns an id for RemoveSink. Sinks are called on the thread that logs.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

}  // namespace engine
