#include "app/scenes.h"

#include "account/account_panels_builder.h"
#include "account/ads/ads_test_scene_builder.h"
#include "account/login_required.h"
#include "account/login_scene_builder.h"
#include "core/boot/bootup_scene_builder.h"
#include "devtools/data_explorer_scene_builder.h"
#include "devtools/developer_tools_builder.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "menu/main_menu_scene_builder.h"
#include "menu/menu_manager.h"
#include "moszel/moszel_add_vid.h"
#include "moszel/moszel_extras_builder.h"
#include "moszel/moszel_scene_builder.h"
#include "play/main_game_scene.h"
#include "publishing/admin_scene_builder.h"

namespace zarvo {

namespace {

// The older menu's level list shows the account's sign-in marker in its bar; its panel
// switch refreshes the marker whenever the levels open.
void AddLoginRequired(engine::Scene&) {
    auto* manager = engine::FindFirst<MenuManager>();
    engine::Object* menu = engine::Object::Find("MenuCanvas");
    engine::Object* bar = engine::Object::Find("MenuCanvas/MenuControlsPanel");
    if (!manager || !menu || !bar)
        return;
    engine::Ref<loginrequired> marker(BuildLoginRequired(bar, menu));
    manager->LoginRequiredObj = [marker] {
        if (auto* m = marker.get())
            m->SetLoginRequired();
    };
}

}  // namespace

void RegisterScenes() {
    // Each subsystem adds its scene builders here as it lands.
    engine::Scenes::Register(kBootupSceneName, BuildBootupScene);
    engine::Scenes::Register(kMainGameSceneName, BuildMainGameScene);
    engine::Scenes::Register(kLoginSceneName, BuildLoginScene);
    // The menu keeps places for the account's panels, which the account fills.
    engine::Scenes::Register(kMainMenuSceneName, [](engine::Scene& scene) {
        BuildMainMenuScene(scene);
        BuildAccountPanels(scene);
        AddMoszelAddVidPanel(scene);
        AddDeveloperTools(scene);
    });
    engine::Scenes::Register(kOlderMainMenuSceneName, [](engine::Scene& scene) {
        BuildOlderMainMenuScene(scene);
        AddLoginRequired(scene);
    });
    engine::Scenes::Register(kAdsTestSceneName, BuildAdsTestScene);
    engine::Scenes::Register(kDataExplorerSceneName, BuildDataExplorerScene);
    engine::Scenes::Register(kAdminSceneName, BuildAdminScene);
    engine::Scenes::Register(kMoszelSceneName, BuildMoszelScene);
    engine::Scenes::Register(kMoszelExtrasSceneName, BuildMoszelExtrasScene);
}

std::string FirstScene() {
    return kBootupSceneName;
}

}  // namespace zarvo
