#include "engine/cloud/wire.h"

#include <cmath>

#include "engine/cloud/errors.h"

namespace engine::cloud {

WireReply ResultReply(nlohmann::json result) {
    return WireReply{200, nlohmann::json{{"result", std::move(result)}}};
}

WireReply ErrorReply(const std::string& code, const std::string& message) {
    return WireReply{HttpStatusFor(code),
                     nlohmann::json{{"error", {{"code", code}, {"message", message}}}}};
}

std::string DumpJson(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<nlohmann::json> ParseJson(std::string_view text, int max_depth, bool* too_deep) {
    struct TooDeep {};
    struct NotFinite {};
    // The parser itself keeps its own stack; it is the tree built from the text that must
    // stay shallow, so the parse stops at the first level too many. A number too large for
    // a double would be kept as infinity and written back as null: refused as well.
    auto limit = [max_depth](int depth, nlohmann::json::parse_event_t event,
                             nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if ((event == Event::object_start || event == Event::array_start) && depth >= max_depth) {
            throw TooDeep{};
        }
        if (event == Event::value && parsed.is_number_float() &&
            !std::isfinite(parsed.get<double>())) {
            throw NotFinite{};
        }
        return true;
    };
    if (too_deep) {
        *too_deep = false;
    }
    try {
        auto value = nlohmann::json::parse(text, limit, false);
        if (value.is_discarded()) {
            return std::nullopt;
        }
        return value;
    } catch (const NotFinite&) {
        return std::nullopt;
    } catch (const TooDeep&) {
        if (too_deep) {
            *too_deep = true;
        }
        return std::nullopt;
    }
}

}  // namespace engine::cloud
