// The main menu's grid: composing and ordering the tiles of a 2,000-level menu system, and one
// headless frame of the menu scene scrolling through them with every icon in the pool. Each
// figure has a bare anchor beside it: the tiles' level codes copied and ordered by their
// scene with the sort order's rank (the same ordering with nothing else), and a headless
// frame of an empty scene.
#include "core/app/app.h"
#include "core/menu_system/menu_system.h"
#include "engine/core/device.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"
#include "engine/ui/scroll_grid.h"
#include "menu/fifo_caching_pool.h"
#include "menu/main_menu_scene_builder.h"
#include "menu/my_grid_item_model.h"
#include "menu/zarvo_main_menu_update.h"
#include "menu/zr_grid_setup.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kLevels = 2000;
constexpr int kScenes = 200;

std::string SceneOf(int i) {
    return "S" + std::to_string(i % kScenes);
}

// Levels over kScenes scenes, difficulties 1, 3 and 5, some done, some in portrait, a sort
// order over a third of the scenes.
void UseBigMenu() {
    auto ms = std::make_shared<MenuSystem>();
    auto list = std::make_shared<MenuList>();
    list->code = "MAIN";
    list->MenuListItems.emplace();
    for (int i = 0; i < kLevels; ++i) {
        auto item = std::make_shared<MenuListItem>();
        item->LevelCode = SceneOf(i) + "-" + std::to_string(i);
        item->name = item->LevelCode;
        item->title = "Level " + item->LevelCode;
        item->Difficulty = 1 + 2 * (i % 3);
        item->orientation = i % 10 == 0 ? "P" : "";
        item->trackerlistarr = std::vector<std::string>{"1", "2", "3", "4"};
        item->Bonustracksarr = std::vector<std::string>{"4"};
        list->MenuListItems->push_back(item);
    }
    ms->MenuList = std::vector<std::shared_ptr<MenuList>>{list};
    ms->OverrideMenuSortOrders = std::make_shared<MenuSortOrders>();
    MenuSortOrder order{"MAIN", "MAIN", std::vector<std::string>{}};
    for (int s = 0; s < kScenes; s += 3)
        order.MenuItemName->push_back("S" + std::to_string(s));
    ms->OverrideMenuSortOrders->MenuSO = std::vector<MenuSortOrder>{order};
    ms->Init();
    App::MS = ms;
    App::UserLevelScores = std::make_shared<LevelStates>();
    for (int i = 0; i < kLevels; i += 7) {
        LevelState done(SceneOf(i) + "-" + std::to_string(i), "Level");
        done.Completed = true;
        done.CompletedDifficulty = 5;
        App::UserLevelScores->Add(done.Code, done);
    }
}

void BM_ComposeGrid(benchmark::State& state) {
    App::ResetClassState();
    engine::Screen::Set(960, 540, 192);
    UseBigMenu();
    ZRGridSetup builder;
    std::size_t tiles = 0;
    for (auto _ : state) {
        App::GridMenuItems.reset();
        builder.loadOSALevelButtons(App::MS->CurrentMenuList(), nullptr, true, false);
        tiles = App::GridMenuItems->size();
        benchmark::DoNotOptimize(tiles);
    }
    state.SetLabel(std::to_string(kLevels) + " levels -> " + std::to_string(tiles) + " tiles");
    App::ResetClassState();
}
BENCHMARK(BM_ComposeGrid)->Unit(benchmark::kMillisecond);

void BM_BareOrdering(benchmark::State& state) {
    // Each code with its scene's rank in the sort order (ranked scenes first), worked out once.
    std::vector<std::pair<int, std::string>> codes;
    for (int i = 0; i < kLevels; ++i) {
        const int scene = i % kScenes;
        codes.emplace_back(scene % 3 == 0 ? scene / 3 : kScenes + scene,
                           SceneOf(i) + "-" + std::to_string(i));
    }
    for (auto _ : state) {
        auto tiles = codes;
        std::stable_sort(tiles.begin(), tiles.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        benchmark::DoNotOptimize(tiles.data());
    }
    state.SetLabel(std::to_string(kLevels) + " codes ordered by scene rank");
}
BENCHMARK(BM_BareOrdering)->Unit(benchmark::kMillisecond);

void BM_ScrollFrame(benchmark::State& state) {
    engine::testing::Harness h;
    App::ResetClassState();
    engine::Screen::Set(960, 540, 192);
    UseBigMenu();
    App::CSI->ImagePoolSize = kScenes;
    auto pool = std::make_shared<FIFOCachingPool>(kScenes, nullptr);
    for (int s = 0; s < kScenes; ++s)
        pool->Put("S" + std::to_string(s), engine::Texture::Create(64, 36));
    App::_Temp_ImagePool = pool;
    h.Register(kMainMenuSceneName, BuildMainMenuScene);
    h.LoadScene(kMainMenuSceneName);
    auto* menu = engine::FindFirst<ZarvoMainMenuUpdate>();
    h.RunUntil([&] { return menu && menu->pInitialised == ZMProgressStatus::RunningMenu; }, 60);
    auto* grid = engine::FindFirst<engine::ui::ScrollGrid>();
    float offset = 0;
    const float step = grid->cellSize.y / 3;
    for (auto _ : state) {
        offset += step;
        if (offset > grid->maxScrollOffset())
            offset = 0;
        grid->SetScrollOffset(offset);
        h.engine().Step();
    }
    state.SetLabel(std::to_string(grid->itemCount()) + " tiles, " +
                   std::to_string(grid->holderCount()) + " cells, " +
                   std::to_string(grid->bindCount()) + " binds");
    App::ResetClassState();
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    engine::testing::Harness h;
    for (auto _ : state)
        h.engine().Step();
    state.SetLabel("a headless frame of an empty scene");
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
