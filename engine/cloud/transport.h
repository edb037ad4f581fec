#pragma once
// How the client reaches a backend. Both transports carry the same wire format (wire.h), so
// the client and the tests cannot tell them apart except by timing.
#include "engine/cloud/call_task.h"
#include "engine/cloud/wire.h"

namespace engine::cloud {

class Transport {
  public:
    virtual ~Transport() = default;
    // Sends one request; the task completes with the backend's answer or, when the backend
    // cannot be reached, with the error code "Unavailable".
    virtual TaskPtr Send(const WireRequest& request) = 0;
};

}  // namespace engine::cloud
