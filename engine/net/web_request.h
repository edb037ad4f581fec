#pragma once
// A web request that the main thread starts and then polls every frame. The transfer runs on
// the engine's network worker (libcurl), so nothing here waits for the network. Addresses may
// be http(s)://, file:// or plain local paths; all of them are read the same way.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace net {
struct Lane;
struct Transfer;
class Worker;
}  // namespace net

// Requests that share a limit: at most `limit` of them transfer at once; the others wait on the
// network worker in the order they were started, and the worker starts the next itself the
// moment one ends, between frames too. A queue of many small files hands its next requests to
// a lane ahead of time, so its pace is the network's rather than one file a slot a frame.
class WebRequestLane {
  public:
    explicit WebRequestLane(int limit);
    ~WebRequestLane();
    WebRequestLane(const WebRequestLane&) = delete;
    WebRequestLane& operator=(const WebRequestLane&) = delete;

    // At least 1. A raised limit starts waiting requests at once; a lowered one lets those
    // running end.
    void SetLimit(int limit);
    int limit() const;

  private:
    friend class WebRequest;
    std::shared_ptr<net::Lane> lane_;
    std::shared_ptr<net::Worker> worker_;  // set by the first request started in it
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class WebRequest {
  public:
    // Made idle, so that a time-out and headers can be set before Start().
    static std::shared_ptr<WebRequest> Get(std::string url);
    // Streams into a temporary file beside `path`, renamed into place only on full success:
    // a failed or aborted download never leaves a file behind (nor touches an older one).
    static std::shared_ptr<WebRequest> GetToFile(std::string url, std::filesystem::path path);
    static std::shared_ptr<WebRequest> Head(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                            HttpHeaders headers = {});

    // Aborts a transfer still running.
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Before Start() only (later calls are ignored). Seconds for the whole transfer; 0 = none.
    void SetTimeout(double seconds);
    void SetHeader(std::string name, std::string value);
    // Hands the request to the worker; only the first call of either counts.
    void Start();
    // The same, to run within the lane's limit: it may wait there before it transfers.
    void Start(WebRequestLane& lane);
    // Stops the transfer; returns once the worker has let go of it and removed any partial
    // file. The request is then done with the error "aborted". No effect once done.
    void Abort();

    // Polling: cheap, never blocks.
    bool IsDone() const;
    float Progress() const;             // 0..1; 0 while the size is unknown, 1 on success
    std::int64_t BytesDone() const;     // body bytes received so far
    std::int64_t ExpectedSize() const;  // the announced size; -1 while unknown
    int StatusCode() const;             // 0 until answered; 200 for a local file read

    // Results, filled once IsDone() (empty before). Error() is empty on success; otherwise
    // the transport failure or "HTTP <code> <reason>", so an error page never passes as data.
    const std::string& Error() const;
    bool Succeeded() const { return IsDone() && Error().empty(); }
    // GetToFile: the failure was writing the file, not the transfer (a full disk, a folder in
    // the way).
    bool WriteFailed() const;
    std::span<const std::uint8_t> Body() const;  // empty for GetToFile unless an error page
    const std::string& Text() const;             // the same bytes as text
    std::optional<std::string> ResponseHeader(std::string_view name) const;  // any letter case
    const std::string& Url() const;                                          // the address as given

  private:
    explicit WebRequest(std::shared_ptr<net::Transfer> transfer);
    static std::shared_ptr<WebRequest> Make(std::shared_ptr<net::Transfer> transfer);

    std::shared_ptr<net::Transfer> transfer_;
    std::shared_ptr<net::Worker> worker_;  // set by Start(); keeps the worker alive for us
};

// Web addresses may not hold spaces; the game writes its file names with them.
std::string EscapeSpaces(std::string_view url);

}  // namespace engine
