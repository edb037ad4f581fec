#include "app/scenes.h"

#include "account/ads/ads_test_scene_builder.h"
#include "account/login_scene_builder.h"
#include "core/boot/bootup_scene_builder.h"
#include "engine/core/scene.h"
#include "menu/main_menu_scene_builder.h"
#include "play/main_game_scene.h"

namespace zarvo {

void RegisterScenes() {
    // Each subsystem adds its scene builders here as it lands.
    engine::Scenes::Register(kBootupSceneName, BuildBootupScene);
    engine::Scenes::Register(kMainGameSceneName, BuildMainGameScene);
    engine::Scenes::Register(kLoginSceneName, BuildLoginScene);
    engine::Scenes::Register(kMainMenuSceneName, BuildMainMenuScene);
    engine::Scenes::Register(kAdsTestSceneName, BuildAdsTestScene);
}

std::string FirstScene() {
    return kBootupSceneName;
}

}  // namespace zarvo
