#include "engine/cloud/attempt_limiter.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "engine/core/clock.h"

namespace engine::cloud {
namespace {

// Keys many attackers could make up (addresses tried) must not grow without bound.
constexpr std::size_t kPruneAbove = 10000;

class MemoryAttemptLimiter : public AttemptLimiter {
  public:
    explicit MemoryAttemptLimiter(Rule rule) : rule_(rule) {}

    std::chrono::milliseconds Reserve(const std::string& key) override {
        std::lock_guard lock(mutex_);
        const TimePoint now = engine::Clock::Now();
        if (entries_.size() > kPruneAbove) {
            Prune(now);
        }
        Entry& e = entries_[key];
        // A key quiet for the longest wait starts over.
        if (e.attempts > 0 && now - e.last_attempt > rule_.max_delay) {
            e = Entry{};
        }
        if (e.next_allowed > now) {
            return std::chrono::ceil<std::chrono::milliseconds>(e.next_allowed - now);
        }
        ++e.attempts;
        e.last_attempt = now;
        const int over = e.attempts - rule_.free_attempts;
        if (over >= 0) {
            auto delay = rule_.first_delay;
            for (int i = 0; i < over && delay < rule_.max_delay; ++i) {
                delay *= 2;
            }
            e.next_allowed = now + std::min(delay, rule_.max_delay);
        }
        return std::chrono::milliseconds(0);
    }

    void Refund(const std::string& key) override {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(key);
        if (it != entries_.end() && it->second.attempts > 0) {
            // Back within the free attempts, the wait this one started goes too.
            if (--it->second.attempts < rule_.free_attempts) {
                it->second.next_allowed = {};
            }
        }
    }

    void Clear(const std::string& key) override {
        std::lock_guard lock(mutex_);
        entries_.erase(key);
    }

  private:
    using TimePoint = std::chrono::system_clock::time_point;
    struct Entry {
        int attempts = 0;
        TimePoint next_allowed{};
        TimePoint last_attempt{};
    };

    void Prune(TimePoint now) {
        std::erase_if(entries_, [&](const auto& entry) {
            return now - entry.second.last_attempt > rule_.max_delay &&
                   entry.second.next_allowed <= now;
        });
    }

    Rule rule_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace

std::unique_ptr<AttemptLimiter> AttemptLimiter::InMemory(Rule rule) {
    return std::make_unique<MemoryAttemptLimiter>(rule);
}

}  // namespace engine::cloud
