#pragma once
// Serves a Backend over HTTP (cpp-httplib): POST /v1/<route> with a JSON body and the
// session token as "Authorization: Bearer <token>", answered with the backend's JSON and an
// HTTP status that matches its error code. Listens on its own threads until stopped.
#include <memory>
#include <string>

namespace engine::cloud {

class Backend;

struct HttpServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: a free port chosen by the system (see Port())
};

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
    // Ends serving; returns once the serving thread has ended.
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::cloud
