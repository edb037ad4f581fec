#pragma once
// Templates of object.h that need the engine's object lists.
#include <functional>
#include <vector>

namespace engine {

void VisitLoadedObjects(const std::function<bool(Object*)>& visit);

template <typename T>
T* FindFirst() {
    T* found = nullptr;
    VisitLoadedObjects([&](Object* o) {
        found = o->GetComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <typename T>
std::vector<T*> FindAll() {
    std::vector<T*> out;
    VisitLoadedObjects([&](Object* o) {
        for (auto* c : o->GetComponents<T>()) out.push_back(c);
        return false;
    });
    return out;
}

}  // namespace engine
