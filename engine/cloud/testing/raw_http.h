/*
 * Carries single HTTP exchanges over a plain socket descriptor. A test connects, sends text built
 * by Request or bytes of its own, then either reads one answer or waits for the server to hang up.
 * Both waiting functions fix a deadline on entry and work out the time left on each pass, so a
 * server that trickles bytes cannot stretch the wait. After a successful connect the descriptor
 * belongs to the caller, who must close it.
 */
#pragma once
// Plain HTTP over a socket, for tests that must control every byte a client sends (slow,
// idle, flooding or many connections): connect from a chosen loopback address, send,
// and read one answer with a time bound.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::cloud::testing {

// A TCP connection to the server from `from`; -1 when it cannot be made.
inline int Connect(int port, const std::string& from = "127.0.0.1") {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    // The port stays 0, so the system picks a free one and only the source address is fixed. The
    // bind has to come before connect, which would otherwise choose the source address itself.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

inline bool SendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // One send may take only part of the data, so the loop drops what was taken and goes on.
        // MSG_NOSIGNAL turns a connection closed by the peer into a failed call instead of a
        // SIGPIPE, which would end the test program.
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

struct Answer {
    int status = 0;  // 0: no answer
    nlohmann::json body;
    std::string Code() const {
        if (status == 0) {
            return "no answer";
        }
        return body.contains("error") ? body["error"].value("code", "?") : "ok";
    }
};

// Reads one answer (head and Content-Length body) within `within`.
inline Answer ReadAnswer(int fd,
                         std::chrono::milliseconds within = std::chrono::milliseconds(30000)) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    std::string text;
    std::size_t head_end = std::string::npos;
    std::size_t length = 0;
    char buffer[65536];
    for (;;) {
        if (head_end == std::string::npos) {
            head_end = text.find("\r\n\r\n");
            if (head_end != std::string::npos) {
                std::string head = text.substr(0, head_end);
                const auto at = head.find("Content-Length: ");
                // 16 is the length of "Content-Length: ", matched in exactly this spelling.
                // Without that header the body counts as empty.
                length = at == std::string::npos ? 0 : std::stoul(head.substr(at + 16));
            }
        }
        // The 4 covers the blank line's own bytes. With head_end 40 and length 12 the answer is
        // whole at 56 bytes; anything received beyond that is dropped.
        if (head_end != std::string::npos && text.size() >= head_end + 4 + length) {
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) {
            return {};
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return {};
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    Answer answer;
    // "HTTP/1.1 " has 9 characters, so "HTTP/1.1 200 OK" gives 200.
    answer.status = std::atoi(text.c_str() + 9);
    answer.body = nlohmann::json::parse(text.substr(head_end + 4, length), nullptr, false);
    return answer;
}

inline std::string Request(const std::string& route, const std::string& body,
                           const std::string& token = "") {
    std::string head = "POST /v1/" + route + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!token.empty()) {
        head += "Authorization: Bearer " + token + "\r\n";
    }
    return head +
           "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

// True when the server closes the connection within `within` (what it sends first is read
// and dropped).
inline bool ClosedWithin(int fd, std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) {
            return false;
        }
        // An orderly close (0) and an error such as a reset (-1) both count as closed.
        if (::recv(fd, buffer, sizeof buffer, 0) <= 0) {
            return true;
        }
    }
}

}  // namespace engine::cloud::testing
