#pragma once
// Limits failed attempts per key (an account's address, a client's network address): after
// a few free failures each further attempt must wait, twice as long after each failure, up
// to a cap. A success clears the key. Times come from engine::Clock, so tests can move them.
// Thread-safe.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine::cloud {

class AttemptLimiter {
  public:
    struct Rule {
        int free_failures = 5;
        std::chrono::milliseconds first_delay{1000};
        std::chrono::milliseconds max_delay{15 * 60 * 1000};
    };
    explicit AttemptLimiter(Rule rule) : rule_(rule) {}

    // How much longer `key` must wait before its next attempt; zero when it may try now.
    std::chrono::milliseconds Wait(const std::string& key);
    void Failed(const std::string& key);
    void Succeeded(const std::string& key);

  private:
    using TimePoint = std::chrono::system_clock::time_point;
    struct Entry {
        int failures = 0;
        TimePoint next_allowed{};
        TimePoint last_failure{};
    };
    void Prune(TimePoint now);

    Rule rule_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine::cloud
