#pragma once
// Callable functions, the game's side: Call(name, payload) sends a JSON map to the named
// function of the backend as the signed-in user and returns a task with the reply map. A
// task the caller drops still runs to its end (the client keeps it), so fire-and-forget
// writes are not cut short.
#include <memory>
#include <string>

#include "engine/cloud/auth.h"
#include "engine/cloud/call_task.h"
#include "engine/cloud/transport.h"

namespace engine::cloud {

class Functions {
  public:
    Functions(std::shared_ptr<Transport> transport, Auth& auth);

    // `payload` must be a map (or null, sent as an empty map).
    TaskPtr Call(const std::string& name, const nlohmann::json& payload);
    // Calls sent and not yet seen finished.
    std::size_t InFlight();

  private:
    std::shared_ptr<Transport> transport_;
    Auth& auth_;
    TaskKeeper in_flight_;
};

}  // namespace engine::cloud
