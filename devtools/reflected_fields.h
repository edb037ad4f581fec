#pragma once
// What the data tables read of a record through its field descriptions: the list of its
// column field names and the text of a field by name.
//
// The list takes the record's own public fields first, then those of each base, so the
// identity fields of DataBaseIDs come last. A field that holds nothing (an empty optional
// or shared pointer) is left out, as are lists, enumerations and 64-bit integers; texts,
// booleans, 32-bit integers, floats and doubles are columns; a nested record is walked into
// ("A.B") when asked, else left out. Then "Updated" (or, without it, "Created") is moved to
// the front and "UID" to the end.
#include "engine/json/fields.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace reflected {

template <typename F>
struct Nullable : std::false_type {};
template <typename E>
struct Nullable<std::optional<E>> : std::true_type {
    using Element = E;
};
template <typename E>
struct Nullable<std::shared_ptr<E>> : std::true_type {
    using Element = E;
};

// The value a field holds, or null for an empty optional or shared pointer.
template <typename F>
const auto* Held(const F& field) {
    if constexpr (Nullable<F>::value) {
        using E = typename Nullable<F>::Element;
        return field ? static_cast<const E*>(&*field) : static_cast<const E*>(nullptr);
    } else {
        return &field;
    }
}

template <typename F>
using HeldType = std::remove_cvref_t<decltype(*Held(std::declval<const F&>()))>;

template <typename V>
constexpr bool IsColumnType() {
    using engine::json::FieldKind;
    constexpr FieldKind k = engine::json::FieldKindOf<V>();
    return k == FieldKind::String || k == FieldKind::Bool || k == FieldKind::Int32 ||
           k == FieldKind::Float || k == FieldKind::Double;
}

// A value's default text: booleans as "True" or "False", numbers in their shortest form.
template <typename V>
std::string ValueText(const V& v) {
    if constexpr (std::is_same_v<V, std::string>)
        return v;
    else if constexpr (std::is_same_v<V, bool>)
        return v ? "True" : "False";
    else if constexpr (std::is_arithmetic_v<V>)
        return fmt::format("{}", v);
    else
        return {};
}

template <typename T>
void ObjectFieldListStrArr(const T& obj, std::vector<std::string>& list,
                           const std::string& PropertyRootName, bool ShowSubObjs) {
    engine::json::ForEachFieldOwnFirst(obj, [&](const char* name, const auto& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        using V = HeldType<F>;
        const V* value = Held(field);
        if (!value)
            return;
        const std::string full = PropertyRootName + name;
        if constexpr (IsColumnType<V>()) {
            if (std::find(list.begin(), list.end(), full) == list.end())
                list.push_back(full);
        } else if constexpr (engine::json::kIsDescribedRecord<V>) {
            if (ShowSubObjs)
                ObjectFieldListStrArr(*value, list, full + ".", ShowSubObjs);
        }
    });
}

inline void MoveToFront(std::vector<std::string>& list, std::string_view name) {
    auto it = std::find(list.begin(), list.end(), name);
    if (it != list.end())
        std::rotate(list.begin(), it, it + 1);
}

}  // namespace reflected

// The record's column field names (see the top of this file).
template <typename T>
std::vector<std::string> GetObjectFieldListStrArr(const T& obj, bool ShowSubObjs) {
    std::vector<std::string> list;
    reflected::ObjectFieldListStrArr(obj, list, "", ShowSubObjs);
    if (std::find(list.begin(), list.end(), "Updated") != list.end())
        reflected::MoveToFront(list, "Updated");
    else
        reflected::MoveToFront(list, "Created");
    if (auto it = std::find(list.begin(), list.end(), "UID"); it != list.end())
        std::rotate(it, it + 1, list.end());
    return list;
}

// The text of the record's field of that name; null when the record has no such field or
// it holds nothing. "A.B" reads field B of the record held in field A (one level only).
template <typename T>
std::optional<std::string> GetReflectedPropertyValue(const T& subject, std::string_view field) {
    const auto dot = field.find('.');
    const std::string_view head = field.substr(0, dot);
    std::optional<std::string> out;
    bool seen = false;
    engine::json::ForEachFieldOwnFirst(subject, [&](const char* name, const auto& f) {
        if (seen || head != name)
            return;
        seen = true;
        using V = reflected::HeldType<std::remove_cvref_t<decltype(f)>>;
        const V* value = reflected::Held(f);
        if (!value)
            return;
        if (dot == std::string_view::npos) {
            if constexpr (reflected::IsColumnType<V>())
                out = reflected::ValueText(*value);
        } else if constexpr (engine::json::kIsDescribedRecord<V>) {
            const std::string_view rest = field.substr(dot + 1);
            if (rest.find('.') == std::string_view::npos)
                out = GetReflectedPropertyValue(*value, rest);
        }
    });
    return out;
}
