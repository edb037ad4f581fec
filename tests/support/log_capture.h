#pragma once
// The lines logged while it lives, with their levels; for tests that check what was (or was
// not) logged. Lines may come from worker threads.
#include "engine/core/log.h"

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class LogCapture {
  public:
    LogCapture() {
        id_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { engine::Log::RemoveSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view part) const {
        std::lock_guard lock(mutex_);
        for (auto& [level, text] : lines_)
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    }
    bool Contains(std::string_view part, engine::LogLevel wanted) const {
        std::lock_guard lock(mutex_);
        for (auto& [level, text] : lines_)
            if (level == wanted && text.find(part) != std::string::npos)
                return true;
        return false;
    }

  private:
    int id_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};
