#include "engine/cloud/wire.h"

#include <cmath>
#include <limits>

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

namespace {

// A first pass over the text that builds nothing: it checks the bounds, so the library's
// plain parser (linear, unlike its callback parser, whose object end scans the enclosing
// list each time) then builds only trees that are within them.
class Bounds : public nlohmann::json_sax<nlohmann::json> {
  public:
    Bounds(int max_depth, std::size_t max_values)
        : max_depth_(max_depth), max_values_(max_values) {}
    JsonFault fault = JsonFault::None;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t value, const string_t&) override {
        // Kept as infinity and written back as null: refused.
        if (!std::isfinite(value)) {
            return Refuse(JsonFault::NotJson);
        }
        return Value();
    }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return Refuse(JsonFault::NotJson);
    }

  private:
    bool Value() { return ++values_ <= max_values_ || Refuse(JsonFault::TooManyValues); }
    bool Open() {
        // The tree built from the text must stay shallow: copying, writing or comparing it
        // recurses once per level.
        if (depth_ >= max_depth_) {
            return Refuse(JsonFault::TooDeep);
        }
        ++depth_;
        return Value();
    }
    bool Close() {
        --depth_;
        return true;
    }
    bool Refuse(JsonFault why) {
        if (fault == JsonFault::None) {
            fault = why;
        }
        return false;
    }

    int max_depth_;
    std::size_t max_values_;
    int depth_ = 0;
    std::size_t values_ = 0;
};

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, int max_depth,
                                        std::size_t max_values, JsonFault* fault) {
    Bounds bounds(max_depth, max_values);
    const bool ok = nlohmann::json::sax_parse(text, &bounds);
    if (!ok && bounds.fault == JsonFault::None) {
        bounds.fault = JsonFault::NotJson;
    }
    if (fault) {
        *fault = bounds.fault;
    }
    if (bounds.fault != JsonFault::None) {
        return std::nullopt;
    }
    auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        if (fault) {
            *fault = JsonFault::NotJson;
        }
        return std::nullopt;
    }
    return value;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, int max_depth, bool* too_deep) {
    JsonFault fault = JsonFault::None;
    auto value = ParseJson(text, max_depth, std::numeric_limits<std::size_t>::max(), &fault);
    if (too_deep) {
        *too_deep = fault == JsonFault::TooDeep;
    }
    return value;
}

}  // namespace engine::cloud
