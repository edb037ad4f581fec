/*
 * Keeps attempt counts and allowance uses as database rows, one row per key. Reserve, Refund and
 * Take share one path: hold the mutex, open a transaction, create the row if missing, lock it, let
 * a helper change the values, and write them back. The helpers (ReserveAttempt, RefundAttempt,
 * TakeAllowance) decide the outcome and receive no connection. Times come from this process's
 * clock rather than the database's, so processes sharing the rows need clocks that agree.
 */
#include "engine/cloud/postgres_limits.h"

#include <mutex>

#include "engine/cloud/postgres_connection.h"
#include "engine/core/clock.h"

namespace engine::cloud {
namespace {

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               engine::Clock::Now().time_since_epoch())
        .count();
}

// Keys many attackers could make up (addresses tried) are cleared out now and then.
constexpr int kPruneEvery = 1000;

class PgAttemptLimiter : public AttemptLimiter {
  public:
    PgAttemptLimiter(const std::string& conninfo, std::string name, Rule rule)
        : db_(conninfo), name_(std::move(name)), rule_(rule) {}

    std::chrono::milliseconds Reserve(const std::string& key) override {
        std::lock_guard lock(mutex_);
        const std::int64_t now = NowMs();
        std::chrono::milliseconds wait{0};
        // The block can run again after a conflict. That is sound because the count is read afresh
        // each time and wait is assigned, not added to.
        db_.Transaction([&] {
            AttemptCount count = Locked(key);
            wait = ReserveAttempt(count, now, rule_);
            Store(key, count);
        });
        // Counts this object's calls, not the database's, and runs after the commit so the pruning
        // holds no key's lock. With max_delay 60,000 ms and now 1,000,000, a row goes if its last
        // attempt was before 940,000 and its next allowed time has come.
        if (++calls_ % kPruneEvery == 0) {
            db_.Query(
                "DELETE FROM attempt_counts WHERE limiter = $1 AND last_attempt_ms < $2"
                " AND next_allowed_ms <= $3",
                {name_, std::to_string(now - rule_.max_delay.count()), std::to_string(now)});
        }
        return wait;
    }

    void Refund(const std::string& key) override {
        std::lock_guard lock(mutex_);
        db_.Transaction([&] {
            AttemptCount count = Locked(key);
            RefundAttempt(count, rule_);
            Store(key, count);
        });
    }

    // One statement is enough, as nothing is read first. The next Reserve for the key starts from
    // a new row.
    void Clear(const std::string& key) override {
        std::lock_guard lock(mutex_);
        db_.Query("DELETE FROM attempt_counts WHERE limiter = $1 AND key = $2", {name_, key});
    }

  private:
    // The key's count, its row locked to the end of the transaction (made when missing, so
    // two processes counting a new key take turns too).
    AttemptCount Locked(const std::string& key) {
        // Names only the key columns, so a new row's counts start from the table's defaults.
        db_.Query(
            "INSERT INTO attempt_counts (limiter, key) VALUES ($1, $2)"
            " ON CONFLICT DO NOTHING",
            {name_, key});
        PostgresRows row = db_.Query(
            "SELECT attempts, next_allowed_ms, last_attempt_ms FROM attempt_counts"
            " WHERE limiter = $1 AND key = $2 FOR UPDATE",
            {name_, key});
        return AttemptCount{static_cast<int>(row.Int64(0, 0)), row.Int64(0, 1), row.Int64(0, 2)};
    }
    void Store(const std::string& key, const AttemptCount& count) {
        db_.Query(
            "UPDATE attempt_counts SET attempts = $3, next_allowed_ms = $4, last_attempt_ms = $5"
            " WHERE limiter = $1 AND key = $2",
            {name_, key, std::to_string(count.attempts), std::to_string(count.next_allowed_ms),
             std::to_string(count.last_attempt_ms)});
    }

    // Guards both the connection, which one thread may use at a time, and calls_. Threads sharing
    // this object therefore queue for the whole database exchange.
    std::mutex mutex_;
    PostgresConnection db_;
    std::string name_;
    Rule rule_;
    int calls_ = 0;
};

// Rows here have no limiter name: objects on the same database that use the same key share one
// count.
class PgAllowances : public Allowances {
  public:
    explicit PgAllowances(const std::string& conninfo) : db_(conninfo) {}

    bool Take(const std::string& key, const AllowanceRule& rule) override {
        std::lock_guard lock(mutex_);
        const std::int64_t now = NowMs();
        bool taken = false;
        db_.Transaction([&] {
            db_.Query("INSERT INTO allowance_uses (key) VALUES ($1) ON CONFLICT DO NOTHING", {key});
            PostgresRows row = db_.Query(
                "SELECT window_no, ends_ms, uses FROM allowance_uses WHERE key = $1 FOR UPDATE",
                {key});
            AllowanceUse use{row.Int64(0, 0), row.Int64(0, 1), row.Int64(0, 2)};
            taken = TakeAllowance(use, now, rule);
            // Written back whether or not the use was granted, so whatever TakeAllowance changed
            // in the window is kept.
            db_.Query(
                "UPDATE allowance_uses SET window_no = $2, ends_ms = $3, uses = $4"
                " WHERE key = $1",
                {key, std::to_string(use.window), std::to_string(use.ends_ms),
                 std::to_string(use.count)});
        });
        // A window ending at 5,000 can be removed when now is 5,000, but not at 4,999.
        if (++calls_ % kPruneEvery == 0) {
            db_.Query("DELETE FROM allowance_uses WHERE ends_ms <= $1", {std::to_string(now)});
        }
        return taken;
    }

  private:
    std::mutex mutex_;
    PostgresConnection db_;
    int calls_ = 0;
};

}  // namespace

// Each call opens a new connection, so it throws PostgresError when the server cannot be reached.
std::unique_ptr<AttemptLimiter> PostgresAttemptLimiter(const std::string& conninfo,
                                                       std::string name,
                                                       AttemptLimiter::Rule rule) {
    return std::make_unique<PgAttemptLimiter>(conninfo, std::move(name), rule);
}

std::unique_ptr<Allowances> PostgresAllowances(const std::string& conninfo) {
    return std::make_unique<PgAllowances>(conninfo);
}

}  // namespace engine::cloud
