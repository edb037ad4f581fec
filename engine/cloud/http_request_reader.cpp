/*
 * Turns the bytes of one connection into whole requests and hands their JSON to the backend. Feed
 * keeps unparsed bytes in held_ and pushes them through the Beast parser; once the head is parsed,
 * CheckHead either refuses it or sets the body limit, and the body follows. In Done the caller
 * must call Take, which moves the request out and renews the parser but leaves held_, so that the
 * start of a following request survives. A refusal is final: nothing resets the reader after it.
 * AnswerRequest uses no reader state, so it can run on another thread.
 */
#include "engine/cloud/http_request_reader.h"

#include <boost/beast/http/error.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

#include "engine/cloud/backend.h"
#include "engine/cloud/errors.h"

namespace engine::cloud {
namespace {

namespace http = boost::beast::http;

bool IsWordChar(char c, bool digits_too) {
    // std::isalpha and std::isdigit are defined for values of unsigned char; a negative char, as a
    // byte above 127 can be, would be undefined behaviour.
    const auto u = static_cast<unsigned char>(c);
    return std::isalpha(u) || (digits_too && (std::isdigit(u) || c == '_'));
}

// "/v1/<letters>/<letters, digits, _>" (any query after "?" ignored): the route, or "".
std::string RouteOf(std::string_view target) {
    target = target.substr(0, target.find('?'));
    constexpr std::string_view kPrefix = "/v1/";
    if (target.substr(0, kPrefix.size()) != kPrefix) {
        return {};
    }
    std::string_view route = target.substr(kPrefix.size());
    const std::size_t slash = route.find('/');
    // std::all_of is true for an empty range, so empty halves must be caught here. For
    // "call/GETJSONDOCS" slash is 4 and the size 16, so both halves have text; for "call/" slash +
    // 1 equals the size 5 and the result is "". A second slash lands in the name and fails
    // IsWordChar.
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == route.size()) {
        return {};
    }
    const std::string_view kind = route.substr(0, slash);
    const std::string_view name = route.substr(slash + 1);
    const bool ok =
        std::all_of(kind.begin(), kind.end(), [](char c) { return IsWordChar(c, false); }) &&
        std::all_of(name.begin(), name.end(), [](char c) { return IsWordChar(c, true); });
    return ok ? std::string(route) : std::string();
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

RequestReader::RequestReader(const HttpLimits& limits) : limits_(limits) {
    Reset();
}

void RequestReader::Reset() {
    // A Beast parser reads one message, so each request gets a new one with its limits set again.
    parser_.emplace();
    // header_limit takes 32 bits: without the cap, a max_head_bytes of 4294967296 would be cast to
    // 0.
    parser_->header_limit(
        static_cast<std::uint32_t>(std::min<std::size_t>(limits_.max_head_bytes, UINT32_MAX)));
    // Set once the head is taken, so a request the server will not take at all is told so
    // whatever length it declares.
    parser_->body_limit(boost::none);
    head_checked_ = false;
    continue_ = false;
    state_ = held_.size() > 0 ? State::Head : State::Waiting;
}

RequestReader::State RequestReader::Refuse(int status, const char* code,
                                           const std::string& message) {
    refusal_ = ErrorReply(code, message);
    refusal_.status = status;
    state_ = State::Refused;
    held_.clear();
    return state_;
}

std::optional<WireReply> RequestReader::CheckHead() {
    const auto& head = parser_->get();
    auto refusal = [](int status, const char* code, const std::string& message) {
        WireReply reply = ErrorReply(code, message);
        reply.status = status;
        return reply;
    };
    if (static_cast<std::size_t>(std::distance(head.begin(), head.end())) > limits_.max_headers) {
        return refusal(431, errc::kInvalidArgument, "the request has too many header lines");
    }
    if (head.method() != http::verb::post) {
        return head.method() == http::verb::get ? refusal(404, errc::kNotFound, "no such route")
                                                : refusal(405, errc::kNotFound, "no such route");
    }
    if (RouteOf(head.target()).empty()) {
        return refusal(404, errc::kNotFound, "no such route");
    }
    // Bodies are read as sent: a compressed one could unpack to any size.
    auto encoding = head.find(http::field::content_encoding);
    if (encoding != head.end() && !EqualsNoCase(encoding->value(), "identity")) {
        return refusal(415, errc::kInvalidArgument, "the request body must not be compressed");
    }
    // A chunked body declares no length and passes here; the parser's own limit, set next, stops
    // it while it is read. A declared length equal to max_body_bytes is taken.
    if (parser_->content_length() && *parser_->content_length() > limits_.max_body_bytes) {
        return refusal(413, errc::kInvalidArgument, "the request body is too large");
    }
    parser_->body_limit(static_cast<std::uint64_t>(limits_.max_body_bytes));
    auto expect = head.find(http::field::expect);
    // Set only after every check has passed, so a refused client is not invited to send its body.
    continue_ = expect != head.end() && EqualsNoCase(expect->value(), "100-continue");
    return std::nullopt;
}

RequestReader::State RequestReader::Feed(const char* data, std::size_t size) {
    if (state_ == State::Done || state_ == State::Refused) {
        return state_;
    }
    if (size > 0) {
        // What is held is at most a head (the parser takes body bytes as they come), so
        // this bounds the memory of one connection.
        if (held_.size() + size > limits_.max_head_bytes + 64 * 1024) {
            return Refuse(431, errc::kInvalidArgument, "the request head is too large");
        }
        auto space = held_.prepare(size);
        std::memcpy(space.data(), data, size);
        held_.commit(size);
        if (state_ == State::Waiting) {
            state_ = State::Head;
        }
    }
    while (held_.size() > 0 && !parser_->is_done()) {
        boost::system::error_code ec;
        // The parser is not eager: one put stops at the end of the head, which lets CheckHead set
        // the body limit before a body byte is parsed. The loop then comes round again for the
        // rest.
        const std::size_t used = parser_->put(held_.data(), ec);
        held_.consume(used);
        if (ec == http::error::need_more) {
            break;
        }
        if (ec == http::error::header_limit) {
            return Refuse(431, errc::kInvalidArgument, "the request head is too large");
        }
        if (ec == http::error::body_limit) {
            return Refuse(413, errc::kInvalidArgument, "the request body is too large");
        }
        if (ec) {
            return Refuse(400, errc::kInvalidArgument, "the request is not HTTP: " + ec.message());
        }
        if (parser_->is_header_done() && !head_checked_) {
            head_checked_ = true;
            if (auto refusal = CheckHead()) {
                refusal_ = std::move(*refusal);
                state_ = State::Refused;
                held_.clear();
                return state_;
            }
            state_ = State::Body;
        }
        // No progress and no error: leave the loop rather than spin.
        if (used == 0) {
            break;
        }
    }
    if (parser_->is_done()) {
        state_ = State::Done;
    }
    return state_;
}

bool RequestReader::TakeContinue() {
    // Cleared on reading, since the caller asks again for each piece of a body that arrives.
    return std::exchange(continue_, false);
}

RequestReader::Request RequestReader::Take() {
    Request request;
    auto& message = parser_->get();
    // Everything is copied or moved out before Reset, which destroys the parser that message and
    // authorization refer to.
    request.route = RouteOf(message.target());
    const std::string_view authorization = message[http::field::authorization];
    constexpr std::string_view kBearer = "Bearer ";
    // A missing header reads as empty text, so it fails this test as another scheme does, and the
    // token stays empty.
    if (authorization.substr(0, kBearer.size()) == kBearer) {
        request.token = std::string(authorization.substr(kBearer.size()));
    }
    request.keep_alive = message.keep_alive();
    request.body = std::move(message.body());
    Reset();
    return request;
}

WireReply AnswerRequest(Backend& backend, RequestReader::Request request,
                        const std::string& client) {
    WireRequest wire;
    wire.route = std::move(request.route);
    wire.token = std::move(request.token);
    wire.client = client;
    // An empty body is not an error: wire.body keeps its default value.
    if (!request.body.empty()) {
        JsonFault fault = JsonFault::None;
        std::optional<nlohmann::json> body =
            ParseJson(request.body, kMaxJsonDepth, kMaxRequestJsonValues, &fault);
        if (!body) {
            switch (fault) {
                case JsonFault::TooDeep:
                    return ErrorReply(errc::kInvalidArgument, "the request body nests too deeply");
                case JsonFault::TooManyValues:
                    return ErrorReply(errc::kInvalidArgument,
                                      "the request body holds too many values");
                default:
                    return ErrorReply(errc::kInvalidArgument, "the request body is not JSON");
            }
        }
        wire.body = std::move(*body);
    }
    // The text is no longer needed while the backend works.
    std::string().swap(request.body);
    return backend.Handle(wire);
}

}  // namespace engine::cloud
