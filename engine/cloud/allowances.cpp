/*
 * Counts uses per key in fixed windows of time and refuses further ones once the rule's number is
 * reached. Take finds or creates the key's entry under a mutex and leaves the decision to
 * TakeAllowance. That function takes no lock of its own, so its caller must keep other threads off
 * the entry.
 */
#include "engine/cloud/allowances.h"

#include <mutex>
#include <unordered_map>

#include "engine/core/clock.h"

namespace engine::cloud {
namespace {

// Keys many callers could make up must not grow without bound.
constexpr std::size_t kPruneAbove = 10000;

class MemoryAllowances : public Allowances {
  public:
    bool Take(const std::string& key, const AllowanceRule& rule) override {
        const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     engine::Clock::Now().time_since_epoch())
                                     .count();
        std::lock_guard lock(mutex_);
        if (used_.size() > kPruneAbove) {
            // TakeAllowance would reset an ended window at the next use anyway, so dropping these
            // entries loses no count.
            std::erase_if(used_, [&](const auto& entry) { return entry.second.ends_ms <= now; });
        }
        return TakeAllowance(used_[key], now, rule);
    }

  private:
    std::mutex mutex_;
    std::unordered_map<std::string, AllowanceUse> used_;
};

}  // namespace

bool TakeAllowance(AllowanceUse& use, std::int64_t now, const AllowanceRule& rule) {
    if (rule.uses <= 0 || rule.window.count() <= 0) {
        return false;
    }
    const std::int64_t window = now / rule.window.count();
    // Windows are aligned to the epoch, not to a key's first use: with 1000 ms windows, now = 2500
    // falls in window 2, which ends at 3000.
    if (use.window != window || use.ends_ms <= now) {
        use = AllowanceUse{window, (window + 1) * rule.window.count(), 0};
    }
    if (use.count >= rule.uses) {
        return false;
    }
    ++use.count;
    return true;
}

std::unique_ptr<Allowances> Allowances::InMemory() {
    return std::make_unique<MemoryAllowances>();
}

}  // namespace engine::cloud
