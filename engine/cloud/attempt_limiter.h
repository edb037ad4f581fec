#pragma once
// Limits failed attempts per key (an account's address, a client's network address, a known
// device): after a few free attempts each further one must wait, twice as long after each,
// up to a cap. The check and the counting of an attempt are one step (Reserve), so callers
// running at the same time cannot get more attempts than the rule gives: an attempt counts
// as failed from the moment it is let through, until it is refunded or the key cleared.
// Behind this interface so the counts can live where several server processes share them;
// InMemory() keeps them in this process. Times come from engine::Clock, so tests can move
// them. Thread-safe.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace engine::cloud {

class AttemptLimiter {
  public:
    struct Rule {
        int free_attempts = 5;
        std::chrono::milliseconds first_delay{1000};
        std::chrono::milliseconds max_delay{15 * 60 * 1000};
    };
    virtual ~AttemptLimiter() = default;

    // Zero when `key` may try now: the attempt is then counted. Else how much longer it must
    // wait, and nothing is counted.
    virtual std::chrono::milliseconds Reserve(const std::string& key) = 0;
    // A reserved attempt that did not fail (a right password; a check that never ran).
    virtual void Refund(const std::string& key) = 0;
    // The key's count starts again (its account's right password).
    virtual void Clear(const std::string& key) = 0;

    static std::unique_ptr<AttemptLimiter> InMemory(Rule rule);
};

// One key's count, wherever a limiter keeps it. Times in ms since 1970.
struct AttemptCount {
    int attempts = 0;
    std::int64_t next_allowed_ms = 0;
    std::int64_t last_attempt_ms = 0;
};
// The rule on `count` at `now_ms`, for Reserve: zero with the attempt counted, or the wait.
std::chrono::milliseconds ReserveAttempt(AttemptCount& count, std::int64_t now_ms,
                                         const AttemptLimiter::Rule& rule);
// For Refund.
void RefundAttempt(AttemptCount& count, const AttemptLimiter::Rule& rule);
// True when the key has been quiet long enough to be forgotten.
bool AttemptCountExpired(const AttemptCount& count, std::int64_t now_ms,
                         const AttemptLimiter::Rule& rule);

}  // namespace engine::cloud
