#include "core/boot/bootup_scene.h"

#include "core/boot/connecting_text.h"
#include "core/transitions/iris_transition.h"
#include "core/transitions/logo_circles.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

#include <utility>

namespace {

constexpr float kCirclesDelay = 0.2f;
// The iris shows no circles of its own: the boot scene has asked for them already.
constexpr float kIrisCirclesDelay = -0.001f;

}  // namespace

void BootupScene::Update() {
    if (Initialised)
        return;
    Initialised = true;
    StartRoutine(StartScene());
}

engine::Routine BootupScene::StartScene() {
    co_await engine::Seconds(0);
    engine::Log::Info("Start BootScene");
    if (connectingtext::instance)
        connectingtext::instance->SetCamera(MainCamera);
    if (IrisTransition::instance) {
        IrisTransition::instance->object()->SetActive(true);
        IrisTransition::instance->SetCamera(MainCamera);
    }
    if (LogoCircles::instance) {
        LogoCircles::instance->SetCamera(MainCamera);
        LogoCircles::instance->ShowCircles(kCirclesDelay);
    }
    if (!IrisTransition::instance) {
        // No iris in this build of the scene: go on without the transition.
        NextScene();
        co_return;
    }
    engine::Ref<BootupScene> self(this);
    IrisTransition::instance->CloseIrisTransition(false, kIrisCirclesDelay, [self] {
        if (auto* boot = self.get())
            boot->NextScene();
    });
}

void BootupScene::NextScene() {
    StartRoutine(ienumLoadZarvoMainMenu(kNextSceneName));
}

engine::Routine BootupScene::ienumLoadZarvoMainMenu(std::string MenuName) {
    auto op = engine::Scenes::LoadAsync(MenuName, engine::LoadSceneMode::Single);
    lastLoad_ = op;
    while (!op->isDone)
        co_await engine::NextFrame();
    // A scene that loaded has unloaded this one, and this routine with it.
    if (op->failed)
        ReportFailedLoad(MenuName, op->error);
}

void BootupScene::ReportFailedLoad(const std::string& sceneName, const std::string& error) {
    engine::Log::Error("Boot scene: cannot load the scene '{}': {}", sceneName, error);
    if (auto* label = MessageLabel.get()) {
        label->text = "The scene '" + sceneName + "' is not in this build of the game.";
        label->object()->SetActive(true);
    }
}
