#pragma once
// The main-menu scene on the headless engine: a local web store serving scene icons made by
// the test, a menu system whose file locations point at it, the menu scene and a stand-in for
// the play scene registered.
#include "core/menu_system/menu_system_file_locations.h"
#include "data/content/async_file_functions.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/async_file.h"
#include "engine/core/main_thread.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/gfx/image_decode.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/ui/scroll_grid.h"
#include "engine/ui/testing.h"
#include "menu/basic_grid_adapter.h"
#include "menu/fifo_caching_pool.h"
#include "menu/main_menu_scene_builder.h"
#include "menu/menu_scene_display.h"
#include "menu/my_grid_item_model.h"
#include "menu/my_grid_item_views_holder.h"
#include "menu/zarvo_main_menu_update.h"
#include "menu_test_env.h"

#include <filesystem>
#include <fstream>

namespace menu_test {

namespace fs = std::filesystem;

inline constexpr const char* kPlaySceneName = "Main Game";

// A solid picture of one colour, as the bytes of a PNG file.
inline void WriteIcon(const fs::path& file, engine::Color c, int w = 32, int h = 18) {
    auto t = engine::Texture::Create(w, h);
    auto& px = t->MutablePixels();
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(c.r * 255);
        px[i + 1] = static_cast<std::uint8_t>(c.g * 255);
        px[i + 2] = static_cast<std::uint8_t>(c.b * 255);
        px[i + 3] = 255;
    }
    fs::create_directories(file.parent_path());
    EXPECT_TRUE(engine::SavePng(*t, file)) << file;
}

class MenuSceneTest : public ::testing::Test {
  protected:
    MenuSceneTest() : store(h.dataDir() / "store") {
        ResetMenuState();
        VidDownLoadManager::Initialise();
        ThreeColumnScreen();
        App::CSI->InitIconLoadTimeout = 600;  // the store answers; virtual time never decides
        engine::Scenes::ClearRegistrations();
        h.Register(kMainMenuSceneName, BuildMainMenuScene);
        h.Register(kPlaySceneName, [](engine::Scene&) { engine::Object::Create("PlayStandIn"); });
    }
    ~MenuSceneTest() override {
        engine::AsyncFile::Flush();
        engine::MainThread::Drain();
        engine::Scenes::ClearRegistrations();
        ResetMenuState();
    }

    // Scene codes whose icons the store serves, in these colours.
    void ServeIcon(const std::string& scene, engine::Color c) {
        WriteIcon(store.Root() / "Live" / scene / (scene + ".jpg"), c);
    }
    std::string IconPath(const std::string& scene) const {
        return "Live/" + scene + "/" + scene + ".jpg";
    }

    // One level per scene code, in order, all easy, with the store as the web root.
    void UseLevels(const std::vector<std::string>& scenes) {
        std::vector<ItemSpec> items;
        for (const auto& s : scenes)
            items.push_back({s + "-1"});
        UseMenu({{"MAIN", items}});
        App::MS->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
        App::MS->OverrideDirLocations->RootDir = store.Url("");
        App::MS->OverrideDirLocations->RootDirExt = "Live";
    }

    // Opens the menu, waiting for its icon downloads and writes themselves; `seconds` bounds
    // the game time the opening may take.
    bool OpenMenu(double seconds = 600) {
        if (!LoadMenu())
            return false;
        const double end = engine::Time::time() + seconds;
        return h.RunUntilWorkDone([&] { return Running() || engine::Time::time() >= end; }) &&
               Running();
    }
    // The same with a store that hangs: the menu's own time-out, on the virtual clock, ends
    // the wait for its icons.
    bool OpenMenuWhileTheStoreHangs(double seconds) {
        return LoadMenu() && h.RunUntil([this] { return Running(); }, seconds);
    }
    bool LoadMenu() {
        h.LoadScene(kMainMenuSceneName);
        menu = engine::FindFirst<ZarvoMainMenuUpdate>();
        sd = engine::FindFirst<MenuSceneDisplay>();
        bga = engine::FindFirst<BasicGridAdapter>();
        grid = engine::FindFirst<engine::ui::ScrollGrid>();
        return menu && sd && bga && grid;
    }
    bool Running() const { return menu->pInitialised == ZMProgressStatus::RunningMenu; }
    // Runs frames until the save queue has written everything queued to the disk.
    bool SaveQueueIdle() {
        return h.RunUntilWorkDone([] { return VidDownLoadManager::AllWritten(); });
    }

    // The cell that shows the item, or null.
    MyGridItemViewsHolder* Cell(int index) const {
        engine::Object* holder = grid ? grid->HolderFor(index) : nullptr;
        return holder ? holder->GetComponent<MyGridItemViewsHolder>() : nullptr;
    }
    engine::Vec2 CellCentre(int index) const {
        engine::Object* holder = grid->HolderFor(index);
        auto r = engine::ui::RectOf(holder)->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    int IndexOf(const std::string& levelCode) const {
        for (std::size_t i = 0; i < bga->Data.size(); ++i)
            if (bga->Data[i]->LevelCode == levelCode)
                return static_cast<int>(i);
        return -1;
    }

    engine::testing::Harness h;
    engine::testing::LocalWebStore store;
    ZarvoMainMenuUpdate* menu = nullptr;
    MenuSceneDisplay* sd = nullptr;
    BasicGridAdapter* bga = nullptr;
    engine::ui::ScrollGrid* grid = nullptr;
};

}  // namespace menu_test
