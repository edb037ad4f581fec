#pragma once
// Scene objects and their components. An object has a name, a tag, an active flag, a
// transform, children and components; the scene owns its root objects, an object owns its
// children and components. Destroying is deferred to the end of the frame, so code that
// destroys an object (even its own) may go on using it until it returns.
#include "engine/core/math.h"
#include "engine/core/small_pool.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Object;

class Component : public std::enable_shared_from_this<Component> {
  public:
    virtual ~Component() = default;
    Object* object() const { return object_; }
    bool destroyed() const { return destroyed_; }

    // Behaviours run only while enabled and their object is active in the hierarchy.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // The engine's notifications; Behaviour gives them meaning. OnStateChanged follows a
    // change of the enabled flag or of the object's activeInHierarchy.
    virtual void OnAttached() {}
    virtual void OnStateChanged() {}

  private:
    friend class Object;
    friend class World;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool destroyed_ = false;
    bool behaviour_ = false;  // a Behaviour: a destroy needs no cast to know
};

struct Transform {
    Vec3 localPosition;
    Vec3 localEulerAngles;
    Vec3 localScale{1, 1, 1};
};

class Object : public std::enable_shared_from_this<Object> {
  public:
    // Makes an object in the scene being built or, otherwise, the active scene; with a
    // parent, as the parent's last child.
    static Object* Create(std::string name, Object* parent = nullptr);
    // The first active object with this name in any loaded scene (active scene first);
    // "a/b/c" looks up a path from a root.
    static Object* Find(std::string_view nameOrPath);
    static Object* FindWithTag(std::string_view tag);
    static std::vector<Object*> FindAllWithTag(std::string_view tag);

    ~Object();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    std::int64_t id() const { return id_; }
    Scene* scene() const { return scene_; }
    bool destroyed() const { return destroyed_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform transform;
    // Position in world space: the sum of the local positions up the parents, scaled by
    // the parents' scales (rotation is not applied; the game only rotates leaves).
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);

    Object* parent() const { return parent_; }
    const std::vector<std::shared_ptr<Object>>& children() const { return children_; }
    // Moves the object under another parent (nullptr: a root of its scene), keeping its
    // local placement.
    void SetParent(Object* parent);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A direct child by name, or a descendant by path "a/b".
    Object* FindChild(std::string_view nameOrPath) const;
    // The first descendant (depth first) with this name.
    Object* FindDescendant(std::string_view name) const;

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::allocate_shared<T>(SmallAllocator<T>{}, std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed())
                return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed())
                out.push_back(t);
        return out;
    }
    // On this object or the nearest parent that has one.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    // On this object and every parent, nearest first.
    template <typename T>
    std::vector<T*> GetComponentsInParents() const {
        std::vector<T*> out;
        for (const Object* o = this; o; o = o->parent_)
            for (auto* t : o->GetComponents<T>())
                out.push_back(t);
        return out;
    }
    // On this object or a descendant, depth first.
    template <typename T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>())
            return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>())
                return t;
        return nullptr;
    }
    // The list's memory comes from the small pool too (see small_pool.h).
    using ComponentList =
        std::vector<std::shared_ptr<Component>, SmallAllocator<std::shared_ptr<Component>>>;
    const ComponentList& components() const { return components_; }

    // Only Create makes objects; the key lets it do so through allocate_shared, which keeps
    // the object and its count in one piece.
    class Key {
        friend class Object;
        Key() = default;
    };
    explicit Object(Key) {}

  private:
    friend class World;
    friend class Scene;
    void Attach(std::shared_ptr<Component> c);
    void PropagateState();

    std::string name_, tag_;
    std::int64_t id_ = 0;
    bool active_ = true;
    bool destroyed_ = false;
    Scene* scene_ = nullptr;
    Object* parent_ = nullptr;
    std::vector<std::shared_ptr<Object>> children_;
    ComponentList components_;
};

// Queues the object (with its children) or the component for destruction at the end of
// the frame. Safe to call twice.
void Destroy(Object* object);
void Destroy(Component* component);
// Keeps a root object (or the root of the given object) alive across single scene loads.
void DontDestroyOnLoad(Object* object);

// A held reference to a component or an object that knows when it has been destroyed.
// Class-wide references to scene things are Refs, never raw pointers.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(T* c) {  // NOLINT: implicit on purpose, like a pointer
        if (c) {
            weak_ = c->weak_from_this();
            raw_ = c;
            destroyed_ = [](const void* p) { return static_cast<const T*>(p)->destroyed(); };
        }
    }
    T* get() const {
        if (weak_.expired() || destroyed_(raw_))
            return nullptr;
        return raw_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        weak_.reset();
        raw_ = nullptr;
        destroyed_ = nullptr;
    }

  private:
    // Of the Component or the Object that T is, and its destroyed flag, both untyped: T
    // need be complete only where a Ref is made from a pointer.
    std::weak_ptr<const void> weak_;
    T* raw_ = nullptr;
    bool (*destroyed_)(const void*) = nullptr;
};

// The first component of type T on an active object, in the active scene first, then in
// the other loaded scenes. Null when there is none.
template <typename T>
T* FindFirst();
// Every component of type T on active objects of the loaded scenes.
template <typename T>
std::vector<T*> FindAll();

}  // namespace engine

#include "engine/core/find.inl"
