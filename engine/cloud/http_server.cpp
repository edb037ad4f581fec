#include "engine/cloud/http_server.h"

#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/cloud/backend.h"
#include "engine/cloud/errors.h"
#include "engine/core/log.h"

namespace engine::cloud {
namespace {

constexpr std::size_t kMaxBody = 16 * 1024 * 1024;
constexpr std::size_t kWorkers = 64;

std::string BearerToken(const httplib::Request& req) {
    std::string header = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (header.compare(0, prefix.size(), prefix) != 0) {
        return {};
    }
    return header.substr(prefix.size());
}

void Answer(httplib::Response& res, const WireReply& reply) {
    res.status = reply.status;
    res.set_content(DumpJson(reply.body), "application/json");
}

}  // namespace

struct HttpServer::Impl {
    std::shared_ptr<Backend> backend;
    HttpServerOptions options;
    httplib::Server http;
    std::thread thread;
    std::atomic<bool> listen_ended{false};
    int port = 0;
    bool started = false;
    socket_t listen_socket = INVALID_SOCKET;

    void Serve(const httplib::Request& req, httplib::Response& res,
               const httplib::ContentReader& read) {
        // The body is read here, not by the library, so the limit holds however it is sent
        // (the library checks only a declared length, not a chunked body).
        std::string text;
        bool too_large = false;
        read([&](const char* data, std::size_t length) {
            if (text.size() + length > kMaxBody) {
                too_large = true;
                return false;
            }
            text.append(data, length);
            return true;
        });
        if (too_large) {
            WireReply reply = ErrorReply(errc::kInvalidArgument, "the request body is too large");
            reply.status = 413;
            Answer(res, reply);
            return;
        }
        WireRequest request;
        request.route = req.matches[1];
        request.token = BearerToken(req);
        request.client = req.remote_addr;
        bool too_deep = false;
        std::optional<nlohmann::json> body = text.empty()
                                                 ? std::optional(nlohmann::json::object())
                                                 : ParseJson(text, kMaxJsonDepth, &too_deep);
        if (!body) {
            Answer(res,
                   ErrorReply(errc::kInvalidArgument, too_deep ? "the request body nests too deeply"
                                                               : "the request body is not JSON"));
            return;
        }
        request.body = std::move(*body);
        Answer(res, backend->Handle(request));
    }
};

HttpServer::HttpServer(std::shared_ptr<Backend> backend, HttpServerOptions options)
    : impl_(std::make_unique<Impl>()) {
    impl_->backend = std::move(backend);
    impl_->options = std::move(options);
}

HttpServer::~HttpServer() {
    Stop();
}

bool HttpServer::Start(std::string* error) {
    Impl& s = *impl_;
    if (s.started) {
        return true;
    }
    if (!s.backend) {
        if (error) {
            *error = "no backend to serve";
        }
        return false;
    }
    s.http.set_payload_max_length(kMaxBody);
    // Enough workers that requests waiting for a sign-in's password hash (which the backend
    // runs a few at a time) never leave the other callers queueing for a thread.
    s.http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // One request per connection: an idle kept-alive connection would hold up Stop() for
    // the keep-alive time-out.
    s.http.set_keep_alive_max_count(1);
    // Not the library's SO_REUSEPORT: a second server on a busy port must fail, not share it.
    s.http.set_socket_options([&s](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        s.listen_socket = sock;
    });
    s.http.Post(R"(/v1/([A-Za-z]+/[A-Za-z0-9_]+))",
                [&s](const httplib::Request& req, httplib::Response& res,
                     const httplib::ContentReader& read) { s.Serve(req, res, read); });
    auto not_found = [](const httplib::Request&, httplib::Response& res) {
        Answer(res, ErrorReply(errc::kNotFound, "no such route"));
    };
    s.http.Get(".*", not_found);
    // With a content reader, so a body sent to no route is never read at all.
    s.http.Post(".*", [not_found](const httplib::Request& req, httplib::Response& res,
                                  const httplib::ContentReader&) { not_found(req, res); });
    // Other methods would have their bodies read in full before any route is looked at.
    s.http.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (req.method == "GET" || req.method == "POST") {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        WireReply reply = ErrorReply(errc::kNotFound, "no such route");
        reply.status = 405;
        Answer(res, reply);
        return httplib::Server::HandlerResponse::Handled;
    });
    s.http.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            Answer(res, ErrorReply(errc::kInternal, "the server failed"));
        });
    if (s.options.port == 0) {
        s.port = s.http.bind_to_any_port(s.options.host);
    } else if (s.http.bind_to_port(s.options.host, s.options.port)) {
        s.port = s.options.port;
    } else {
        s.port = -1;
    }
    // The library listens with a backlog of 5: a burst of new connections (one per request)
    // would be refused and retried a second later. Listening again only raises the backlog.
    if (s.port > 0 && s.listen_socket != INVALID_SOCKET) {
        ::listen(s.listen_socket, SOMAXCONN);
    }
    if (s.port <= 0) {
        s.port = 0;
        if (error) {
            *error = "cannot listen on " + s.options.host + ":" + std::to_string(s.options.port);
        }
        return false;
    }
    s.started = true;
    s.thread = std::thread([&s] {
        s.http.listen_after_bind();
        s.listen_ended = true;
    });
    // stop() only takes effect once the server runs; that takes microseconds.
    while (!s.http.is_running() && !s.listen_ended) {
        std::this_thread::yield();
    }
    Log::Info("cloud: serving on {}:{}", s.options.host, s.port);
    return true;
}

int HttpServer::Port() const {
    return impl_->port;
}

void HttpServer::Stop() {
    Impl& s = *impl_;
    if (!s.started) {
        return;
    }
    s.http.stop();
    if (s.thread.joinable()) {
        s.thread.join();
    }
    s.started = false;
}

}  // namespace engine::cloud
