#pragma once
// Scenes are built by C++ functions registered under the scene's name. Loads and unloads
// are applied between frames, as engines do: the operation's isDone becomes true at the
// start of the next frame, before any behaviour runs.
#include "engine/core/object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
  public:
    const std::string& name() const { return name_; }
    const std::vector<std::shared_ptr<Object>>& roots() const { return roots_; }
    bool isLoaded() const { return loaded_; }
    // Makes a root object in this scene.
    Object* CreateObject(std::string name);

  private:
    friend class World;
    friend class Object;
    std::string name_;
    bool loaded_ = false;
    std::vector<std::shared_ptr<Object>> roots_;
};

enum class LoadSceneMode { Single, Additive };

struct SceneOperation {
    std::string sceneName;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool unload = false;
    bool isDone = false;
    // Set (with isDone) when the scene is not registered or not loaded.
    bool failed = false;
    std::string error;
    float progress() const { return isDone ? 1.0f : 0.0f; }
};

using SceneBuilder = std::function<void(Scene&)>;

class Scenes {
  public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    static void ClearRegistrations();

    // Queues a load; applied at the start of the next frame.
    static std::shared_ptr<SceneOperation> LoadAsync(const std::string& name,
                                                     LoadSceneMode mode = LoadSceneMode::Single);
    static void Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
        LoadAsync(name, mode);
    }
    static std::shared_ptr<SceneOperation> UnloadAsync(const std::string& name);

    static bool IsLoaded(const std::string& name);
    // The scene new objects go to; the last single-loaded scene unless set.
    static Scene* Active();
    static bool SetActive(const std::string& name);
    static Scene* Get(const std::string& name);
    // The load asked for last (null before any), so a program can say where it went.
    static std::shared_ptr<SceneOperation> LastLoad();
    // Loaded scenes in load order (without the scene of objects kept across loads).
    static std::vector<Scene*> Loaded();
};

}  // namespace engine
