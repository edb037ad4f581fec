#pragma once
// Cloners derived from a component's description, so that a field added to a component
// cannot be left out of its copy. The component's settings are described once, next to it:
//
//   BOOST_DESCRIBE_STRUCT(Dialog, (), (defaultButton, titleText, IsTemplate, TemplateName))
//   engine::ui::RegisterDescribedCloner<Dialog>();
//
// Every described field (of described bases too) is copied; fields that refer to a
// component (Ref<U>, U*) are then pointed at its copy when it lies in the copied tree. State
// that is not a public field (a value set through a call) is copied by `after`, which gets
// the source and the copy once the references point into the copy. Leave events and the
// state of a show out of the description: a copy starts with no listeners.
#include "engine/ui/clone.h"

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include <functional>
#include <type_traits>

namespace engine::ui {

namespace detail {

template <typename F>
struct IsComponentReference : std::false_type {};
template <typename U>
struct IsComponentReference<Ref<U>> : std::is_base_of<Component, U> {};
template <typename U>
struct IsComponentReference<U*> : std::is_base_of<Component, U> {};

template <typename T>
using DescribedFields = boost::describe::describe_members<T, boost::describe::mod_public |
                                                                 boost::describe::mod_inherited>;

// The described fields of `to` set from `from`.
template <typename T>
void CopyDescribedFields(const T& from, T& to) {
    boost::mp11::mp_for_each<DescribedFields<T>>(
        [&](auto field) { to.*field.pointer = from.*field.pointer; });
}

// The described references of `copy` pointed at the copies of the tree.
template <typename T>
void MapDescribedReferences(T& copy, const CloneMap& map) {
    boost::mp11::mp_for_each<DescribedFields<T>>([&](auto field) {
        auto& value = copy.*field.pointer;
        if constexpr (IsComponentReference<std::decay_t<decltype(value)>>::value)
            value = map.Map(value);
    });
}

}  // namespace detail

template <typename T>
void RegisterDescribedCloner(
    std::function<void(const T& source, T& copy, const CloneMap& map)> after = {}) {
    static_assert(boost::describe::has_describe_members<T>::value,
                  "describe the component's fields with BOOST_DESCRIBE_STRUCT next to it");
    RegisterCloner<T>(
        [](const T& source, Object* target) {
            T* copy = target->AddComponent<T>();
            detail::CopyDescribedFields(source, *copy);
            return copy;
        },
        [after](T& copy, const CloneMap& map) {
            detail::MapDescribedReferences(copy, map);
            if (after)
                after(*map.SourceOf(copy), copy, map);
        });
}

}  // namespace engine::ui
