/*
 * Builds and changes the tree of objects and their components. The shared pointer in the parent's
 * `children_`, or in the scene's `roots_` for an object without a parent, holds an object in the
 * tree, while the links upwards are raw pointers. Changes to activity run down the tree through
 * PropagateState, which tells the components. Searches over all objects, registration and
 * destruction go through World.
 */
#include "engine/core/object.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

// Before Attach has set `object_`, only the flag changes and no handler runs.
void Component::SetEnabled(bool on) {
    if (enabled_ == on)
        return;
    enabled_ = on;
    if (object_)
        OnStateChanged();
}

// The returned pointer owns nothing; the list the object was put in keeps it alive. A child takes
// its parent's scene, and only a root asks World for the target scene.
Object* Object::Create(std::string name, Object* parent) {
    auto& w = World::Get();
    auto o = std::allocate_shared<Object>(SmallAllocator<Object>{}, Key{});
    o->name_ = std::move(name);
    o->id_ = w.nextId++;
    if (parent) {
        o->scene_ = parent->scene_;
        o->parent_ = parent;
        parent->children_.push_back(o);
    } else {
        Scene* s = w.TargetScene();
        o->scene_ = s;
        s->roots_.push_back(o);
    }
    return o.get();
}

Object::~Object() = default;

namespace {

bool NameIs(const Object* o, std::string_view name) {
    return o->name() == name;
}

}  // namespace

// With a slash, the first part must name a root and the rest is looked up below it: "A/B/C" looks
// for "B/C" under root "A". If that root lacks the path, another root of the same name can still
// match. Without a slash, an object at any depth can match.
Object* Object::Find(std::string_view nameOrPath) {
    Object* found = nullptr;
    auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        auto rootName = nameOrPath.substr(0, slash);
        auto rest = nameOrPath.substr(slash + 1);
        World::Get().VisitObjects([&](Object* o) {
            if (o->parent() || !NameIs(o, rootName))
                return false;
            found = o->FindChild(rest);
            return found != nullptr;
        });
        return found;
    }
    World::Get().VisitObjects([&](Object* o) {
        if (NameIs(o, nameOrPath))
            found = o;
        return found != nullptr;
    });
    return found;
}

Object* Object::FindWithTag(std::string_view tag) {
    Object* found = nullptr;
    World::Get().VisitObjects([&](Object* o) {
        if (o->tag() == tag)
            found = o;
        return found != nullptr;
    });
    return found;
}

std::vector<Object*> Object::FindAllWithTag(std::string_view tag) {
    std::vector<Object*> out;
    World::Get().VisitObjects([&](Object* o) {
        if (o->tag() == tag)
            out.push_back(o);
        return false;
    });
    return out;
}

// One inactive ancestor is enough to make the result false.
bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_)
            return false;
    return !destroyed_;
}

void Object::SetActive(bool active) {
    if (active_ == active)
        return;
    // Below an inactive parent the effective state does not change, so only the flag is stored and
    // no component is told. It takes effect when the parent is activated and PropagateState comes
    // down.
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    active_ = active;
    if (parentActive)
        PropagateState();
}

void Object::PropagateState() {
    // Components see the new state through activeInHierarchy; copies guard against
    // handlers that add components or children.
    auto comps = components_;
    for (auto& c : comps)
        if (!c->destroyed())
            c->OnStateChanged();
    // Copied after the component handlers ran, so children they added are visited too. Children
    // switched off themselves are skipped, since they were inactive before and still are.
    auto kids = children_;
    for (auto& k : kids)
        if (k->active_)
            k->PropagateState();
}

// Applies each ancestor's scale and then its offset, from the nearest up; rotation plays no part.
// A local x of 2 under a parent at 10 with scale 3 gives 2 * 3 + 10 = 16.
Vec3 Object::WorldPosition() const {
    Vec3 p = transform.localPosition;
    for (const Object* o = parent_; o; o = o->parent_) {
        const auto& s = o->transform.localScale;
        p = Vec3{p.x * s.x, p.y * s.y, p.z * s.z} + o->transform.localPosition;
    }
    return p;
}

void Object::SetWorldPosition(Vec3 p) {
    if (!parent_) {
        transform.localPosition = p;
        return;
    }
    Vec3 origin = parent_->WorldPosition();
    Vec3 scale{1, 1, 1};
    // Undoes WorldPosition: subtract the parent's world position, then divide by the product of
    // all ancestor scales. In the example there, (16 - 10) / 3 gives back 2.
    for (const Object* o = parent_; o; o = o->parent_) {
        scale = Vec3{scale.x * o->transform.localScale.x, scale.y * o->transform.localScale.y,
                     scale.z * o->transform.localScale.z};
    }
    // An axis scaled to 0 has no inverse, so its local coordinate becomes 0 instead of infinity.
    auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
    Vec3 d = p - origin;
    transform.localPosition = {div(d.x, scale.x), div(d.y, scale.y), div(d.z, scale.z)};
}

// Keeps the local transform, so the world position can change with the new parent. A null parent
// makes the object a root of World's current target scene, which need not be the scene it was in.
void Object::SetParent(Object* parent) {
    if (parent == parent_)
        return;
    for (Object* p = parent; p; p = p->parent_)
        if (p == this)
            return;  // would make a loop
    bool wasActive = activeInHierarchy();
    // Holds the object while it is in neither list; without this, the erase could destroy it. The
    // old list must also be found before `parent_` changes.
    auto self = shared_from_this();
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    std::erase(from, self);
    parent_ = parent;
    Scene* newScene = parent ? parent->scene_ : World::Get().TargetScene();
    if (parent)
        parent->children_.push_back(self);
    else
        newScene->roots_.push_back(self);
    // The whole subtree has to follow into the new scene, because each object stores its own scene
    // pointer.
    std::vector<Object*> stack{this};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->scene_ = newScene;
        for (auto& k : o->children_)
            stack.push_back(k.get());
    }
    // Components hear of the move only if it changed the effective state, for example from an
    // active parent to an inactive one.
    if (wasActive != activeInHierarchy())
        PropagateState();
}

int Object::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

// The index is the place after the object has been taken out: in A B C D, moving A to 2 gives B C
// A D. Values out of range are clamped to the ends.
void Object::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto self = shared_from_this();
    std::erase(list, self);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, self);
}

void Object::SetAsLastSibling() {
    // Far beyond any real list, so the clamp puts it at the end.
    SetSiblingIndex(1 << 30);
}
void Object::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Object* Object::FindChild(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    // With no slash this is the whole text, since npos as a length means up to the end.
    auto first = nameOrPath.substr(0, slash);
    for (auto& k : children_) {
        if (k->destroyed_ || k->name_ != first)
            continue;
        if (slash == std::string_view::npos)
            return k.get();
        // When this child lacks the rest of the path, the loop goes on, so a later sibling of the
        // same name can still match.
        if (auto* deeper = k->FindChild(nameOrPath.substr(slash + 1)))
            return deeper;
    }
    return nullptr;
}

// Searches depth first: a match deep inside the first child wins over a direct second child.
// Destroyed children are skipped with all that is below them.
Object* Object::FindDescendant(std::string_view name) const {
    for (auto& k : children_) {
        if (k->destroyed_)
            continue;
        if (k->name_ == name)
            return k.get();
        if (auto* d = k->FindDescendant(name))
            return d;
    }
    return nullptr;
}

void Object::Attach(std::shared_ptr<Component> c) {
    c->object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    World::Get().Register(raw);
    // Comes last, so the handler finds the component already linked to its object, listed and
    // registered.
    raw->OnAttached();
}

// Only queues the object, so the pointer is not freed by this function itself; null is ignored.
void Destroy(Object* object) {
    if (object)
        World::Get().QueueDestroy(object);
}

void Destroy(Component* component) {
    if (component)
        World::Get().QueueDestroy(component);
}

void DontDestroyOnLoad(Object* object) {
    if (!object)
        return;
    // Only roots can be moved, so keeping a child keeps its whole tree, from the topmost ancestor
    // down.
    while (object->parent())
        object = object->parent();
    auto& w = World::Get();
    w.MoveRoot(object, w.KeepScene());
}

void VisitLoadedObjects(const std::function<bool(Object*)>& visit) {
    World::Get().VisitObjects(visit);
}

}  // namespace engine
