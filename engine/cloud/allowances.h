#pragma once
// Allowances per key in fixed windows of time (new accounts per address, analytics reports
// per caller and per address): the check and the counting of a use are one step, so
// callers running at the same time cannot overrun them. Behind this interface so the
// counts can live where several server processes share them; InMemory() keeps them in
// this process. Times come from engine::Clock. Thread-safe.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace engine::cloud {

struct AllowanceRule {
    std::int64_t uses = 0;  // per window; 0 or less: none
    std::chrono::milliseconds window{60 * 60 * 1000};
};

class Allowances {
  public:
    virtual ~Allowances() = default;
    // True, and the use counted, when `key` has room left in the current window of `rule`;
    // false, counting nothing, when not.
    virtual bool Take(const std::string& key, const AllowanceRule& rule) = 0;

    static std::unique_ptr<Allowances> InMemory();
};

// One key's use of its window, wherever allowances keep it. Times in ms since 1970.
struct AllowanceUse {
    std::int64_t window = 0;
    std::int64_t ends_ms = 0;
    std::int64_t count = 0;
};
// The rule on `use` at `now_ms`, for Take.
bool TakeAllowance(AllowanceUse& use, std::int64_t now_ms, const AllowanceRule& rule);

}  // namespace engine::cloud
