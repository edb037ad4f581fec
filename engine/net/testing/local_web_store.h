#pragma once
// A small web server on 127.0.0.1 that serves one folder, so that code which downloads is
// tested against real HTTP. Its switches make it misbehave on purpose (slow, broken, silent)
// and can be flipped while it runs; it counts what it was asked for.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine::testing {

class LocalWebStore {
  public:
    enum class Connections {
        OneRequestEach,  // no idle connection delays the stop
        KeepAlive,       // as real servers do: a connection serves request after request; an
                         // idle one is closed after a second, which the stop may wait for
    };
    // Listens on a port the system picks before returning, so Url() works at once.
    explicit LocalWebStore(std::filesystem::path root,
                           Connections connections = Connections::OneRequestEach);
    // Releases hanging and throttled answers, then stops the server.
    ~LocalWebStore();
    LocalWebStore(const LocalWebStore&) = delete;
    LocalWebStore& operator=(const LocalWebStore&) = delete;

    int Port() const;
    const std::filesystem::path& Root() const;
    // The full address of a path under the folder, e.g. Url("levels/a b.json"); spaces are
    // escaped. Paths are relative; one leading "/" is ignored.
    std::string Url(std::string_view path) const;

    // Switches; the default of each is off.
    void SetThrottle(std::int64_t bytes_per_second);  // body bytes per second, 0 = full speed
    void SetDropHalfway(bool on);                     // close the connection after half of the body
    // The same for one path only (as given to Url()), the other paths answering whole.
    void SetDropHalfway(bool on, std::string path);
    void SetShortBody(bool on);        // announce a larger Content-Length than the body sent
    void SetHang(bool on);             // take requests but never answer while on
    void SetNoContentLength(bool on);  // answer HEAD and GET without Content-Length
    // Takes PUT uploads into the folder (a publisher's store); refused (405) while off. Not
    // reset by ResetSwitches.
    void SetAcceptUploads(bool on);
    // Answers `status` (e.g. 404, 500) with a small error page for one path; with an empty
    // path for every path (replacing the per-path ones). Status 0 clears.
    void SetStatus(int status, std::string path = {});
    void ResetSwitches();

    // Requests received for a path (as given to Url()), any method, including failed ones.
    int RequestCount(std::string_view path) const;
    int TotalRequests() const;
    // Connections the requests came on.
    int ConnectionCount() const;

    struct ReceivedPost {
        std::string path;
        std::string body;
        std::map<std::string, std::string> headers;  // names in lower case
    };
    std::vector<ReceivedPost> Posts() const;

  private:
    struct Server;
    std::unique_ptr<Server> server_;
};

}  // namespace engine::testing
