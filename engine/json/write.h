#pragma once
// Turns described records and their field types into nlohmann::ordered_json values.
// Internal to engine/json: use ToJson / ToJsonValue from "engine/json/json.h".
// internal: engine/json
#include "engine/json/traits.h"

#include <boost/mp11/algorithm.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <type_traits>

namespace engine::json::detail {

// A float as the double whose shortest text is the float's shortest text, so 0.1f is
// written as 0.1 and still reads back as 0.1f. NaN and infinities become 0.
double FloatForJson(float value);
double DoubleForJson(double value);

template <typename T>
void WriteValue(const T& value, nlohmann::ordered_json& out);

template <typename T>
void WriteRecord(const T& record, nlohmann::ordered_json& out) {
    out = nlohmann::ordered_json::object();
    boost::mp11::mp_for_each<PublicFields<T>>([&](auto field) {
        using F = std::remove_cvref_t<decltype(record.*field.pointer)>;
        if constexpr (IsSerialisable<F>())
            WriteValue(record.*field.pointer, out[field.name]);
    });
}

template <typename T>
void WriteValue(const T& value, nlohmann::ordered_json& out) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (kIsInteger<T>) {
        if constexpr (std::is_signed_v<T>)
            out = static_cast<std::int64_t>(value);
        else
            out = static_cast<std::uint64_t>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        out = FloatForJson(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = DoubleForJson(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        WriteValue(static_cast<std::underlying_type_t<T>>(value), out);
    } else if constexpr (kIsRecord<T>) {
        WriteRecord(value, out);
    } else if constexpr (VectorOf<T>::value || FixedArrayOf<T>::value) {
        out = nlohmann::ordered_json::array();
        for (const auto& element : value)
            WriteValue(element, out.emplace_back());
    } else if constexpr (NullableOf<T>::value) {
        if (value)
            WriteValue(*value, out);
        else
            out = nullptr;
    } else {
        static_assert(IsSerialisable<T>(), "this type is not written to JSON");
    }
}

}  // namespace engine::json::detail
