// layers: also data app (the scene runs on the content loader and services app/ installs)
#pragma once
// The scene "Moszel" with a player's fixture clip playing and the in-scene menu showing,
// for the menu and saved-game tests.
#include "app/game_services.h"
#include "core/app/app.h"
#include "core/services/services.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/device.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"
#include "engine/ui/testing.h"
#include "moszel/grid_properties.h"
#include "moszel/moszel_main.h"
#include "moszel/moszel_scene_builder.h"
#include "moszel/mz_menu_control.h"
#include "moszel/mz_vid_list.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace moszel_test {

inline constexpr const char* kMenuScene = "Zarvo Main Menu";

class MoszelMenuEnv : public ::testing::Test {
  protected:
    MoszelMenuEnv() {
        zarvo::InstallContentServices();
        zarvo::InstallPlayServices();
        zarvo::InstallMoszelServices();
        VidDownLoadManager::Initialise();
        App::CSI->FastFade = true;
        engine::Screen::Set(1920, 1080, 96);
        engine::Scenes::ClearRegistrations();
        h.Register(kMoszelSceneName, BuildMoszelScene);
        h.Register(kMenuScene, [](engine::Scene&) { engine::Object::Create("MenuStandIn"); });
    }
    ~MoszelMenuEnv() override {
        engine::Scenes::ClearRegistrations();
        App::gameServices() = App::GameServices{};
    }
    // Opens the scene on the fixture clip and waits for the menu.
    void Enter() {
        auto video = std::make_shared<MZVid>(
            (std::filesystem::path(ZARVO_GENERATED_FIXTURES_DIR) / "clip_320x180_25fps_4s.mp4")
                .string(),
            "clip", "", MZVidType::Normal);
        MZVidList::Current().AddVid(video);
        App::LoadMoszel(std::to_string(video->ID), enumMenuItemType::MZVid);
        ASSERT_TRUE(h.RunUntil([] { return engine::Scenes::IsLoaded(kMoszelSceneName); }, 10));
        controller = engine::FindFirst<MoszelMainController>();
        ASSERT_TRUE(h.RunUntil(
            [&] { return controller && controller->Initialised == GMProgressStatus::Finished; },
            10));
        grid = engine::FindFirst<MZGridProperties>();
        menu = engine::FindFirst<MZMenuControl>();
        ASSERT_TRUE(grid && menu);
    }
    bool Press(const char* name) { return engine::ui::testing::Press(name); }
    // New Game from the menu, until the puzzle is open.
    void NewGame() {
        ASSERT_TRUE(Press("NewGameButton"));
        ASSERT_TRUE(h.RunUntil([&] { return menu->GameOpen; }, 5));
    }
    // Puts every tile home through the model's swaps and runs the solved test.
    void Solve() {
        for (int p = 0; p < grid->TileCount(); ++p)
            grid->SwitchPanels(p, grid->GridListLoc[static_cast<std::size_t>(p)]);
        ASSERT_TRUE(grid->CheckFinished());
    }
    bool InMenuScene() {
        return h.RunUntil([] { return engine::Scenes::IsLoaded(kMenuScene); }, 30);
    }

    engine::testing::Harness h;
    MoszelMainController* controller = nullptr;
    MZGridProperties* grid = nullptr;
    MZMenuControl* menu = nullptr;
};

}  // namespace moszel_test
