#pragma once
// Reads the HTTP requests of one connection from its bytes as they arrive, within
// HttpLimits (Boost.Beast's parser), and hands on a whole one, or the error answer the
// client gets instead. It knows nothing of sockets or time, so the server and the fuzz
// target run the same code. The server's one route is POST /v1/<kind>/<name>; anything
// else is answered (404, 405) without its body being read.
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <cstddef>
#include <optional>
#include <string>

#include "engine/cloud/http_limits.h"
#include "engine/cloud/wire.h"

namespace engine::cloud {

class Backend;

class RequestReader {
  public:
    enum class State {
        Waiting,  // no byte of a request yet
        Head,     // part of a head
        Body,     // the head is in and taken; the body is on its way
        Done,     // a whole request: Take() it
        Refused,  // Refusal() is the answer, and the connection ends after it
    };
    struct Request {
        std::string route;  // "call/GETJSONDOCS"
        std::string token;  // from "Authorization: Bearer ..."; never logged
        std::string body;
        bool keep_alive = true;
    };

    explicit RequestReader(const HttpLimits& limits);

    // Takes the bytes that arrived (none: goes on with what is held); the state after them.
    // Bytes past a whole request are kept for the next one.
    State Feed(const char* data, std::size_t size);
    State state() const { return state_; }
    // True once per request whose head asks to be told to go on before it sends its body
    // ("Expect: 100-continue").
    bool TakeContinue();
    // The whole request (in Done); the reader then waits for the next.
    Request Take();
    // The answer (in Refused).
    const WireReply& Refusal() const { return refusal_; }

  private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;
    void Reset();
    State Refuse(int status, const char* code, const std::string& message);
    // The answer to a head the server will not take, or nothing.
    std::optional<WireReply> CheckHead();

    HttpLimits limits_;
    std::optional<Parser> parser_;
    boost::beast::flat_buffer held_;
    State state_ = State::Waiting;
    bool head_checked_ = false;
    bool continue_ = false;
    WireReply refusal_;
};

// The backend's answer to a whole request from `client` (its network address): the body
// parsed within the request bounds of wire.h, then Backend::Handle.
WireReply AnswerRequest(Backend& backend, RequestReader::Request request,
                        const std::string& client);

}  // namespace engine::cloud
