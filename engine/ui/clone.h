#pragma once
// Copies of element trees made in a scene: dialog templates, list cells. A copy has the
// objects with their names, tags, active flags and transforms, and every component whose
// type can be copied, with references between components of the tree pointing at the
// copies (references out of the tree stay). Interface components copy their settings, not
// their state: a copy starts with no listeners, a fresh selection and visible views. Other
// component types (a screen's own behaviours) join through RegisterCloner; components of
// unknown types are left out, with a warning.
//
// Behaviours of the copy wake only after the whole tree is copied, as when a scene loads.
#include "engine/core/object.h"

#include <functional>
#include <map>
#include <typeindex>

namespace engine::ui {

struct CloneMap {
    std::map<const Object*, Object*> objects;
    std::map<const Component*, Component*> components;

    // The copy of a component of the source tree; the component itself when it lies outside.
    template <typename T>
    T* Map(T* source) const {
        if (!source)
            return nullptr;
        auto it = components.find(source);
        return it == components.end() ? source : dynamic_cast<T*>(it->second);
    }
    template <typename T>
    Ref<T> Map(const Ref<T>& source) const {
        return Ref<T>(Map(source.get()));
    }
    // The source of a copy made here; the component itself when it is no copy.
    template <typename T>
    const T* SourceOf(const T& copy) const {
        for (auto& [source, made] : components)
            if (made == &copy)
                return dynamic_cast<const T*>(source);
        return &copy;
    }
};

namespace detail {
using ErasedCloner = std::function<Component*(const Component&, Object*)>;
using ErasedRemapper = std::function<void(Component&, const CloneMap&)>;
void RegisterCloner(std::type_index type, ErasedCloner clone, ErasedRemapper remap);
}  // namespace detail

// How to copy components of type T exactly (not its subclasses): `clone` adds a copy of the
// source to the target object and returns it; `remap` then points its references at the
// copies through the map.
template <typename T>
void RegisterCloner(std::function<T*(const T& source, Object* target)> clone,
                    std::function<void(T& copy, const CloneMap& map)> remap = {}) {
    detail::RegisterCloner(
        std::type_index(typeid(T)),
        [clone](const Component& s, Object* target) -> Component* {
            return clone(static_cast<const T&>(s), target);
        },
        remap ? detail::ErasedRemapper(
                    [remap](Component& c, const CloneMap& m) { remap(static_cast<T&>(c), m); })
              : detail::ErasedRemapper{});
}

// Copies the tree under `parent` (null: a root of the active scene) as its last child.
// `map`, when given, receives what was copied to what.
Object* Clone(const Object* source, Object* parent = nullptr, CloneMap* map = nullptr);

}  // namespace engine::ui
