/*
 * Runs an HTTP server on one I/O thread and a pool of workers. The I/O thread accepts sockets,
 * feeds each connection's bytes to its RequestReader, keeps the deadlines and writes the answers;
 * a whole request goes to a worker, which calls AnswerRequest and posts the reply back. The
 * connections, their flags and the per-address counts belong to the I/O thread and so need no
 * locks. Start must bind before it starts threads, and Stop must empty the workers before it ends
 * the I/O thread.
 */
#include "engine/cloud/http_server.h"

#include <sys/resource.h>

#include <array>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/status.hpp>
#include <chrono>
#include <map>
#include <thread>
#include <unordered_map>

#include "engine/cloud/backend.h"
#include "engine/cloud/errors.h"
#include "engine/cloud/http_request_reader.h"
#include "engine/core/log.h"

namespace engine::cloud {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;

// The whole answer as it goes on the wire.
std::string Serialise(const WireReply& reply, bool keep_alive) {
    const std::string body = DumpJson(reply.body);
    const auto reason =
        boost::beast::http::obsolete_reason(boost::beast::http::int_to_status(reply.status));
    std::string out =
        "HTTP/1.1 " + std::to_string(reply.status) + " " + std::string(reason) +
        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
        (keep_alive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
    out += body;
    return out;
}

// Connections the open-file limit leaves room for, after the database's files and the
// listening socket.
std::size_t ConnectionsTheFileLimitAllows(std::size_t workers) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return SIZE_MAX;
    }
    const std::size_t reserve = 64 + 4 * workers;
    const auto files = static_cast<std::size_t>(limit.rlim_cur);
    // With 4 workers reserve is 80: a limit of 1024 files leaves 944 connections. A limit of 128
    // is not above 160, so half of it, 64, is used; that also keeps the unsigned subtraction from
    // wrapping.
    return files > 2 * reserve ? files - reserve : files / 2;
}

}  // namespace

class Connection;

// The server's state behind HttpServer. The two maps may be touched only on the I/O thread, or by
// Stop once that thread has ended.
struct HttpServer::Impl {
    std::shared_ptr<Backend> backend;
    HttpServerOptions options;
    HttpLimits limits;  // options.limits, kept below what the process can open
    int port = 0;
    bool started = false;
    std::atomic<bool> stopping{false};
    std::atomic<std::size_t> connection_count{0};

    std::unique_ptr<asio::io_context> io;
    // Keeps io->run() from returning while no operation is pending; Stop drops it to let the I/O
    // thread end.
    std::unique_ptr<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::unique_ptr<asio::steady_timer> accept_retry;
    std::unique_ptr<asio::thread_pool> workers;
    std::thread io_thread;

    // On the I/O thread only.
    std::map<Connection*, std::shared_ptr<Connection>> connections;
    std::unordered_map<std::string, std::size_t> per_address;

    void Accept();
    void Admit(tcp::socket socket);
    // Closes the connection that has waited longest with no request under way; false when
    // every connection has one.
    bool EvictOldest();
    void Forget(Connection* connection, const std::string& address);
    // Closes every connection with no request under way; the others close after their
    // answer (all of them when `all`).
    void CloseConnections(bool all);
};

// One client's connection. Its pending handlers each hold a shared pointer to it, so it outlives
// Forget until the last of them has run. It does one thing at a time: read, wait for a worker,
// write, or drain after a refusal. Apart from the worker's task in Dispatch, its code runs on the
// I/O thread.
class Connection : public std::enable_shared_from_this<Connection> {
  public:
    Connection(HttpServer::Impl& server, tcp::socket socket, std::string address)
        : server_(server),
          socket_(std::move(socket)),
          timer_(socket_.get_executor()),
          reader_(server.limits),
          address_(std::move(address)),
          since_(SteadyClock::now()) {}

    void Start() {
        Arm(server_.limits.idle_time);
        Read();
    }
    // With no request under way: it may be closed to make room.
    bool Evictable() const { return !closed_ && !serving_ && !writing_; }
    SteadyClock::time_point since() const { return since_; }
    // Write checks the flag to send "Connection: close", and Written checks it again in case it
    // was set while the answer was on its way.
    void EndAfterAnswer() { ending_ = true; }

    // May be called more than once: cancelled operations call it again from their handlers, and
    // Forget must lower the count for the address once only.
    void Close() {
        if (closed_) {
            return;
        }
        closed_ = true;
        boost::system::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
        timer_.cancel();
        // Last, because it drops the map's pointer to this object; the handlers just cancelled
        // still hold theirs.
        server_.Forget(this, address_);
    }

  private:
    void Arm(std::chrono::milliseconds time) {
        // Setting a new time cancels the wait still pending, whose handler then gets an error and
        // does nothing: a connection has one deadline at a time.
        timer_.expires_after(time);
        timer_.async_wait([self = shared_from_this()](const boost::system::error_code& ec) {
            if (!ec) {
                self->Close();
            }
        });
    }

    void Read() {
        socket_.async_read_some(
            asio::buffer(chunk_),
            [self = shared_from_this()](const boost::system::error_code& ec, std::size_t n) {
                // A read can finish just before Close, so its handler may arrive without an error
                // on a closed connection.
                if (ec || self->closed_) {
                    self->Close();
                    return;
                }
                self->reader_.Feed(self->chunk_.data(), n);
                self->Process();
            });
    }

    // Acts on what the reader now holds; each step of a request has its own deadline.
    void Process() {
        using State = RequestReader::State;
        const State state = reader_.state();
        // Deadlines start on a change of state, not on each read: a client that sends its head a
        // byte at a time still has one head_time for all of it. A head that arrives in one piece
        // goes straight to Body and gets body_time.
        if (state != phase_) {
            phase_ = state;
            if (state == State::Head) {
                Arm(server_.limits.head_time);
            } else if (state == State::Body) {
                Arm(server_.limits.body_time);
            }
        }
        switch (state) {
            case State::Waiting:
            case State::Head:
                Read();
                return;
            case State::Body:
                if (reader_.TakeContinue()) {
                    // A few bytes on a connection that has sent nothing yet: the socket
                    // takes them at once.
                    static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
                    boost::system::error_code ignored;
                    asio::write(socket_, asio::buffer(kContinue), ignored);
                }
                Read();
                return;
            case State::Done:
                // No Read here: until the answer is written, further bytes stay in the system's
                // buffers, and one connection has at most one request at the workers.
                Dispatch();
                return;
            case State::Refused:
                Write(reader_.Refusal(), false);
                return;
        }
    }

    void Dispatch() {
        serving_ = true;
        timer_.cancel();
        RequestReader::Request request = reader_.Take();
        keep_alive_ = request.keep_alive;
        asio::post(*server_.workers, [self = shared_from_this(), request = std::move(request),
                                      backend = server_.backend]() mutable {
            WireReply reply;
            // Stop waits for the queue to empty, so requests not yet begun get a 503 instead of a
            // turn at the backend.
            if (self->server_.stopping) {
                reply = ErrorReply(errc::kUnavailable, "the server is stopping");
                reply.status = 503;
            } else {
                try {
                    reply = AnswerRequest(*backend, std::move(request), self->address_);
                } catch (const std::exception&) {
                    reply = ErrorReply(errc::kInternal, "the server failed");
                }
            }
            // Back to the I/O thread, which owns the socket and the flags. serving_ is cleared and
            // writing_ set in the same handler, so EvictOldest cannot run between them.
            asio::post(*self->server_.io, [self, reply = std::move(reply)]() mutable {
                self->serving_ = false;
                self->Write(reply, self->keep_alive_);
            });
        });
    }

    void Write(const WireReply& reply, bool keep_alive) {
        if (closed_) {
            return;
        }
        keep_alive = keep_alive && !ending_ && reader_.state() != RequestReader::State::Refused;
        writing_ = true;
        // async_write does not copy the bytes, so they live in a member until Written.
        out_ = Serialise(reply, keep_alive);
        Arm(server_.limits.write_time);
        asio::async_write(socket_, asio::buffer(out_),
                          [self = shared_from_this(), keep_alive](
                              const boost::system::error_code& ec, std::size_t) {
                              self->Written(ec, keep_alive);
                          });
    }

    void Written(const boost::system::error_code& ec, bool keep_alive) {
        writing_ = false;
        // Swapping gives the memory back; clear() could keep it for as long as the connection
        // idles.
        std::string().swap(out_);
        if (!ec && !closed_ && !ending_ && reader_.state() == RequestReader::State::Refused) {
            Linger();
            return;
        }
        if (ec || !keep_alive || ending_ || closed_) {
            Close();
            return;
        }
        since_ = SteadyClock::now();
        // Lets a Head or Body of the next request count as a change, so that Process sets its
        // deadline in place of idle_time.
        phase_ = RequestReader::State::Waiting;
        Arm(server_.limits.idle_time);
        // A request sent right behind the last one may be held already.
        reader_.Feed(nullptr, 0);
        Process();
    }

    // A refused request may still be arriving: closing at once would reset the connection
    // before the client has read why. What comes is read and dropped for a short while, and
    // no more than twice what the largest request may send: a flood is cut off.
    void Linger() {
        boost::system::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_send, ignored);
        // Drain does not set this again, so it covers the whole of the draining: an idle_time of
        // 30 s gives 2 s, one of 500 ms gives 500 ms.
        Arm(std::min(server_.limits.idle_time, std::chrono::milliseconds(2000)));
        Drain();
    }
    void Drain() {
        socket_.async_read_some(
            asio::buffer(chunk_),
            [self = shared_from_this()](const boost::system::error_code& ec, std::size_t n) {
                const HttpLimits& limits = self->server_.limits;
                // With a max_body_bytes of 1048576 and a max_head_bytes of 16384, the connection
                // is cut once more than 2129920 bytes have been dropped.
                self->dropped_ += n;
                if (ec || self->closed_ ||
                    self->dropped_ > 2 * (limits.max_body_bytes + limits.max_head_bytes)) {
                    self->Close();
                    return;
                }
                self->Drain();
            });
    }

    HttpServer::Impl& server_;
    tcp::socket socket_;
    asio::steady_timer timer_;
    RequestReader reader_;
    std::string address_;
    // When the connection was made or last finished an answer; bytes that arrive do not move it,
    // so a slow sender grows old for EvictOldest.
    SteadyClock::time_point since_;
    std::array<char, 16 * 1024> chunk_{};
    std::string out_;
    std::size_t dropped_ = 0;  // read and dropped after a refusal
    RequestReader::State phase_ = RequestReader::State::Waiting;
    bool serving_ = false;
    bool writing_ = false;
    bool closed_ = false;
    bool ending_ = false;
    bool keep_alive_ = true;
};

void HttpServer::Impl::Accept() {
    acceptor->async_accept([this](const boost::system::error_code& ec, tcp::socket socket) {
        // Stop has closed the acceptor: accepting again would fail each time and keep run() from
        // ending.
        if (!acceptor->is_open()) {
            return;
        }
        if (ec == asio::error::connection_aborted || ec == asio::error::try_again ||
            ec == asio::error::interrupted) {
            Accept();  // that one client gave up; the next may be waiting
            return;
        }
        if (ec) {
            // Out of open files (or memory): make room, and try again shortly rather than
            // at once, which would spin.
            EvictOldest();
            accept_retry->expires_after(std::chrono::milliseconds(20));
            accept_retry->async_wait([this](const boost::system::error_code& wait) {
                // The wait may have run out just before Stop cancelled it, so the acceptor is
                // checked too.
                if (!wait && acceptor->is_open()) {
                    Accept();
                }
            });
            return;
        }
        Admit(std::move(socket));
        Accept();
    });
}

void HttpServer::Impl::Admit(tcp::socket socket) {
    boost::system::error_code ec;
    const tcp::endpoint peer = socket.remote_endpoint(ec);
    if (ec) {
        return;
    }
    std::string address = peer.address().to_string();
    auto refuse = [&socket] {
        // Said at once on a socket that has sent nothing: it takes these bytes.
        static const std::string kBusy = Serialise(
            [] {
                WireReply r = ErrorReply(errc::kTooManyRequests, "too many connections");
                r.status = 429;
                return r;
            }(),
            false);
        boost::system::error_code ignored;
        // Non-blocking, so a full send buffer cannot hold up the I/O thread; what does not fit is
        // lost.
        socket.non_blocking(true, ignored);
        socket.write_some(asio::buffer(kBusy), ignored);
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    };
    std::size_t& from_address = per_address[address];
    if (from_address >= limits.max_connections_per_address) {
        refuse();
        return;
    }
    if (connections.size() >= limits.max_connections && !EvictOldest()) {
        refuse();
        return;
    }
    ++from_address;
    // The shared pointer must exist before Start, whose Arm and Read call shared_from_this.
    auto connection = std::make_shared<Connection>(*this, std::move(socket), std::move(address));
    connections.emplace(connection.get(), connection);
    connection_count = connections.size();
    connection->Start();
}

bool HttpServer::Impl::EvictOldest() {
    Connection* oldest = nullptr;
    for (const auto& [raw, connection] : connections) {
        if (connection->Evictable() && (!oldest || connection->since() < oldest->since())) {
            oldest = raw;
        }
    }
    if (!oldest) {
        return false;
    }
    // Closed after the loop, since Close erases the entry from the map being walked.
    oldest->Close();
    return true;
}

void HttpServer::Impl::Forget(Connection* connection, const std::string& address) {
    if (auto it = per_address.find(address); it != per_address.end() && --it->second == 0) {
        per_address.erase(it);
    }
    connections.erase(connection);
    connection_count = connections.size();
}

void HttpServer::Impl::CloseConnections(bool all) {
    // A copy of the pointers, because Close erases from connections during the walk.
    std::vector<std::shared_ptr<Connection>> open;
    for (const auto& entry : connections) {
        open.push_back(entry.second);
    }
    for (const auto& connection : open) {
        if (all || connection->Evictable()) {
            connection->Close();
        } else {
            connection->EndAfterAnswer();
        }
    }
}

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
    auto fail = [&](const std::string& why) {
        if (error) {
            *error = why;
        }
        s.acceptor.reset();
        s.accept_retry.reset();
        s.io.reset();
        return false;
    };
    if (!s.backend) {
        return fail("no backend to serve");
    }
    s.limits = s.options.limits;
    // A pool without threads would never answer. Done before the file limit is worked out, which
    // depends on the number of workers.
    s.limits.workers = std::max<std::size_t>(1, s.limits.workers);
    const std::size_t allowed = ConnectionsTheFileLimitAllows(s.limits.workers);
    if (s.limits.max_connections > allowed) {
        Log::Warning("cloud: the open-file limit allows {} connections, not {}", allowed,
                     s.limits.max_connections);
        s.limits.max_connections = allowed;
    }
    s.stopping = false;
    s.io = std::make_unique<asio::io_context>(1);
    s.acceptor = std::make_unique<tcp::acceptor>(*s.io);
    s.accept_retry = std::make_unique<asio::steady_timer>(*s.io);
    try {
        tcp::resolver resolver(*s.io);
        auto found = resolver.resolve(s.options.host, std::to_string(s.options.port),
                                      tcp::resolver::passive | tcp::resolver::numeric_service);
        if (found.empty()) {
            return fail("cannot resolve " + s.options.host);
        }
        const tcp::endpoint endpoint = *found.begin();
        s.acceptor->open(endpoint.protocol());
        // Not SO_REUSEPORT: a second server on a busy port must fail, not share it.
        s.acceptor->set_option(tcp::acceptor::reuse_address(true));
        s.acceptor->bind(endpoint);
        // Bursts of new connections wait in the system's queue rather than being refused.
        s.acceptor->listen(asio::socket_base::max_listen_connections);
        // With port 0 the system chose one; only the bound socket knows which.
        s.port = s.acceptor->local_endpoint().port();
    } catch (const boost::system::system_error& e) {
        return fail("cannot listen on " + s.options.host + ":" + std::to_string(s.options.port) +
                    ": " + e.code().message());
    }
    // Made after the bind, so that a failed Start has no threads to end.
    s.workers = std::make_unique<asio::thread_pool>(s.limits.workers);
    s.work = std::make_unique<asio::executor_work_guard<asio::io_context::executor_type>>(
        s.io->get_executor());
    s.Accept();
    s.io_thread = std::thread([&s] { s.io->run(); });
    s.started = true;
    Log::Info("cloud: serving on {}:{}", s.options.host, s.port);
    return true;
}

int HttpServer::Port() const {
    return impl_->port;
}

std::size_t HttpServer::Connections() const {
    return impl_->connection_count;
}

// Not to be called from a worker or the I/O thread, which it joins. started is a plain bool, so
// Start and Stop must not overlap on different threads.
void HttpServer::Stop() {
    Impl& s = *impl_;
    if (!s.started) {
        return;
    }
    s.stopping = true;
    asio::post(*s.io, [&s] {
        boost::system::error_code ignored;
        s.acceptor->close(ignored);
        s.accept_retry->cancel();
        s.CloseConnections(false);
    });
    // Requests under way end; those still queued are answered at once.
    s.workers->join();
    // join() has returned, so the workers have posted their replies ahead of this; it closes what
    // is left, idle or not.
    asio::post(*s.io, [&s] { s.CloseConnections(true); });
    s.work.reset();
    s.io_thread.join();
    // Sockets and timers must be destroyed before the io_context they use, so io goes last.
    s.connections.clear();
    s.per_address.clear();
    s.workers.reset();
    s.accept_retry.reset();
    s.acceptor.reset();
    s.io.reset();
    s.connection_count = 0;
    s.started = false;
}

}  // namespace engine::cloud
