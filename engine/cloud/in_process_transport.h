#pragma once
// The default transport: the backend runs in the game's own process (its database a file in
// the data folder) and no server is needed. Send() runs the request at once on the calling
// thread, so the returned task is already done: deterministic, and a write that is never
// polled is still carried out. Request and answer pass through JSON text, exactly as over
// HTTP, so values come back the same on both transports.
#include <memory>

#include "engine/cloud/backend.h"
#include "engine/cloud/transport.h"

namespace engine::cloud {

class InProcessTransport : public Transport {
  public:
    explicit InProcessTransport(std::shared_ptr<Backend> backend);
    TaskPtr Send(const WireRequest& request) override;

  private:
    std::shared_ptr<Backend> backend_;
};

}  // namespace engine::cloud
