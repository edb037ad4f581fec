#pragma once
// The one wire format of both transports. A request names a route ("call/<function>",
// "auth/<operation>", "analytics/<operation>"), carries a JSON body and, once signed in, the
// session token. The answer is {"result": {...}} or {"error": {"code": "...", "message":
// "..."}}; over HTTP the body is exactly this JSON (POST /v1/<route>, token in
// "Authorization: Bearer ..."), in process the same JSON passes through text, so both
// transports hand the client identical values.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::cloud {

struct WireRequest {
    std::string route;
    nlohmann::json body = nlohmann::json::object();
    std::string token;  // empty when not signed in; never logged
    // The caller's network address, for limits per client; "" in process.
    std::string client;
};

struct WireReply {
    int status = 200;
    nlohmann::json body;
};

WireReply ResultReply(nlohmann::json result);
WireReply ErrorReply(const std::string& code, const std::string& message);

// JSON text that never throws: text that is not valid UTF-8 is repaired, not refused.
std::string DumpJson(const nlohmann::json& value);
// How deep a request's JSON may nest. Copying, writing or comparing a tree recurses once per
// level, so a deeper tree from outside could exhaust the stack.
inline constexpr int kMaxJsonDepth = 256;
// Stored bodies may nest a little deeper (a write puts a request's tree under a dotted
// path); they are read back with this bound, so nothing written is lost on reading.
inline constexpr int kMaxStoredJsonDepth = 4 * kMaxJsonDepth;
// How many values (each number, text, list, map, ...) one request may hold: with the body's
// size this bounds the work and memory a request costs before anyone is signed in.
inline constexpr std::size_t kMaxRequestJsonValues = std::size_t{1} << 20;
// Why a text was not taken.
enum class JsonFault { None, NotJson, TooDeep, TooManyValues };
// Parsed JSON, or nothing for text that is not JSON (a number too large for a double
// counts), nests deeper than `max_depth` or holds more than `max_values` values; `fault`,
// when given, says which. Linear in the text's length.
std::optional<nlohmann::json> ParseJson(std::string_view text, int max_depth,
                                        std::size_t max_values, JsonFault* fault);
// The same without a bound on the number of values; `too_deep`, when given, is set when
// the text nests too deeply.
std::optional<nlohmann::json> ParseJson(std::string_view text, int max_depth = kMaxJsonDepth,
                                        bool* too_deep = nullptr);

}  // namespace engine::cloud
