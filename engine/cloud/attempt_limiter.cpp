#include "engine/cloud/attempt_limiter.h"

#include <algorithm>

#include "engine/core/clock.h"

namespace engine::cloud {
namespace {

// Keys many attackers could make up (addresses tried) must not grow without bound.
constexpr std::size_t kPruneAbove = 10000;

}  // namespace

std::chrono::milliseconds AttemptLimiter::Wait(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        return std::chrono::milliseconds(0);
    }
    const TimePoint now = engine::Clock::Now();
    if (it->second.next_allowed <= now) {
        return std::chrono::milliseconds(0);
    }
    return std::chrono::ceil<std::chrono::milliseconds>(it->second.next_allowed - now);
}

void AttemptLimiter::Failed(const std::string& key) {
    std::lock_guard lock(mutex_);
    const TimePoint now = engine::Clock::Now();
    if (entries_.size() > kPruneAbove) {
        Prune(now);
    }
    Entry& e = entries_[key];
    // A key quiet for the longest wait starts over.
    if (e.failures > 0 && now - e.last_failure > rule_.max_delay) {
        e = Entry{};
    }
    ++e.failures;
    e.last_failure = now;
    const int over = e.failures - rule_.free_failures;
    if (over > 0) {
        auto delay = rule_.first_delay;
        for (int i = 1; i < over && delay < rule_.max_delay; ++i) {
            delay *= 2;
        }
        e.next_allowed = now + std::min(delay, rule_.max_delay);
    }
}

void AttemptLimiter::Succeeded(const std::string& key) {
    std::lock_guard lock(mutex_);
    entries_.erase(key);
}

void AttemptLimiter::Prune(TimePoint now) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (now - it->second.last_failure > rule_.max_delay && it->second.next_allowed <= now) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::cloud
