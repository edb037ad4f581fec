#include "engine/cloud/wire.h"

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

std::optional<nlohmann::json> ParseJson(std::string_view text) {
    auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace engine::cloud
