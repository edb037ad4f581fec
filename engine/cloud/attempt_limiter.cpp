/*
 * Makes a key wait longer and longer between attempts once its free ones are used up. The memory
 * limiter holds a mutex around its map and leaves the arithmetic to free functions that work on a
 * single entry and take no lock. Reserve charges an attempt before its outcome is known; Refund
 * takes one back, and Clear forgets the key.
 */
#include "engine/cloud/attempt_limiter.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "engine/core/clock.h"

namespace engine::cloud {
namespace {

// Keys many attackers could make up (addresses tried) must not grow without bound.
constexpr std::size_t kPruneAbove = 10000;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               engine::Clock::Now().time_since_epoch())
        .count();
}

class MemoryAttemptLimiter : public AttemptLimiter {
  public:
    explicit MemoryAttemptLimiter(Rule rule) : rule_(rule) {}

    std::chrono::milliseconds Reserve(const std::string& key) override {
        std::lock_guard lock(mutex_);
        // Read under the lock, so a caller that had to queue does not judge by a time from before
        // its wait.
        const std::int64_t now = NowMs();
        if (counts_.size() > kPruneAbove) {
            std::erase_if(counts_, [&](const auto& entry) {
                return AttemptCountExpired(entry.second, now, rule_);
            });
        }
        return ReserveAttempt(counts_[key], now, rule_);
    }

    void Refund(const std::string& key) override {
        std::lock_guard lock(mutex_);
        auto it = counts_.find(key);
        // The key may have been cleared or pruned since its attempt was reserved; there is nothing
        // to take back then.
        if (it != counts_.end()) {
            RefundAttempt(it->second, rule_);
        }
    }

    void Clear(const std::string& key) override {
        std::lock_guard lock(mutex_);
        counts_.erase(key);
    }

  private:
    Rule rule_;
    std::mutex mutex_;
    std::unordered_map<std::string, AttemptCount> counts_;
};

}  // namespace

std::chrono::milliseconds ReserveAttempt(AttemptCount& e, std::int64_t now,
                                         const AttemptLimiter::Rule& rule) {
    // A key quiet for the longest wait starts over.
    if (e.attempts > 0 && now - e.last_attempt_ms > rule.max_delay.count()) {
        e = AttemptCount{};
    }
    if (e.next_allowed_ms > now) {
        return std::chrono::milliseconds(e.next_allowed_ms - now);
    }
    ++e.attempts;
    e.last_attempt_ms = now;
    // With the default rule the fifth attempt still passes but starts a wait of 1 s, the sixth one
    // of 2 s, the seventh 4 s; from the fifteenth on the cap of 15 minutes applies.
    const int over = e.attempts - rule.free_attempts;
    if (over >= 0) {
        auto delay = rule.first_delay;
        // Doubling stops at the cap, so a high count cannot overflow the delay.
        for (int i = 0; i < over && delay < rule.max_delay; ++i) {
            delay *= 2;
        }
        e.next_allowed_ms = now + std::min(delay, rule.max_delay).count();
    }
    return std::chrono::milliseconds(0);
}

void RefundAttempt(AttemptCount& e, const AttemptLimiter::Rule& rule) {
    if (e.attempts > 0) {
        // Back within the free attempts, the wait this one started goes too.
        if (--e.attempts < rule.free_attempts) {
            e.next_allowed_ms = 0;
        }
    }
}

bool AttemptCountExpired(const AttemptCount& e, std::int64_t now,
                         const AttemptLimiter::Rule& rule) {
    // The same bound as in ReserveAttempt, so pruning drops keys whose count would start over
    // anyway.
    return now - e.last_attempt_ms > rule.max_delay.count() && e.next_allowed_ms <= now;
}

std::unique_ptr<AttemptLimiter> AttemptLimiter::InMemory(Rule rule) {
    return std::make_unique<MemoryAttemptLimiter>(rule);
}

}  // namespace engine::cloud
