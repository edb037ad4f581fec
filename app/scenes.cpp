#include "app/scenes.h"

#include "core/boot/bootup_scene_builder.h"
#include "engine/core/scene.h"

namespace zarvo {

void RegisterScenes() {
    // Each subsystem adds its scene builders here as it lands.
    engine::Scenes::Register(kBootupSceneName, BuildBootupScene);
}

std::string FirstScene() {
    return kBootupSceneName;
}

}  // namespace zarvo
