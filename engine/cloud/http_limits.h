#pragma once
// What one connection to the cloud server may cost: how long each step of a request may
// take, how large its head and body may be, and how many connections one address and
// everyone together may hold. A slow or idle client then holds a connection for a bounded
// time and never a worker thread: requests reach the workers only once they are whole.
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <string>

namespace engine::cloud {

struct HttpLimits {
    // A connection with no request under way (new, or kept after an answer) is closed after
    // this long.
    std::chrono::milliseconds idle_time{5'000};
    // From a request's first byte to the end of its head (request line and headers).
    std::chrono::milliseconds head_time{10'000};
    // From the end of the head to the end of the body.
    std::chrono::milliseconds body_time{60'000};
    // To send an answer to a client that does not read it.
    std::chrono::milliseconds write_time{30'000};
    // The head's size and its number of header lines; more is answered with 431.
    std::size_t max_head_bytes = 16 * 1024;
    std::size_t max_headers = 64;
    // The body however it is sent (declared, chunked); more is answered with 413.
    std::size_t max_body_bytes = 16 * 1024 * 1024;
    // Connections held at once, from one address and in all. At the ceiling the connection
    // that has waited longest without a request under way makes room for the new one; the
    // whole is also kept below the process's limit on open files.
    std::size_t max_connections_per_address = 128;
    std::size_t max_connections = 4096;
    // Threads that run requests (a sign-in waits for its password hash, a write for the
    // database).
    std::size_t workers = 64;

    // Takes "Http": {"IdleSeconds", "HeadSeconds", "BodySeconds", "WriteSeconds",
    // "MaxHeadBytes", "MaxHeaders", "MaxBodyBytes", "MaxConnectionsPerAddress",
    // "MaxConnections", "Workers"} from a configuration object (each a number above 0);
    // other keys are left to others. False, with a reason, for a bad value.
    bool Apply(const nlohmann::json& config, std::string* error);
};

}  // namespace engine::cloud
