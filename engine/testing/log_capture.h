#pragma once
// The lines logged while it lives (or until Stop), with their levels, for tests that check
// what was or was not logged. The sink is removed by the destructor, so a failed assertion
// that leaves the test early leaves no sink behind for the next test. Lines may come from
// worker threads.
//
//   engine::testing::LogCapture log;
//   DoTheThing();
//   EXPECT_TRUE(log.Contains("refused", engine::LogLevel::Warning));
#include "engine/core/log.h"

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::testing {

class LogCapture {
  public:
    LogCapture() {
        id_ = Log::AddSink([this](LogLevel level, std::string_view text) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(level, std::string(text));
        });
    }
    ~LogCapture() { Stop(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Captures nothing more; what was captured stays readable.
    void Stop() {
        if (id_ != 0)
            Log::RemoveSink(id_);
        id_ = 0;
    }

    // Whether a line contains `part` (at that level).
    bool Contains(std::string_view part) const { return Count(part, nullptr, false) > 0; }
    bool Contains(std::string_view part, LogLevel level) const {
        return Count(part, &level, false) > 0;
    }
    // How many lines are exactly `text`.
    int CountExactly(std::string_view text) const { return Count(text, nullptr, true); }
    // How many lines were logged at that level, or at least at that level.
    int CountAt(LogLevel level) const { return Count({}, &level, false); }
    int CountAtLeast(LogLevel level) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& [l, text] : lines_)
            n += l >= level;
        return n;
    }
    // The lines (at that level), in order.
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& [l, text] : lines_)
            out.push_back(text);
        return out;
    }
    std::vector<std::string> Lines(LogLevel level) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& [l, text] : lines_)
            if (l == level)
                out.push_back(text);
        return out;
    }
    // Every line, each ended by "\n".
    std::string Text() const {
        std::lock_guard lock(mutex_);
        std::string out;
        for (const auto& [l, text] : lines_)
            out += text + "\n";
        return out;
    }

  private:
    int Count(std::string_view part, const LogLevel* level, bool exact) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& [l, text] : lines_)
            if ((!level || l == *level) &&
                (exact ? text == part : text.find(part) != std::string::npos))
                ++n;
        return n;
    }

    int id_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

}  // namespace engine::testing
