#pragma once
// Serves a Backend over HTTP/1.1 (Boost.Beast on Asio): POST /v1/<route> with a JSON body
// and the session token as "Authorization: Bearer <token>", answered with the backend's
// JSON and an HTTP status that matches its error code. Connections are kept for further
// requests. One thread reads and writes every connection without blocking, so a slow or
// idle client costs a connection (bounded by HttpLimits) and never a worker; a request
// reaches the workers only once it is whole.
#include <memory>
#include <string>

#include "engine/cloud/http_limits.h"

namespace engine::cloud {

class Backend;

struct HttpServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: a free port chosen by the system (see Port())
    HttpLimits limits;
};

class Connection;

class HttpServer {
  public:
    HttpServer(std::shared_ptr<Backend> backend, HttpServerOptions options = {});
    // Stops when still running.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts serving; false, with the reason in `error`, when it cannot bind.
    bool Start(std::string* error = nullptr);
    // The port it listens on; 0 before Start().
    int Port() const;
    // Ends serving: takes no more connections, lets the requests under way end and closes
    // the rest; returns once every thread of the server has ended.
    void Stop();
    // Connections held now (for tests and the operator's log).
    std::size_t Connections() const;

  private:
    struct Impl;
    friend class Connection;  // one client's connection, inside the server
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::cloud
