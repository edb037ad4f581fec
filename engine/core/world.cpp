#include "engine/core/world.h"

#include "engine/core/log.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {

World& World::Get() {
    static World w;
    return w;
}

Scene* World::TargetScene() {
    if (building)
        return building;
    if (active)
        return active;
    // Objects made before any scene was loaded live in an untitled scene.
    auto s = std::make_unique<Scene>();
    s->loaded_ = true;
    active = s.get();
    scenes.push_back(std::move(s));
    return active;
}

Scene* World::KeepScene() {
    if (!keepScene) {
        keepScene = std::make_unique<Scene>();
        keepScene->name_ = "DontDestroyOnLoad";
        keepScene->loaded_ = true;
    }
    return keepScene.get();
}

void World::MoveRoot(Object* root, Scene* to) {
    if (!root || root->parent() || root->scene() == to)
        return;
    auto self = root->shared_from_this();
    std::erase(root->scene_->roots_, self);
    to->roots_.push_back(self);
    std::vector<Object*> stack{root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->scene_ = to;
        for (auto& k : o->children_)
            stack.push_back(k.get());
    }
}

bool World::ApplySceneOperations() {
    if (pendingOps.empty())
        return false;
    auto ops = std::move(pendingOps);
    pendingOps.clear();
    for (auto& op : ops) {
        if (op->unload) {
            Scene* s = Scenes::Get(op->sceneName);
            if (!s) {
                op->failed = true;
                op->error = "scene '" + op->sceneName + "' is not loaded";
                Log::Warning("unload: {}", op->error);
            } else {
                UnloadScene(s);
            }
            op->isDone = true;
            continue;
        }
        auto it = builders.find(op->sceneName);
        if (it == builders.end()) {
            op->failed = true;
            op->error = "scene '" + op->sceneName + "' does not exist";
            Log::Error("load: {}", op->error);
            op->isDone = true;
            continue;
        }
        if (op->mode == LoadSceneMode::Single) {
            while (!scenes.empty())
                UnloadScene(scenes.back().get());
        }
        auto scene = std::make_unique<Scene>();
        scene->name_ = op->sceneName;
        scene->loaded_ = true;
        Scene* raw = scene.get();
        scenes.push_back(std::move(scene));
        if (op->mode == LoadSceneMode::Single || !active)
            active = raw;
        Scene* before = building;
        building = raw;
        try {
            it->second(*raw);
        } catch (const std::exception& e) {
            Log::Error("building scene '{}' failed: {}", op->sceneName, e.what());
        }
        building = before;
        op->isDone = true;
    }
    return true;
}

void World::UnloadScene(Scene* scene) {
    if (!scene)
        return;
    // Every root is destroyed (its behaviours told, their routines stopped) before any is
    // freed, so an OnDestroy may still use another object of the scene; roots an OnDestroy
    // makes meanwhile go too. Taken out of the scene, a root has no list to leave.
    auto roots = std::move(scene->roots_);
    scene->roots_.clear();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        DestroyInPlace(roots[i].get());
        if (i + 1 == roots.size() && !scene->roots_.empty()) {
            auto made = std::move(scene->roots_);
            scene->roots_.clear();
            for (auto& r : made)
                roots.push_back(std::move(r));
        }
    }
    roots.clear();
    scene->loaded_ = false;
    std::erase_if(scenes, [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
    if (active == scene)
        active = scenes.empty() ? nullptr : scenes.back().get();
}

void World::Register(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        c->behaviour_ = true;
        b->slot_ = behaviours.size();
        unstarted_.push_back(b->slot_);
        behaviours.push_back(b);
    }
}

void World::QueueDestroy(Object* o) {
    destroyObjects.push_back(o->weak_from_this());
}

void World::QueueDestroy(Component* c) {
    destroyComponents.push_back(c->weak_from_this());
}

void World::DestroyTree(Object* o, std::vector<Component*>& components) {
    if (o->destroyed_)
        return;
    for (auto& k : o->children_)
        DestroyTree(k.get(), components);
    for (auto& c : o->components_)
        if (!c->destroyed_)
            components.push_back(c.get());
}

void World::FinishDestroy(const std::vector<Component*>& components) {
    // The behaviours among them, null for other components. The list is taken out of the
    // member while in use: an OnDestroy may destroy more.
    auto kinds = std::exchange(kinds_, {});
    kinds.resize(components.size());
    for (std::size_t i = 0; i < components.size(); ++i)
        kinds[i] = components[i]->behaviour_ ? static_cast<Behaviour*>(components[i]) : nullptr;
    for (Behaviour* b : kinds) {
        if (b && b->running_) {
            b->running_ = false;
            b->OnDisable();
        }
    }
    for (Behaviour* b : kinds) {
        if (b && b->awake_)
            b->OnDestroy();
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        components[i]->destroyed_ = true;
        if (Behaviour* b = kinds[i]) {
            // Routine frames may refer to their owners: freed here, before the owners go.
            if (!b->routines_.empty()) {
                const auto list = std::exchange(b->routines_, {});
                routines.Release(list);
            }
            if (b->slot_ < behaviours.size() && behaviours[b->slot_] == b) {
                behaviours[b->slot_] = nullptr;
                holes_ = true;
            }
        }
    }
    kinds.clear();
    kinds_ = std::move(kinds);
}

std::vector<std::shared_ptr<Object>>* World::SiblingList(Object* o) {
    if (o->parent_)
        return &o->parent_->children_;
    return o->scene_ ? &o->scene_->roots_ : nullptr;
}

void World::DestroyNow(Object* o) {
    auto keepAlive = o ? o->shared_from_this() : nullptr;
    if (!DestroyInPlace(o))
        return;
    if (auto* list = SiblingList(o))
        std::erase(*list, keepAlive);
    o->parent_ = nullptr;
}

bool World::DestroyInPlace(Object* o) {
    if (!o || o->destroyed_)
        return false;
    // The scratch lists are taken out while in use, for the same reason as in FinishDestroy;
    // reused, a scene of many small trees costs no allocation a tree.
    auto components = std::exchange(components_, {});
    DestroyTree(o, components);
    FinishDestroy(components);
    components.clear();
    components_ = std::move(components);
    auto stack = std::exchange(stack_, {});
    stack.push_back(o);
    while (!stack.empty()) {
        Object* x = stack.back();
        stack.pop_back();
        x->destroyed_ = true;
        for (auto& k : x->children_)
            stack.push_back(k.get());
    }
    stack_ = std::move(stack);
    return true;
}

void World::ProcessDestroyQueue() {
    while (!destroyObjects.empty() || !destroyComponents.empty()) {
        // Taken out: what an OnDestroy queues goes in the next round. Everything destroyed is
        // held to the end of the round, so that an OnDestroy may still use it.
        const auto queuedObjects = std::exchange(destroyObjects, {});
        const auto queuedComponents = std::exchange(destroyComponents, {});
        // Each sibling list loses its destroyed objects in one pass, however many went. A
        // destroyed object leaves its parent at once: a descendant queued after it is
        // destroyed already and needs no list, and one queued before it has found its own.
        std::vector<std::shared_ptr<Object>> objs;
        objs.reserve(queuedObjects.size());
        std::vector<std::vector<std::shared_ptr<Object>>*> lists;
        for (auto& w : queuedObjects) {
            auto o = w.lock();
            if (!o)
                continue;
            auto* list = SiblingList(o.get());
            if (!DestroyInPlace(o.get()))
                continue;
            o->parent_ = nullptr;
            if (list && (lists.empty() || lists.back() != list))
                lists.push_back(list);
            objs.push_back(std::move(o));
        }
        std::sort(lists.begin(), lists.end());
        lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
        for (auto* list : lists)
            std::erase_if(*list, [](const std::shared_ptr<Object>& x) { return x->destroyed_; });
        for (auto& w : queuedComponents) {
            auto c = w.lock();
            if (!c || c->destroyed_)
                continue;
            FinishDestroy({c.get()});
            if (Object* o = c->object_)
                std::erase(o->components_, c);
        }
    }
    Compact();
}

void World::Compact() {
    if (!holes_)
        return;
    holes_ = false;
    std::erase(behaviours, nullptr);
    unstarted_.clear();
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        behaviours[i]->slot_ = i;
        if (!behaviours[i]->started_)
            unstarted_.push_back(i);
    }
}

void World::RunStarts() {
    // Only the behaviours not started yet; those registered by a Start run in this pass too.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        const std::size_t slot = unstarted_[i];
        Behaviour* b = behaviours[slot];
        if (!b || b->started_)
            continue;
        if (!b->running_) {
            unstarted_[kept++] = slot;
            continue;
        }
        b->started_ = true;
        b->Start();
    }
    unstarted_.resize(kept);
}

void World::RunUpdates() {
    const std::size_t n = behaviours.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours[i];
        if (b && b->hasUpdate_ && b->started_ && b->running_)
            b->Update();
    }
}

void World::RunLateUpdates() {
    const std::size_t n = behaviours.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours[i];
        if (b && b->hasLateUpdate_ && b->started_ && b->running_)
            b->LateUpdate();
    }
}

void World::ForEachRunning(const std::function<void(Behaviour*)>& fn) {
    // Behaviours added by the calls are not visited this time.
    const std::size_t n = behaviours.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours[i]; b && b->running_)
            fn(b);
}

void World::BroadcastQuit() {
    ForEachRunning([](Behaviour* b) { b->OnApplicationQuit(); });
}

void World::BroadcastPause(bool paused) {
    ForEachRunning([paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void World::BroadcastFocus(bool focused) {
    ForEachRunning([focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}

namespace {

bool VisitTree(Object* o, const std::function<bool(Object*)>& visit, bool activeOnly) {
    if (o->destroyed())
        return false;
    if (activeOnly && !o->activeSelf())
        return false;
    if (visit(o))
        return true;
    auto kids = o->children();
    for (auto& k : kids)
        if (VisitTree(k.get(), visit, activeOnly))
            return true;
    return false;
}

bool VisitScene(Scene* s, const std::function<bool(Object*)>& visit, bool activeOnly) {
    if (!s)
        return false;
    auto roots = s->roots();
    for (auto& r : roots)
        if (VisitTree(r.get(), visit, activeOnly))
            return true;
    return false;
}

}  // namespace

void World::VisitObjects(const std::function<bool(Object*)>& visit, bool activeOnly) {
    if (VisitScene(active, visit, activeOnly))
        return;
    for (auto& s : scenes)
        if (s.get() != active && VisitScene(s.get(), visit, activeOnly))
            return;
    VisitScene(keepScene.get(), visit, activeOnly);
}

void World::Reset() {
    pendingOps.clear();
    lastLoad.reset();
    while (!scenes.empty())
        UnloadScene(scenes.back().get());
    if (keepScene) {
        auto roots = keepScene->roots_;
        for (auto& r : roots)
            DestroyNow(r.get());
        keepScene.reset();
    }
    ProcessDestroyQueue();
    routines.Clear();
    behaviours.clear();
    unstarted_.clear();
    holes_ = false;
    builders.clear();
    active = nullptr;
    building = nullptr;
}

}  // namespace engine
