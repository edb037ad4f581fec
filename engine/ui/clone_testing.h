#pragma once
// For tests of cloners derived from descriptions (engine/ui/clone_described.h): which
// described fields of a copy were not cloned. A reference must point at the copy of what the
// source's points at (or at the same component outside the tree), any other field that can
// be compared must equal the source's.
#include "engine/ui/clone_described.h"

#include <concepts>
#include <string>
#include <vector>

namespace engine::ui::testing {

namespace detail {
template <typename U>
const U* Target(const Ref<U>& r) {
    return r.get();
}
template <typename U>
const U* Target(U* p) {
    return p;
}
}  // namespace detail

template <typename T>
std::vector<std::string> FieldsNotCloned(const T& source, const T& copy, const CloneMap& map) {
    std::vector<std::string> missed;
    boost::mp11::mp_for_each<ui::detail::DescribedFields<T>>([&](auto field) {
        const auto& from = source.*field.pointer;
        const auto& to = copy.*field.pointer;
        using F = std::decay_t<decltype(from)>;
        if constexpr (ui::detail::IsComponentReference<F>::value) {
            if (detail::Target(to) != detail::Target(map.Map(from)))
                missed.push_back(field.name);
        } else if constexpr (std::equality_comparable<F>) {
            if (!(to == from))
                missed.push_back(field.name);
        }
    });
    return missed;
}

}  // namespace engine::ui::testing
