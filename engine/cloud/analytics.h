#pragma once
// Analytics, the game's side: events with parameters and the analytics user id, reported to
// the backend, which keeps them in a table (see AnalyticsLog). Reports are fire-and-forget;
// the task is there for those who want to know they arrived.
#include <memory>
#include <string>

#include "engine/cloud/auth.h"
#include "engine/cloud/call_task.h"
#include "engine/cloud/transport.h"

namespace engine::cloud {

class Analytics {
  public:
    Analytics(std::shared_ptr<Transport> transport, Auth& auth);

    // Lets reports through before sign-in: the key the backend was given for that
    // (Backend::SetAnalyticsKey). Signed-in reports need none.
    void SetKey(std::string key) { key_ = std::move(key); }
    // Sent with every later event, and recorded itself.
    TaskPtr SetUserId(const std::string& user_id);
    const std::string& UserId() const { return user_id_; }
    // `params` must be a map of values (or null).
    TaskPtr LogEvent(const std::string& name,
                     const nlohmann::json& params = nlohmann::json::object());

  private:
    TaskPtr Send(const std::string& op, nlohmann::json body);

    std::shared_ptr<Transport> transport_;
    Auth& auth_;
    std::string user_id_;
    std::string key_;  // never logged
    TaskKeeper in_flight_;
};

}  // namespace engine::cloud
