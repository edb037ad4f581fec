#include "engine/json/json.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace engine::json::detail {

double FloatForJson(float value) {
    if (!std::isfinite(value))
        return 0.0;
    // The float's shortest text read as a double, so the written text stays short. Double
    // rounding could in theory land on another float; then the exact value is kept.
    const std::string text = fmt::format("{}", value);
    double shortest = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), shortest);
    if (ec != std::errc() || end != text.data() + text.size() ||
        static_cast<float>(shortest) != value)
        return static_cast<double>(value);
    return shortest;
}

double DoubleForJson(double value) {
    return std::isfinite(value) ? value : 0.0;
}

namespace {

std::string PathText(const Path* path) {
    std::string text;
    for (; path; path = path->parent) {
        std::string part =
            path->field ? std::string(path->field) : fmt::format("[{}]", path->index);
        if (!text.empty() && text.front() != '[')
            part += '.';
        text.insert(0, part);
    }
    return text;
}

Error FieldError(Error::Kind kind, const Path* path, std::string_view what) {
    std::string where = PathText(path);
    if (where.empty())
        return Error{kind, std::string(what)};
    return Error{kind, fmt::format("{}: {}", where, what)};
}

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

Error TypeError(const Path* path, std::string_view expected) {
    return FieldError(Error::Kind::Type, path, expected);
}

Error RangeError(const Path* path, std::string_view what) {
    return FieldError(Error::Kind::Range, path, what);
}

Result<nlohmann::json> Parse(std::string_view text) {
    if (IsBlank(text))
        return Error{Error::Kind::Empty, "no text"};
    try {
        auto value = nlohmann::json::parse(text.begin(), text.end());
        if (value.is_null())
            return Error{Error::Kind::Empty, "no value (null)"};
        return value;
    } catch (const nlohmann::json::exception& e) {
        // Keep the position, drop the "last read" excerpt: the text may hold secrets.
        std::string message = e.what();
        if (auto pos = message.find("] "); message.starts_with("[json.") && pos != message.npos)
            message.erase(0, pos + 2);
        if (auto pos = message.find("; last read"); pos != message.npos)
            message.erase(pos);
        return Error{Error::Kind::Syntax, message};
    }
}

std::string Dump(const nlohmann::ordered_json& value, bool pretty) {
    // Invalid UTF-8 in a string field is replaced rather than thrown about.
    return value.dump(pretty ? 4 : -1, ' ', false,
                      nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine::json::detail
