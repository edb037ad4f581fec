#pragma once
// The engine's JSON utility for records: plain structs with public fields described once
// with BOOST_DESCRIBE_STRUCT(Type, (Bases...), (fields...)) next to the struct.
//
// Written: fields by their exact names in declaration order, base fields first; numbers,
// bools, strings, enums (as integers, described or not), nested records, std::vector /
// std::array / C arrays of these, and std::shared_ptr / std::optional as the value or null.
// Left out: maps and every other type (they are neither written nor read). NaN and
// infinities are written as 0; a float is written so that it reads back as the same float.
//
// Read: only keys in the text overwrite; missing keys keep the object's values (nested
// records too), unknown keys are ignored, an array replaces the list whole, null empties a
// shared_ptr / optional and leaves other fields. On any error the object is left untouched.
//
// Nothing here throws or keeps global state, so it is safe on worker threads.
#include "engine/json/read.h"
#include "engine/json/result.h"
#include "engine/json/to_json.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine::json {

namespace detail {
// Parses text; "", white space and "null" give Error::Kind::Empty.
Result<nlohmann::json> Parse(std::string_view text);
std::string Dump(const nlohmann::ordered_json& value, bool pretty);

template <typename J>
inline constexpr bool kIsJson = nlohmann::detail::is_basic_json<J>::value;

template <typename T, typename J>
Error ReadRoot(const J& value, T& obj) {
    if (value.is_null())
        return Error{Error::Kind::Empty, "no value (null)"};
    Error error;
    if (!ReadValue(value, obj, nullptr, error))
        return error;
    return {};
}
}  // namespace detail

// The record as a JSON value, for building payloads that hold records.
template <typename T>
nlohmann::ordered_json ToJsonValue(const T& obj) {
    detail::ValueBuilder builder;
    detail::WriteValue(obj, builder);
    return builder.Take();
}

// Overwrites obj from a JSON value (nlohmann::json or ordered_json) with the rules above.
// A null value gives Error::Kind::Empty.
template <typename T, typename J>
requires detail::kIsJson<J> Error FromJsonValue(const J& value, T& obj) {
    T copy = obj;
    if (Error error = detail::ReadRoot(value, copy))
        return error;
    obj = std::move(copy);
    return {};
}

// A default-constructed T filled from the text.
template <typename T>
Result<T> FromJson(std::string_view text) {
    auto parsed = detail::Parse(text);
    if (!parsed.ok())
        return parsed.error();
    T obj{};
    if (Error error = detail::ReadRoot(parsed.value(), obj))
        return error;
    return obj;
}

// Overwrites an existing object from the text; untouched on error.
template <typename T>
Error FromJsonOverwrite(std::string_view text, T& obj) {
    auto parsed = detail::Parse(text);
    if (!parsed.ok())
        return parsed.error();
    return FromJsonValue(parsed.value(), obj);
}

// A deep copy through JSON: shared records are copied, not shared, and fields that JSON
// leaves out (maps, ...) come back default.
template <typename T>
T Clone(const T& obj) {
    T copy{};
    // Our own output always reads back into the same type.
    static_cast<void>(detail::ReadRoot(ToJsonValue(obj), copy));
    return copy;
}

}  // namespace engine::json
