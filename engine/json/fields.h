#pragma once
// Field reflection over described records, for code that works on any record by field
// name: data tables list the fields, sorters compare two records by one field.
#include "engine/json/traits.h"

#include <boost/mp11/algorithm.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine::json {

// Calls visitor(const char* name, field&) for every public field of a record, base fields
// first, in declaration order. The field is const when the record is.
template <typename T, typename Visitor>
void ForEachField(T& record, Visitor&& visitor) {
    using R = std::remove_const_t<T>;
    static_assert(detail::kIsRecord<R>, "ForEachField needs a described record");
    boost::mp11::mp_for_each<detail::PublicFields<R>>(
        [&](auto field) { visitor(field.name, record.*field.pointer); });
}

// The public field names of a record, in the order ForEachField visits them.
template <typename T>
std::vector<std::string_view> FieldNames() {
    static_assert(detail::kIsRecord<T>, "FieldNames needs a described record");
    std::vector<std::string_view> names;
    boost::mp11::mp_for_each<detail::PublicFields<T>>(
        [&](auto field) { names.emplace_back(field.name); });
    return names;
}

// What a field holds. Int32 covers integers of up to 32 bits, Int64 the 64-bit ones.
// An optional or shared_ptr field reports the kind of what it holds.
enum class FieldKind {
    Missing,
    Bool,
    Int32,
    Int64,
    Float,
    Double,
    String,
    Enum,
    Class,
    List,
    Other
};

// Integers and enums as int64 (a uint64 above the int64 range as double), float and double
// as double; records, lists, empty nullables and other types as monostate.
using FieldScalar = std::variant<std::monostate, std::int64_t, double, std::string, bool>;

struct FieldValue {
    FieldKind kind = FieldKind::Missing;
    FieldScalar value;
};

namespace detail {

template <typename F>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<F, bool>)
        return FieldKind::Bool;
    else if constexpr (kIsInteger<F>)
        return sizeof(F) <= 4 ? FieldKind::Int32 : FieldKind::Int64;
    else if constexpr (std::is_same_v<F, float>)
        return FieldKind::Float;
    else if constexpr (std::is_floating_point_v<F>)
        return FieldKind::Double;
    else if constexpr (std::is_enum_v<F>)
        return FieldKind::Enum;
    else if constexpr (std::is_same_v<F, std::string>)
        return FieldKind::String;
    else if constexpr (kIsRecord<F>)
        return FieldKind::Class;
    else if constexpr (VectorOf<F>::value || FixedArrayOf<F>::value)
        return FieldKind::List;
    else if constexpr (NullableOf<F>::value)
        return KindOf<typename NullableOf<F>::Element>();
    else
        return FieldKind::Other;
}

template <typename F>
FieldScalar ScalarOf(const F& field) {
    if constexpr (std::is_same_v<F, bool> || std::is_same_v<F, std::string>) {
        return field;
    } else if constexpr (kIsInteger<F>) {
        if constexpr (std::is_unsigned_v<F> && sizeof(F) >= 8) {
            if (field > static_cast<F>(std::numeric_limits<std::int64_t>::max()))
                return static_cast<double>(field);
        }
        return static_cast<std::int64_t>(field);
    } else if constexpr (std::is_floating_point_v<F>) {
        return static_cast<double>(field);
    } else if constexpr (std::is_enum_v<F>) {
        return static_cast<std::int64_t>(field);
    } else if constexpr (NullableOf<F>::value) {
        if (field)
            return ScalarOf(*field);
        return std::monostate{};
    } else {
        return std::monostate{};
    }
}

}  // namespace detail

// Reads one public field by its exact name; kind Missing when the record has no such field.
template <typename T>
FieldValue GetField(const T& record, std::string_view name) {
    FieldValue result;
    bool found = false;
    ForEachField(record, [&](const char* fieldName, const auto& field) {
        if (!found && name == fieldName) {
            found = true;
            using F = std::remove_cvref_t<decltype(field)>;
            result = {detail::KindOf<F>(), detail::ScalarOf(field)};
        }
    });
    return result;
}

// Whether a type is a described record (a visitor may walk into it with ForEachField).
template <typename T>
inline constexpr bool kIsDescribedRecord = detail::kIsRecord<T>;

// What a field of type F holds (the element's kind for an optional or shared_ptr).
template <typename F>
constexpr FieldKind FieldKindOf() {
    return detail::KindOf<F>();
}

// Calls visitor(const char* name, field&) for the record's own public fields in declaration
// order, then for those of each base in the same way: the order in which data tables list
// a record's columns (the identity fields of a base come last). A field hidden by one of
// the same name is visited in both places; callers that list names keep the first.
template <typename T, typename Visitor>
void ForEachFieldOwnFirst(T& record, Visitor&& visitor) {
    using R = std::remove_const_t<T>;
    static_assert(detail::kIsRecord<R>, "ForEachFieldOwnFirst needs a described record");
    boost::mp11::mp_for_each<boost::describe::describe_members<R, boost::describe::mod_public>>(
        [&](auto field) { visitor(field.name, record.*field.pointer); });
    boost::mp11::mp_for_each<boost::describe::describe_bases<R, boost::describe::mod_public>>(
        [&](auto base) {
            using B = typename decltype(base)::type;
            using QB = std::conditional_t<std::is_const_v<T>, const B, B>;
            ForEachFieldOwnFirst(static_cast<QB&>(record), visitor);
        });
}

}  // namespace engine::json
