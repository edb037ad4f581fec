/*
 * Turns a wire reply into a fixed outcome held by a task, which either starts complete or carries
 * a poller. Both ways meet in Complete, which sorts the reply into a result or an error, marks the
 * task done and then runs the hooks. A pending task moves forward only when IsDone is called,
 * which TaskKeeper::Poll does for the tasks it holds.
 */
#include "engine/cloud/call_task.h"

#include "engine/cloud/errors.h"

namespace engine::cloud {

std::shared_ptr<CallTask> CallTask::Finished(WireReply reply) {
    std::shared_ptr<CallTask> task(new CallTask());
    task->Complete(reply);
    return task;
}

std::shared_ptr<CallTask> CallTask::Failed(const std::string& code, const std::string& message) {
    return Finished(ErrorReply(code, message));
}

std::shared_ptr<CallTask> CallTask::Pending(Poller poll) {
    std::shared_ptr<CallTask> task(new CallTask());
    task->poll_ = std::move(poll);
    return task;
}

bool CallTask::IsDone() {
    if (!done_ && poll_) {
        if (std::optional<WireReply> reply = poll_()) {
            // The answer is already copied out, so dropping the poller here frees whatever it
            // captured.
            poll_ = nullptr;
            Complete(*reply);
        }
    }
    return done_;
}

void CallTask::OnDone(std::function<void(CallTask&)> hook) {
    if (done_) {
        hook(*this);
        return;
    }
    hooks_.push_back(std::move(hook));
}

void TaskKeeper::Keep(TaskPtr task) {
    if (task && !task->IsDone()) {
        tasks_.push_back(std::move(task));
    }
}

void TaskKeeper::Poll() {
    std::erase_if(tasks_, [](const TaskPtr& task) { return task->IsDone(); });
}

void CallTask::Complete(const WireReply& reply) {
    const nlohmann::json& body = reply.body;
    if (body.is_object() && body.contains("result") && body["result"].is_object()) {
        reply_ = body["result"];
    } else if (body.is_object() && body.contains("error") && body["error"].is_object()) {
        const nlohmann::json& e = body["error"];
        // A missing, non-text or empty field takes the fallback. For the code this matters: an
        // empty error_code_ would make Ok() report success.
        auto text = [&](const char* key, const char* fallback) {
            auto it = e.find(key);
            return it != e.end() && it->is_string() && !it->get<std::string>().empty()
                       ? it->get<std::string>()
                       : std::string(fallback);
        };
        error_code_ = text("code", errc::kInternal);
        error_ = text("message", "call failed");
    } else {
        error_code_ = errc::kUnavailable;
        error_ = "malformed reply from the cloud backend";
    }
    // Set before the hooks run, so that Ok() is right inside them and an OnDone made from a hook
    // runs at once instead of joining the list.
    done_ = true;
    auto hooks = std::move(hooks_);
    hooks_.clear();
    for (auto& hook : hooks) {
        hook(*this);
    }
}

}  // namespace engine::cloud
