/*
 * Runs an HTTP server on its own thread and lets a test change how it answers in the meantime. GET
 * requests go to Serve, PUT to Store and POST to Record; each calls Arrive, which counts the
 * request and holds it while the store hangs. File bodies go out through SendPiece, which reads
 * one piece at a time and lets Pace delay the next. The handlers and the public setters share the
 * switches and counters under one mutex, and a condition variable holds waiting handlers until
 * their wait is over or the store stops.
 */
#include "engine/net/testing/local_web_store.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/net/web_request.h"

namespace engine::testing {
namespace {

// cpp-httplib listens with a backlog of 5: a client opening more connections at once (the
// game's queue runs 16 downloads) has the others' handshakes dropped and retried a second
// later, a stall no real server makes. Listening again on the same socket widens it.
void WidenBacklog(int port) {
    // The socket is looked up among the process's own descriptors, by port. If the folder cannot
    // be opened the loop has nothing to visit, and the backlog stays as it was.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_in address{};
        socklen_t size = sizeof address;
        int listening = 0;
        socklen_t flagSize = sizeof listening;
        // Accepted connections have the same local port as the listening socket, so SO_ACCEPTCONN
        // is needed to tell them apart.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
            address.sin_family == AF_INET && ntohs(address.sin_port) == port &&
            getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flagSize) == 0 && listening) {
            ::listen(fd, SOMAXCONN);
            return;
        }
    }
}

constexpr size_t kKeptConnectionThreads = 64;
constexpr size_t kFullSpeedChunk = 256 * 1024;
// The rate is split into this many pieces, so the body flows evenly: at 100000 bytes per second
// each piece is 2000 bytes, followed by a pause of 20 ms.
constexpr int kChunksPerSecond = 50;  // of a throttled answer
constexpr size_t kShortBodyExtra = 1024;

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Request paths and the paths given to the switches and to RequestCount all pass through here, so
// "/a.json" and "a.json" share one key.
std::string_view StripSlash(std::string_view path) {
    if (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    return path;
}

const char* ContentType(const std::filesystem::path& file) {
    std::string ext = Lower(file.extension().string());
    if (ext == ".json")
        return "application/json";
    if (ext == ".txt")
        return "text/plain";
    if (ext == ".jpg" || ext == ".jpeg")
        return "image/jpeg";
    if (ext == ".png")
        return "image/png";
    if (ext == ".mp4")
        return "video/mp4";
    return "application/octet-stream";
}

// What one answer sends, fixed when the request arrives (the throttle stays live).
struct Body {
    std::ifstream in;
    size_t size = 0;     // of the file
    size_t stop_at = 0;  // the connection closes when this much was sent and it is < size
};

}  // namespace

// The root and the port are set before the listening thread starts and only read afterwards, so
// they need no lock. The switches, counters and posts declared after the mutex are guarded by it.
struct LocalWebStore::Server {
    std::filesystem::path root;
    httplib::Server http;
    std::thread thread;
    // Lets the constructor stop waiting when listening ends without the server ever reporting that
    // it runs.
    std::atomic<bool> listen_ended{false};
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable wake;  // hanging and throttled answers wait on it
    bool stopping = false;
    std::int64_t throttle = 0;
    bool drop_halfway = false;
    bool short_body = false;
    bool hang = false;
    bool no_length = false;
    bool accept_uploads = false;
    int status_all = 0;
    std::map<std::string, int, std::less<>> status_for;
    std::set<std::string, std::less<>> drop_for;
    std::map<std::string, int, std::less<>> counts;
    int total = 0;
    // Being a set, it counts a kept connection once: three requests from the same client port make
    // one entry.
    std::set<std::pair<std::string, int>> connections;  // the clients' addresses and ports
    std::vector<ReceivedPost> posts;

    // Counts the request; waits while hanging. False when the store is stopping.
    bool Arrive(const httplib::Request& req, const std::string& path) {
        // The request is counted before the wait, so a test can see a hanging request arrive. The
        // wait gives up the mutex, which lets the setters and other handlers carry on.
        std::unique_lock lock(mutex);
        ++counts[path];
        ++total;
        connections.emplace(req.remote_addr, req.remote_port);
        wake.wait(lock, [&] { return stopping || !hang; });
        return !stopping;
    }

    // The fixed status for the path, or 0.
    int FixedStatus(const std::string& path) const {
        std::lock_guard lock(mutex);
        // A path's own status wins over the general one: with 500 for every path and 404 for
        // "a.json", that file answers 404 and the others 500.
        auto found = status_for.find(path);
        return found != status_for.end() ? found->second : status_all;
    }

    static void ErrorPage(httplib::Response& res, int status) {
        res.status = status;
        res.set_content("HTTP " + std::to_string(status) + "\n", "text/plain");
    }

    // Waits the time `bytes` take at the throttled rate; false when the store is stopping.
    bool Pace(size_t bytes) {
        std::unique_lock lock(mutex);
        if (throttle <= 0) {
            return !stopping;
        }
        // 2000 bytes at 100000 bytes per second give 0.02 seconds.
        auto wait = std::chrono::duration<double>(static_cast<double>(bytes) /
                                                  static_cast<double>(throttle));
        // Only stopping cuts the pause short. A new throttle takes effect from the next piece,
        // which is sized and timed with the new rate.
        wake.wait_for(lock, wait, [&] { return stopping; });
        return !stopping;
    }

    size_t ChunkSize() const {
        std::lock_guard lock(mutex);
        if (throttle <= 0) {
            return kFullSpeedChunk;
        }
        // The lower limit of 1 keeps very slow rates moving: at 30 bytes per second the division
        // gives 0, and empty pieces would never advance the body.
        return static_cast<size_t>(std::max<std::int64_t>(1, throttle / kChunksPerSecond));
    }

    // Sends the next piece from `offset`; false ends the answer by closing the connection.
    bool SendPiece(Body& body, size_t offset, size_t length, httplib::DataSink& sink) {
        // With a 1000-byte file dropped halfway, stop_at is 500: the pieces are cut to end there,
        // and the next call, at offset 500, closes the connection.
        if (offset >= body.stop_at) {
            return false;
        }
        size_t n = std::min({length, body.stop_at - offset, ChunkSize()});
        std::string piece(n, '\0');
        body.in.seekg(static_cast<std::streamoff>(offset));
        // Reading fewer bytes than asked sets the stream's fail state, so a file that shrank while
        // being served also ends the answer here.
        if (!body.in.read(piece.data(), static_cast<std::streamsize>(n))) {
            return false;
        }
        // The pause follows the write, so the first piece leaves at once, and a stop during the
        // pause ends the answer.
        return sink.write(piece.data(), piece.size()) && Pace(n);
    }

    // The order of the checks decides which switch wins. Hanging holds every request, and a fixed
    // status is answered before the file is looked up, so a path set to 500 gives 500 even if no
    // such file exists.
    void Serve(const httplib::Request& req, httplib::Response& res) {
        std::string path(StripSlash(req.path));
        if (!Arrive(req, path)) {
            return ErrorPage(res, 503);
        }
        if (int status = FixedStatus(path)) {
            return ErrorPage(res, status);
        }
        auto file = Paths::SafeJoin(root, path);
        std::error_code ec;
        // A folder is not a regular file, so asking for one gives 404 as a missing file does.
        if (!file || !std::filesystem::is_regular_file(*file, ec)) {
            return ErrorPage(res, 404);
        }
        // The content provider runs after this handler has returned, so the open stream is shared
        // with the lambda that reads it.
        auto body = std::make_shared<Body>();
        body->in.open(*file, std::ios::binary);
        body->size = static_cast<size_t>(std::filesystem::file_size(*file, ec));
        if (!body->in || ec) {
            return ErrorPage(res, 500);
        }
        bool chunked = false;
        size_t announced = body->size;
        body->stop_at = body->size;
        {
            // The switches are read after the wait in Arrive, so those flipped while the request
            // was hanging still apply to it.
            std::lock_guard lock(mutex);
            chunked = no_length;
            if (drop_halfway || drop_for.count(path)) {
                body->stop_at = body->size / 2;
            }
            if (short_body) {
                // A 1000-byte file is announced as 2024 bytes. SendPiece refuses to go on at
                // offset 1000, and the client is left 1024 bytes short.
                announced += kShortBodyExtra;
            }
        }
        res.status = 200;
        const char* type = ContentType(*file);
        if (chunked) {
            res.set_chunked_content_provider(
                type, [this, body](size_t offset, httplib::DataSink& sink) {
                    // Only done() ends a chunked answer properly. The test is against the full
                    // size, not stop_at, so a body dropped halfway never gets here and the client
                    // sees a broken stream.
                    if (offset >= body->size) {
                        sink.done();
                        return true;
                    }
                    return SendPiece(*body, offset, body->size - offset, sink);
                });
        } else {
            res.set_content_provider(
                announced, type,
                [this, body](size_t offset, size_t length, httplib::DataSink& sink) {
                    return SendPiece(*body, offset, length, sink);
                });
        }
    }

    // A PUT: with uploads accepted, the body becomes the file at the path (its folders made);
    // otherwise, or for a path outside the folder, refused.
    void Store(const httplib::Request& req, const std::string& body, httplib::Response& res) {
        std::string path(StripSlash(req.path));
        if (!Arrive(req, path)) {
            return ErrorPage(res, 503);
        }
        {
            // The lock is held just for this check, so writing a large upload does not hold up the
            // other handlers.
            std::lock_guard lock(mutex);
            if (!accept_uploads) {
                return ErrorPage(res, 405);
            }
        }
        auto file = Paths::SafeJoin(root, path);
        if (!file) {
            return ErrorPage(res, 403);
        }
        std::error_code ec;
        std::filesystem::create_directories(file->parent_path(), ec);
        std::ofstream out(*file, std::ios::binary | std::ios::trunc);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        // Closing writes out what is still buffered, so a full disk shows up in the check below.
        // The same check catches a file that could not be opened, for instance because its folders
        // could not be made.
        out.close();
        if (!out) {
            return ErrorPage(res, 500);
        }
        res.status = 201;
        res.set_content("", "text/plain");
    }

    void Record(const httplib::Request& req, std::string body, httplib::Response& res) {
        std::string path(StripSlash(req.path));
        {
            // The post is stored before Arrive, so Posts() shows it even while the store hangs or
            // answers an error. The block ends first because Arrive locks the same mutex, which is
            // not recursive.
            std::lock_guard lock(mutex);
            ReceivedPost post{path, std::move(body), {}};
            for (const auto& [name, value] : req.headers) {
                // When a header name comes more than once, the last value visited is kept.
                post.headers[Lower(name)] = value;
            }
            posts.push_back(std::move(post));
        }
        if (!Arrive(req, path)) {
            return ErrorPage(res, 503);
        }
        if (int status = FixedStatus(path)) {
            return ErrorPage(res, status);
        }
        res.status = 200;
        res.set_content("", "text/plain");
    }
};

LocalWebStore::LocalWebStore(std::filesystem::path root, Connections connections)
    : server_(std::make_unique<Server>()) {
    // The handlers and the thread hold this reference. It stays valid because the Server is on the
    // heap and is destroyed after the destructor has joined the thread.
    Server& s = *server_;
    s.root = std::move(root);
    // GET handlers answer HEAD too (without the body).
    s.http.Get(".*",
               [&s](const httplib::Request& req, httplib::Response& res) { s.Serve(req, res); });
    // Read through a content reader: the plain handler refuses form bodies over 8 KiB.
    s.http.Post(".*", [&s](const httplib::Request& req, httplib::Response& res,
                           const httplib::ContentReader& read) {
        std::string body;
        read([&](const char* data, size_t size) {
            body.append(data, size);
            return true;
        });
        s.Record(req, std::move(body), res);
    });
    s.http.Put(".*", [&s](const httplib::Request& req, httplib::Response& res,
                          const httplib::ContentReader& read) {
        std::string body;
        read([&](const char* data, size_t size) {
            body.append(data, size);
            return true;
        });
        s.Store(req, body, res);
    });
    if (connections == Connections::KeepAlive) {
        s.http.set_keep_alive_max_count(1000);
        s.http.set_keep_alive_timeout(1);
        // The headers and the body go out as separate writes: on a kept connection Nagle's
        // rule holds the body back until the client's delayed acknowledgement, 40 ms a file.
        s.http.set_tcp_nodelay(true);
        // A kept connection holds one of the server's threads while it lives: enough of them
        // for a client's every connection, or the others wait for an idle one to close.
        s.http.new_task_queue = [] { return new httplib::ThreadPool(kKeptConnectionThreads); };
    } else {
        s.http.set_keep_alive_max_count(1);
    }
    // Binding here, not in the thread, makes the port known before the constructor returns. A
    // failure can also be thrown while there is no running thread to join.
    s.port = s.http.bind_to_any_port("127.0.0.1");
    if (s.port <= 0) {
        throw std::runtime_error("local web store: cannot listen on 127.0.0.1");
    }
    // Has to follow the bind, because the socket is found by its port and listening state.
    WidenBacklog(s.port);
    s.thread = std::thread([&s] {
        s.http.listen_after_bind();
        s.listen_ended = true;
    });
    // stop() only works once the server runs; wait for that (it takes microseconds).
    while (!s.http.is_running() && !s.listen_ended) {
        std::this_thread::yield();
    }
}

// The order matters. The flag is set under the mutex, so no handler can miss it between testing
// its condition and going to sleep. The waiting handlers are then woken, because one left hanging
// would keep its server thread busy and the join would not return.
LocalWebStore::~LocalWebStore() {
    Server& s = *server_;
    {
        std::lock_guard lock(s.mutex);
        s.stopping = true;
    }
    s.wake.notify_all();
    s.http.stop();
    s.thread.join();
}

int LocalWebStore::Port() const {
    return server_->port;
}

const std::filesystem::path& LocalWebStore::Root() const {
    return server_->root;
}

std::string LocalWebStore::Url(std::string_view path) const {
    return EscapeSpaces("http://127.0.0.1:" + std::to_string(server_->port) + "/" +
                        std::string(StripSlash(path)));
}

void LocalWebStore::SetAcceptUploads(bool on) {
    std::lock_guard lock(server_->mutex);
    server_->accept_uploads = on;
}

void LocalWebStore::SetThrottle(std::int64_t bytes_per_second) {
    {
        std::lock_guard lock(server_->mutex);
        // A negative rate counts as 0, which is full speed.
        server_->throttle = std::max<std::int64_t>(0, bytes_per_second);
    }
    server_->wake.notify_all();
}

void LocalWebStore::SetDropHalfway(bool on) {
    std::lock_guard lock(server_->mutex);
    server_->drop_halfway = on;
}

void LocalWebStore::SetDropHalfway(bool on, std::string path) {
    std::lock_guard lock(server_->mutex);
    // These entries are separate from the general switch, and Serve halves a body when either
    // applies. Turning the general one off leaves them in force.
    path = std::string(StripSlash(path));
    if (on) {
        server_->drop_for.insert(std::move(path));
    } else {
        server_->drop_for.erase(path);
    }
}

void LocalWebStore::SetShortBody(bool on) {
    std::lock_guard lock(server_->mutex);
    server_->short_body = on;
}

void LocalWebStore::SetHang(bool on) {
    {
        std::lock_guard lock(server_->mutex);
        server_->hang = on;
    }
    // The wake-up matters when hanging ends; when it begins, handlers that are already waiting
    // test again and go on waiting.
    server_->wake.notify_all();
}

void LocalWebStore::SetNoContentLength(bool on) {
    std::lock_guard lock(server_->mutex);
    server_->no_length = on;
}

// Status 0 for one path removes only that path's entry, so it falls back to the status set for
// every path, if there is one. A lone "/" is stripped to nothing and therefore means every path
// too.
void LocalWebStore::SetStatus(int status, std::string path) {
    std::lock_guard lock(server_->mutex);
    path = std::string(StripSlash(path));
    if (path.empty()) {
        server_->status_all = status;
        server_->status_for.clear();
    } else if (status == 0) {
        server_->status_for.erase(path);
    } else {
        server_->status_for[path] = status;
    }
}

// The request counts, connections and recorded posts are kept, so a test can still check them
// afterwards.
void LocalWebStore::ResetSwitches() {
    {
        std::lock_guard lock(server_->mutex);
        server_->throttle = 0;
        server_->drop_halfway = server_->short_body = server_->hang = server_->no_length = false;
        server_->status_all = 0;
        server_->status_for.clear();
        server_->drop_for.clear();
    }
    server_->wake.notify_all();
}

int LocalWebStore::RequestCount(std::string_view path) const {
    std::lock_guard lock(server_->mutex);
    // Looking up with find leaves the map alone for a path that was never requested, where
    // operator[] would add an entry.
    auto found = server_->counts.find(StripSlash(path));
    return found != server_->counts.end() ? found->second : 0;
}

int LocalWebStore::TotalRequests() const {
    std::lock_guard lock(server_->mutex);
    return server_->total;
}

int LocalWebStore::ConnectionCount() const {
    std::lock_guard lock(server_->mutex);
    return static_cast<int>(server_->connections.size());
}

// Returns a copy made under the lock, so the caller can go through it while more posts arrive.
std::vector<LocalWebStore::ReceivedPost> LocalWebStore::Posts() const {
    std::lock_guard lock(server_->mutex);
    return server_->posts;
}

}  // namespace engine::testing
