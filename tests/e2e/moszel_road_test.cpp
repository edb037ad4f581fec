// layers: also tests/engine moszel (a data folder of the test's own; the video-grid game's scene)
// The video-grid game on the program's road, headless, with both games offered (as
// `--game both` runs it): the main menu shows the built-in store's video-grid levels after
// the spot-the-difference tiles, a tap on one plays it in the video-grid scene, and the
// in-scene menu's gallery shows every built-in level with its icon from the store.
#include "app/testing/program_road.h"
#include "core/app/app.h"
#include "core/app/kw_games.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"
#include "engine/ui/scroll_grid.h"
#include "engine/ui/systems.h"
#include "engine/ui/testing.h"
#include "menu/basic_grid_adapter.h"
#include "menu/my_grid_item_model.h"
#include "menu/my_grid_item_views_holder.h"
#include "moszel/moszel_main.h"
#include "moszel/moszel_scene_builder.h"
#include "moszel/scene_icon_manager.h"
#include "moszel/xq_gallery_manager.h"
#include "tests/engine/backend/sdl/sdl_fixture.h"

#include <gtest/gtest.h>

namespace {

using road::Road;

class MoszelRoad : public ::testing::Test {
  protected:
    MoszelRoad() : road(h.engine(), [this](engine::Vec2 p) { h.Tap(p); }) {
        road::UseDataFolder(data.path());
        road::ResetProgram();
        engine::ui::InstallSystems(h.engine());
        road::InstallProgram();
        KWSetup::CurrentKWGame = KWGames::VARuredi;
    }
    ~MoszelRoad() override {
        road.Settle();
        road::ResetProgram();
    }
    // Scrolls the menu's grid to the tile of this level code and taps it.
    bool TapTile(const std::string& code) {
        auto* adapter = engine::FindFirst<BasicGridAdapter>();
        auto* grid = engine::FindFirst<engine::ui::ScrollGrid>();
        if (!adapter || !grid)
            return false;
        for (std::size_t i = 0; i < adapter->Data.size(); ++i) {
            if (adapter->Data[i]->LevelCode != code)
                continue;
            grid->ScrollTo(static_cast<int>(i));
            road.RunFor(0.1);
            engine::Object* holder = grid->HolderFor(static_cast<int>(i));
            if (!holder)
                return false;
            road.Tap(Road::CentreOf(*holder->GetComponent<MyGridItemViewsHolder>()));
            return true;
        }
        return false;
    }

    sdltest::TempDir data;
    engine::testing::Harness h;
    Road road;
};

TEST_F(MoszelRoad, ALevelTileOpensTheGameWhoseGalleryShowsEveryLevel) {
    ASSERT_TRUE(road.BootToMenu());
    ASSERT_TRUE(TapTile("PROMVID"));
    ASSERT_TRUE(road.Until([] { return engine::Scenes::IsLoaded(kMoszelSceneName); }));
    auto* game = engine::FindFirst<MoszelMainController>();
    ASSERT_TRUE(game);
    ASSERT_TRUE(road.Until([&] { return game->Initialised == GMProgressStatus::Finished; }));
    EXPECT_EQ(App::CurrentLevelCode, "MOSZEL-PROMVID");

    ASSERT_TRUE(engine::ui::testing::Press("GalleryButton"));
    auto* gallery = engine::FindFirst<xq_GalleryManager>();
    ASSERT_TRUE(gallery);
    ASSERT_TRUE(road.Until([&] {
        if (gallery->cacheGallery.size() < 3)
            return false;
        for (const auto& item : gallery->cacheGallery) {
            auto icon = SceneIconManager::FindSceneCode(item->Code);
            if (!icon || icon->Initialised != enumLoadStatus::Ready)
                return false;
        }
        return true;
    }));
    for (const auto& item : gallery->cacheGallery) {
        ASSERT_TRUE(item->Icon && item->Icon->texture) << item->Code;
        EXPECT_EQ(item->Icon->texture->width(), 256) << item->Code << ": the store's icon";
    }
    EXPECT_EQ(gallery->cacheGallery[0]->m_Text->text, "Colour bars");
}

}  // namespace
