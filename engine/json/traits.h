#pragma once
// How the JSON utility and the field reflection see a C++ type: which shape it has
// (number, string, record, list, nullable, ...). Internal to engine/json.
// internal: engine/json
#include <boost/describe.hpp>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine::json::detail {

// A record: a class whose public fields are described with BOOST_DESCRIBE_STRUCT or
// BOOST_DESCRIBE_CLASS. Its described bases must be described too.
template <typename T>
inline constexpr bool kIsRecord =
    std::is_class_v<T>&& boost::describe::has_describe_members<T>::value;

// Public fields, base fields first (in base order), then the record's own; a field that
// hides a base field of the same name replaces it.
template <typename T>
using PublicFields = boost::describe::describe_members<T, boost::describe::mod_public |
                                                              boost::describe::mod_inherited>;

template <typename T>
inline constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <typename T>
struct VectorOf : std::false_type {};
template <typename E, typename A>
struct VectorOf<std::vector<E, A>> : std::true_type {
    using Element = E;
};

template <typename T>
struct FixedArrayOf : std::false_type {};
template <typename E, std::size_t N>
struct FixedArrayOf<std::array<E, N>> : std::true_type {
    using Element = E;
};
template <typename E, std::size_t N>
struct FixedArrayOf<E[N]> : std::true_type {
    using Element = E;
};

template <typename T>
struct NullableOf : std::false_type {};
template <typename E>
struct NullableOf<std::shared_ptr<E>> : std::true_type {
    using Element = E;
};
template <typename E>
struct NullableOf<std::optional<E>> : std::true_type {
    using Element = E;
};

template <typename T>
inline constexpr bool kIsScalar =
    std::is_same_v<T, bool> || kIsInteger<T> || std::is_floating_point_v<T> || std::is_enum_v<T> ||
    std::is_same_v<T, std::string>;

// Whether a type is written to and read from JSON. Everything else (maps, sets, raw
// pointers, time points, ...) is left out of the text and untouched when reading, the way
// dictionaries are left out.
template <typename T>
constexpr bool IsSerialisable() {
    if constexpr (kIsScalar<T> || kIsRecord<T>)
        return true;
    else if constexpr (VectorOf<T>::value)
        return IsSerialisable<typename VectorOf<T>::Element>();
    else if constexpr (FixedArrayOf<T>::value)
        return IsSerialisable<typename FixedArrayOf<T>::Element>();
    else if constexpr (NullableOf<T>::value)
        return IsSerialisable<typename NullableOf<T>::Element>();
    else
        return false;
}

}  // namespace engine::json::detail
