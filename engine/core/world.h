#pragma once
// The engine's bookkeeping of scenes, objects and behaviours. Internal to engine/core (and
// the interface tests' Find, which walks inactive objects too): game code uses Object,
// Scenes, Behaviour and the Find functions.
// internal: engine/core, engine/ui/testing.cpp
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World {
  public:
    static World& Get();

    // Scenes.
    std::map<std::string, SceneBuilder> builders;
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order
    Scene* active = nullptr;
    Scene* building = nullptr;         // scene whose builder is running
    std::unique_ptr<Scene> keepScene;  // objects kept across loads
    std::vector<std::shared_ptr<SceneOperation>> pendingOps;
    std::shared_ptr<SceneOperation> lastLoad;

    Scene* TargetScene();
    Scene* KeepScene();
    // Applies the queued loads and unloads; returns false when there were none.
    bool ApplySceneOperations();
    void UnloadScene(Scene* scene);
    // Moves a root object (with its children) into another scene.
    void MoveRoot(Object* root, Scene* to);
    // Points the object and its descendants at a scene.
    void SetSceneDeep(Object* root, Scene* scene);

    // Objects and behaviours.
    std::int64_t nextId = 1;
    std::vector<Behaviour*> behaviours;  // registration order; compacted at the end of a frame
    std::vector<std::weak_ptr<Object>> destroyObjects;
    std::vector<std::weak_ptr<Component>> destroyComponents;
    RoutineScheduler routines;

    void Register(Component* c);
    void QueueDestroy(Object* o);
    void QueueDestroy(Component* c);
    void ProcessDestroyQueue();
    // Destroys at once: used by unloads, which happen between frames.
    void DestroyNow(Object* o);

    // Frame phases.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    // Calls fn for each behaviour that is running (enabled and active).
    void ForEachRunning(const std::function<void(Behaviour*)>& fn);
    void BroadcastQuit();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);

    // Visits objects of the loaded scenes depth first, the active scene first, then the
    // others, then the kept objects. The visitor returns true to stop.
    void VisitObjects(const std::function<bool(Object*)>& visit, bool activeOnly = true);

    // Destroys every scene and object, and forgets the registrations (a new engine).
    void Reset();

  private:
    void DestroyTree(Object* o, std::vector<Component*>& components);
    void FinishDestroy(const std::vector<Component*>& components);
    // Destroys the object and its tree but leaves it in its parent's or scene's list (the
    // caller takes it out); false when it was destroyed already.
    bool DestroyInPlace(Object* o);
    static std::vector<std::shared_ptr<Object>>* SiblingList(Object* o);
    // Closes the gaps destroyed behaviours left in `behaviours`.
    void Compact();

    // Scratch lists of a destroy, kept for the next one.
    std::vector<Component*> components_;
    std::vector<Behaviour*> kinds_;
    std::vector<Object*> stack_;
    std::vector<std::size_t> unstarted_;  // slots of behaviours not started yet
    bool holes_ = false;                  // `behaviours` has gaps
};

}  // namespace engine
