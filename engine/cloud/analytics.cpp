/*
 * Builds analytics reports and hands them to the transport under "analytics/" routes, all through
 * Send, which adds the user id, the session token and, if needed, the key.
 */
#include "engine/cloud/analytics.h"

namespace engine::cloud {

Analytics::Analytics(std::shared_ptr<Transport> transport, Auth& auth)
    : transport_(std::move(transport)), auth_(auth) {}

TaskPtr Analytics::Send(const std::string& op, nlohmann::json body) {
    in_flight_.Poll();
    body["userId"] = user_id_;
    // SessionToken() takes in a finished sign-in first, so the key is left out as soon as a
    // session exists.
    if (!key_.empty() && auth_.SessionToken().empty()) {
        body["key"] = key_;
    }
    TaskPtr task =
        transport_->Send(WireRequest{"analytics/" + op, std::move(body), auth_.SessionToken()});
    in_flight_.Keep(task);
    return task;
}

TaskPtr Analytics::SetUserId(const std::string& user_id) {
    // Stored before sending, because Send fills the body from user_id_.
    user_id_ = user_id;
    return Send("userId", nlohmann::json::object());
}

TaskPtr Analytics::LogEvent(const std::string& name, const nlohmann::json& params) {
    return Send("event", {{"name", name}, {"params", params}});
}

}  // namespace engine::cloud
