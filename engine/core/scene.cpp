/*
 * Holds no state of its own: everything here reads or writes the World singleton. Loads and
 * unloads are only queued in pendingOps; World::ApplySceneOperations later carries them out in
 * order and fills in the same shared operation the caller polls. Lookups by name search the scenes
 * list, so a scene is not found there until its load has been applied.
 */
#include "engine/core/scene.h"

#include "engine/core/world.h"

namespace engine {

Object* Scene::CreateObject(std::string name) {
    auto& w = World::Get();
    // World::TargetScene prefers building to the active scene. The old value is put back rather
    // than null, since a scene builder may be running with building already set.
    Scene* before = w.building;
    w.building = this;
    Object* o = Object::Create(std::move(name));
    w.building = before;
    return o;
}

void Scenes::Register(const std::string& name, SceneBuilder builder) {
    World::Get().builders[name] = std::move(builder);
}

bool Scenes::IsRegistered(const std::string& name) {
    return World::Get().builders.count(name) != 0;
}

void Scenes::ClearRegistrations() {
    World::Get().builders.clear();
}

std::shared_ptr<SceneOperation> Scenes::LoadAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneOperation>();
    op->sceneName = name;
    op->mode = mode;
    World::Get().pendingOps.push_back(op);
    World::Get().lastLoad = op;
    return op;
}

std::shared_ptr<SceneOperation> Scenes::LastLoad() {
    return World::Get().lastLoad;
}

std::shared_ptr<SceneOperation> Scenes::UnloadAsync(const std::string& name) {
    auto op = std::make_shared<SceneOperation>();
    op->sceneName = name;
    op->unload = true;
    World::Get().pendingOps.push_back(op);
    return op;
}

bool Scenes::IsLoaded(const std::string& name) {
    return Get(name) != nullptr;
}

Scene* Scenes::Active() {
    return World::Get().active;
}

bool Scenes::SetActive(const std::string& name) {
    if (Scene* s = Get(name)) {
        World::Get().active = s;
        return true;
    }
    return false;
}

Scene* Scenes::Get(const std::string& name) {
    // Of two scenes with one name, the one loaded first is found.
    for (auto& s : World::Get().scenes)
        if (s->name() == name)
            return s.get();
    return nullptr;
}

std::vector<Scene*> Scenes::Loaded() {
    std::vector<Scene*> out;
    for (auto& s : World::Get().scenes)
        out.push_back(s.get());
    return out;
}

}  // namespace engine
