/*
 * Hands a request straight to the backend and returns a task that already holds the reply or a
 * failure.
 */
#include "engine/cloud/in_process_transport.h"

#include "engine/cloud/errors.h"

namespace engine::cloud {

InProcessTransport::InProcessTransport(std::shared_ptr<Backend> backend)
    : backend_(std::move(backend)) {}

TaskPtr InProcessTransport::Send(const WireRequest& request) {
    if (!backend_) {
        return CallTask::Failed(errc::kUnavailable, "no cloud backend");
    }
    // Text that does not parse back becomes JSON null, and the backend is still called.
    WireRequest copy{request.route, ParseJson(DumpJson(request.body)).value_or(nullptr),
                     request.token};
    WireReply reply = backend_->Handle(copy);
    reply.body = ParseJson(DumpJson(reply.body), kMaxStoredJsonDepth).value_or(nullptr);
    return CallTask::Finished(std::move(reply));
}

}  // namespace engine::cloud
