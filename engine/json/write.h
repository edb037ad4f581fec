#pragma once
// Writes described records and their field types to a ValueSink.
// Internal to engine/json: use ToJson / ToJsonValue from "engine/json/to_json.h" and
// "engine/json/json.h".
// internal: engine/json
#include "engine/json/traits.h"
#include "engine/json/value_sink.h"

#include <boost/mp11/algorithm.hpp>

#include <cstdint>
#include <type_traits>

namespace engine::json::detail {

// A float as the double whose shortest text is the float's shortest text, so 0.1f is
// written as 0.1 and still reads back as 0.1f. NaN and infinities become 0.
double FloatForJson(float value);
double DoubleForJson(double value);

template <typename T>
void WriteValue(const T& value, ValueSink& out);

template <typename T>
void WriteRecord(const T& record, ValueSink& out) {
    out.BeginObject();
    boost::mp11::mp_for_each<PublicFields<T>>([&](auto field) {
        using F = std::remove_cvref_t<decltype(record.*field.pointer)>;
        if constexpr (IsSerialisable<F>()) {
            out.Key(field.name);
            WriteValue(record.*field.pointer, out);
        }
    });
    out.EndObject();
}

template <typename T>
void WriteValue(const T& value, ValueSink& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out.Bool(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.String(value);
    } else if constexpr (kIsInteger<T>) {
        if constexpr (std::is_signed_v<T>)
            out.Int(static_cast<std::int64_t>(value));
        else
            out.UInt(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        out.Double(FloatForJson(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        out.Double(DoubleForJson(static_cast<double>(value)));
    } else if constexpr (std::is_enum_v<T>) {
        WriteValue(static_cast<std::underlying_type_t<T>>(value), out);
    } else if constexpr (kIsRecord<T>) {
        WriteRecord(value, out);
    } else if constexpr (VectorOf<T>::value || FixedArrayOf<T>::value) {
        out.BeginArray();
        for (const auto& element : value)
            WriteValue(element, out);
        out.EndArray();
    } else if constexpr (NullableOf<T>::value) {
        if (value)
            WriteValue(*value, out);
        else
            out.Null();
    } else {
        static_assert(IsSerialisable<T>(), "this type is not written to JSON");
    }
}

}  // namespace engine::json::detail
