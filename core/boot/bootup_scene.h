#pragma once
// The boot scene's controller: hands the scene's camera to the persistent overlays, shows
// the logo circles, closes the iris and then loads the sign-in scene, which carries on with
// the start-up. When that scene cannot be loaded the program stays in the boot scene and
// says so on screen and in the log.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/ui/label.h"

#include <memory>
#include <string>

class BootupScene : public engine::Behaviour {
  public:
    static constexpr const char* kNextSceneName = "Initial Login";

    // The boot scene's camera, set by its builder.
    engine::Object* MainCamera = nullptr;
    // The start-up routine has been started.
    bool Initialised = false;
    // Where a failed load of the next scene is reported; set by the builder (hidden).
    engine::Ref<engine::ui::Label> MessageLabel;

    // The boot routine, started once by the first per-frame call.
    engine::Routine StartScene();
    // The iris's completion handler: loads the sign-in scene.
    void NextScene();
    // Loads the named scene (single) and waits frame by frame until the load is done.
    engine::Routine ienumLoadZarvoMainMenu(std::string MenuName);

    // The load asked for last (null before), so its outcome can be seen.
    const std::shared_ptr<engine::SceneOperation>& LastLoad() const { return lastLoad_; }

    void Update() override;

  private:
    void ReportFailedLoad(const std::string& sceneName, const std::string& error);

    std::shared_ptr<engine::SceneOperation> lastLoad_;
};
