#pragma once
// The sign-in limits and the quotas' allowances kept in a PostgreSQL database, so every
// server process of that database counts together: a guess on one server counts on all.
// Each check and count is one transaction that locks the key's row, so processes running
// at the same time cannot get more than the rule gives. Each keeps a connection of its own
// (the backend calls them outside its lock, from any thread); thread-safe.
#include <memory>
#include <string>

#include "engine/cloud/allowances.h"
#include "engine/cloud/attempt_limiter.h"

namespace engine::cloud {

// `name` keeps apart the counts of different limiters in the one table.
std::unique_ptr<AttemptLimiter> PostgresAttemptLimiter(const std::string& conninfo,
                                                       std::string name, AttemptLimiter::Rule rule);
std::unique_ptr<Allowances> PostgresAllowances(const std::string& conninfo);

}  // namespace engine::cloud
