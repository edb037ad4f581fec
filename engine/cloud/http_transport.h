#pragma once
// The client side of the HTTP transport: each request is a POST of its JSON body to
// <base>/v1/<route>, with the session token in "Authorization: Bearer <token>", run by the
// engine's web worker (libcurl) while the main thread polls the task.
#include <string>

#include "engine/cloud/transport.h"

namespace engine::cloud {

class HttpTransport : public Transport {
  public:
    // `base_url` like "http://127.0.0.1:8080" (no trailing slash needed). `timeout_seconds`
    // bounds each request; 0 means none.
    explicit HttpTransport(std::string base_url, double timeout_seconds = 30);
    TaskPtr Send(const WireRequest& request) override;

  private:
    std::string base_url_;
    double timeout_seconds_;
};

}  // namespace engine::cloud
