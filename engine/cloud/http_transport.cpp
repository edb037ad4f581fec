#include "engine/cloud/http_transport.h"

#include "engine/cloud/errors.h"
#include "engine/net/web_request.h"

namespace engine::cloud {

HttpTransport::HttpTransport(std::string base_url, double timeout_seconds)
    : base_url_(std::move(base_url)), timeout_seconds_(timeout_seconds) {
    while (!base_url_.empty() && base_url_.back() == '/') {
        base_url_.pop_back();
    }
}

TaskPtr HttpTransport::Send(const WireRequest& request) {
    HttpHeaders headers{{"Content-Type", "application/json"}};
    if (!request.token.empty()) {
        headers.emplace_back("Authorization", "Bearer " + request.token);
    }
    auto web = WebRequest::Post(base_url_ + "/v1/" + request.route, DumpJson(request.body),
                                std::move(headers));
    web->SetTimeout(timeout_seconds_);
    web->Start();
    return CallTask::Pending([web]() -> std::optional<WireReply> {
        if (!web->IsDone()) {
            return std::nullopt;
        }
        // Error answers carry the same JSON body as successes; only a body that is not the
        // backend's (no server, a proxy's page, a cut connection) is a transport failure.
        std::optional<nlohmann::json> body = ParseJson(web->Text(), kMaxStoredJsonDepth);
        if (web->StatusCode() == 0 || !body || !body->is_object() ||
            !(body->contains("result") || body->contains("error"))) {
            std::string reason = web->Error().empty() ? "unexpected answer" : web->Error();
            return ErrorReply(errc::kUnavailable, "the cloud server cannot be reached: " + reason);
        }
        return WireReply{web->StatusCode(), std::move(*body)};
    });
}

}  // namespace engine::cloud
