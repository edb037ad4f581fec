/*
 * Wraps the payload under "data", sends it to "call/" plus the name with the current session
 * token, and keeps the task while it is unfinished. Finished tasks are let go when Call or
 * InFlight next polls.
 */
#include "engine/cloud/functions.h"

#include "engine/cloud/errors.h"

namespace engine::cloud {

Functions::Functions(std::shared_ptr<Transport> transport, Auth& auth)
    : transport_(std::move(transport)), auth_(auth) {}

TaskPtr Functions::Call(const std::string& name, const nlohmann::json& payload) {
    in_flight_.Poll();
    if (!payload.is_null() && !payload.is_object()) {
        return CallTask::Failed(errc::kInvalidArgument, "the payload must be a map");
    }
    nlohmann::json body = {{"data", payload.is_null() ? nlohmann::json::object() : payload}};
    TaskPtr task =
        transport_->Send(WireRequest{"call/" + name, std::move(body), auth_.SessionToken()});
    // Keep polls the task once, so a call already answered is not counted as in flight.
    in_flight_.Keep(task);
    return task;
}

std::size_t Functions::InFlight() {
    in_flight_.Poll();
    return in_flight_.Count();
}

}  // namespace engine::cloud
