#pragma once
// Reads nlohmann JSON values into described records and their field types, overwriting
// only what the text holds. Internal to engine/json: use FromJson / FromJsonOverwrite /
// FromJsonValue from "engine/json/json.h".
// internal: engine/json
#include "engine/json/result.h"
#include "engine/json/traits.h"

#include <boost/mp11/algorithm.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <type_traits>

namespace engine::json::detail {

// Where a value sits in the text, kept on the stack and turned into "A.B[2].C" only when
// an error is reported.
struct Path {
    const Path* parent = nullptr;
    const char* field = nullptr;  // null for an array element
    std::size_t index = 0;
};

Error TypeError(const Path* path, std::string_view expected);
Error RangeError(const Path* path, std::string_view what);

template <typename T>
bool FitsSigned(std::int64_t v) {
    if constexpr (std::is_signed_v<T>)
        return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
    else
        return v >= 0 && static_cast<std::uint64_t>(v) <= std::numeric_limits<T>::max();
}

template <typename T>
bool FitsUnsigned(std::uint64_t v) {
    return v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
}

// Integers, including whole numbers written as 3.0; anything that does not fit T fails.
template <typename T, typename J>
bool ReadInteger(const J& in, T& out, const Path* path, Error& error) {
    if (in.is_number_unsigned()) {
        const auto v = in.template get<std::uint64_t>();
        if (!FitsUnsigned<T>(v))
            return error = RangeError(path, "integer out of range"), false;
        out = static_cast<T>(v);
        return true;
    }
    if (in.is_number_integer()) {
        const auto v = in.template get<std::int64_t>();
        if (!FitsSigned<T>(v))
            return error = RangeError(path, "integer out of range"), false;
        out = static_cast<T>(v);
        return true;
    }
    if (!in.is_number_float())
        return error = TypeError(path, "expected number"), false;
    const double d = in.template get<double>();
    if (std::trunc(d) != d)  // also false for NaN
        return error = TypeError(path, "expected integer"), false;
    constexpr double kTwo63 = 9223372036854775808.0;
    if (d >= -kTwo63 && d < kTwo63 && FitsSigned<T>(static_cast<std::int64_t>(d))) {
        out = static_cast<T>(static_cast<std::int64_t>(d));
        return true;
    }
    if (d >= kTwo63 && d < 2 * kTwo63 && FitsUnsigned<T>(static_cast<std::uint64_t>(d))) {
        out = static_cast<T>(static_cast<std::uint64_t>(d));
        return true;
    }
    return error = RangeError(path, "integer out of range"), false;
}

template <typename T, typename J>
bool ReadValue(const J& in, T& out, const Path* path, Error& error);

template <typename T, typename J>
bool ReadRecord(const J& in, T& record, const Path* path, Error& error) {
    if (!in.is_object())
        return error = TypeError(path, "expected object"), false;
    bool ok = true;
    boost::mp11::mp_for_each<PublicFields<T>>([&](auto field) {
        using F = std::remove_cvref_t<decltype(record.*field.pointer)>;
        if constexpr (IsSerialisable<F>()) {
            if (!ok)
                return;
            const auto it = in.find(field.name);
            if (it == in.end())
                return;
            const Path here{path, field.name, 0};
            ok = ReadValue(*it, record.*field.pointer, &here, error);
        }
    });
    return ok;
}

template <typename T, typename J>
bool ReadValue(const J& in, T& out, const Path* path, Error& error) {
    if (in.is_null()) {
        // null empties what can be empty and leaves everything else as it was.
        if constexpr (NullableOf<T>::value)
            out.reset();
        return true;
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean())
            return error = TypeError(path, "expected true or false"), false;
        out = in.template get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string())
            return error = TypeError(path, "expected string"), false;
        out = in.template get_ref<const typename J::string_t&>();
    } else if constexpr (kIsInteger<T>) {
        return ReadInteger(in, out, path, error);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(in, raw, path, error))
            return false;
        out = static_cast<T>(raw);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number())
            return error = TypeError(path, "expected number"), false;
        const double d = in.template get<double>();
        if constexpr (std::is_same_v<T, float>) {
            // From half an ulp above the largest float on, the value would round to infinity.
            constexpr double kFloatOverflow = 0x1.ffffffp+127;
            if (std::isfinite(d) && std::fabs(d) >= kFloatOverflow)
                return error = RangeError(path, "number out of range for float"), false;
        }
        out = static_cast<T>(d);
    } else if constexpr (kIsRecord<T>) {
        return ReadRecord(in, out, path, error);
    } else if constexpr (VectorOf<T>::value) {
        if (!in.is_array())
            return error = TypeError(path, "expected array"), false;
        // An array in the text replaces the list whole, whatever its length.
        T list;
        list.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            const Path here{path, nullptr, i};
            typename VectorOf<T>::Element element{};  // not emplace_back: vector<bool>
            if (!ReadValue(in[i], element, &here, error))
                return false;
            list.push_back(std::move(element));
        }
        out = std::move(list);
    } else if constexpr (FixedArrayOf<T>::value) {
        if (!in.is_array())
            return error = TypeError(path, "expected array"), false;
        // Elements past the end of the text's array are reset; extra ones are ignored.
        using E = typename FixedArrayOf<T>::Element;
        std::size_t i = 0;
        for (auto& element : out) {
            E fresh{};
            if (i < in.size()) {
                const Path here{path, nullptr, i};
                if (!ReadValue(in[i], fresh, &here, error))
                    return false;
            }
            element = std::move(fresh);
            ++i;
        }
    } else if constexpr (NullableOf<T>::value) {
        using E = typename NullableOf<T>::Element;
        if constexpr (std::is_same_v<T, std::shared_ptr<E>>) {
            // Copy on write: the record pointed to may be shared with other owners, which
            // must not see this change.
            auto fresh = out ? std::make_shared<E>(*out) : std::make_shared<E>();
            if (!ReadValue(in, *fresh, path, error))
                return false;
            out = std::move(fresh);
        } else {
            if (!out)
                out.emplace();
            return ReadValue(in, *out, path, error);
        }
    } else {
        static_assert(IsSerialisable<T>(), "this type is not read from JSON");
    }
    return true;
}

}  // namespace engine::json::detail
