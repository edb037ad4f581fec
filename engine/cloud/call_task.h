#pragma once
// An asynchronous cloud operation (a function call, a sign-in, an analytics event) that the
// main thread polls frame by frame, as the game waits for its calls. IsDone() is cheap and
// never blocks; once it returns true the outcome is fixed: either Ok() with Reply(), or an
// Error() text with its ErrorCode(). Poll a task from one thread only (the main thread).
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/cloud/wire.h"

namespace engine::cloud {

class CallTask {
  public:
    // Polls the transport: answers nothing until the answer is there.
    using Poller = std::function<std::optional<WireReply>()>;

    // A task whose answer is already known (in-process calls, local failures).
    static std::shared_ptr<CallTask> Finished(WireReply reply);
    static std::shared_ptr<CallTask> Failed(const std::string& code, const std::string& message);
    // A task that asks `poll` for its answer each time it is polled, until it has one.
    static std::shared_ptr<CallTask> Pending(Poller poll);

    CallTask(const CallTask&) = delete;
    CallTask& operator=(const CallTask&) = delete;

    bool IsDone();
    bool Ok() const { return done_ && error_code_.empty(); }
    // The reply map; an empty object until done, and after a failure.
    const nlohmann::json& Reply() const { return reply_; }
    // Empty unless the task failed.
    const std::string& Error() const { return error_; }
    const std::string& ErrorCode() const { return error_code_; }

    // Runs `hook` once when the task is seen done (at once when it already is), before the
    // poller learns of it, on the polling thread. Used by the client to take in a sign-in.
    void OnDone(std::function<void(CallTask&)> hook);
    // Lets a hook change the reply before the caller sees it (e.g. take the token out).
    nlohmann::json& MutableReply() { return reply_; }

  private:
    CallTask() = default;
    void Complete(const WireReply& reply);

    Poller poll_;
    bool done_ = false;
    nlohmann::json reply_ = nlohmann::json::object();
    std::string error_;
    std::string error_code_;
    std::vector<std::function<void(CallTask&)>> hooks_;
};

using TaskPtr = std::shared_ptr<CallTask>;

// Keeps tasks until they are done, so that a caller may drop a task it does not wait for
// (a fire-and-forget write) without cutting it short. Polled from the main thread.
class TaskKeeper {
  public:
    void Keep(TaskPtr task);
    // Polls every kept task and lets go of the finished ones.
    void Poll();
    std::size_t Count() const { return tasks_.size(); }

  private:
    std::vector<TaskPtr> tasks_;
};

}  // namespace engine::cloud
