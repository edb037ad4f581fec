// The menu drawn by the window backend on SDL's offscreen driver and software renderer
// (the same pixels on every machine): the grid's tiles stand in their rows with their icons.
#include "core/menu_system/menu_system_file_locations.h"
#include "data/content/async_file_functions.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/async_file.h"
#include "engine/core/engine.h"
#include "engine/core/main_thread.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "engine/gfx/image_decode.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/prefs/prefs.h"
#include "engine/systems/default_systems.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_grid.h"
#include "engine/ui/systems.h"
#include "menu/main_menu_scene_builder.h"
#include "menu/zarvo_main_menu_update.h"
#include "menu_scene_env.h"

#include <unistd.h>

#include <array>
#include <cstdlib>

namespace {

using namespace menu_test;

constexpr int kWidth = 960, kHeight = 540;

// Reads the captured pixel under a screen point. With a height of 540, screen y 0 is row 539 of
// the picture. A point outside gives -1 in each channel, which matches none of the icon colours,
// as each of them has a channel at 255.
std::array<int, 3> Pixel(const engine::Texture& shot, engine::Vec2 screen) {
    const int x = static_cast<int>(screen.x);
    const int y = shot.height() - 1 - static_cast<int>(screen.y);  // screen points are y up
    if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height())
        return {-1, -1, -1};
    const std::uint8_t* p = shot.Pixel(x, y);
    return {p[0], p[1], p[2]};
}

// Compares channel by channel, so a difference of 8 in all three still passes and a difference of
// 9 in one fails.
bool Near(std::array<int, 3> got, std::array<int, 3> want, int tolerance = 8) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - want[i]) > tolerance)
            return false;
    return true;
}

// Builds a whole engine on the SDL backend instead of the headless harness, so it does for itself
// the set-up and clean-up of paths, preferences, scenes and menu state.
class MenuScreenshot : public ::testing::Test {
  protected:
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    MenuScreenshot()
        : dir(fs::temp_directory_path() / ("zarvo-menu-shot-" + std::to_string(::getpid()))),
          store(dir / "store") {
        // The last argument, 0, keeps a value already in the environment, so another driver can be
        // chosen from outside. These must be set before the backend opens its window.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Paths::SetDataDir(dir / "data");
        engine::Paths::SetCacheDir(dir / "cache");
        engine::Prefs::Close();
        engine::Device::Reset();
        ResetMenuState();
        // 960 pixels at 192 per inch make the five inches.
        engine::Screen::Set(kWidth, kHeight, 192);  // five inches wide: three columns
        engine::SdlBackendOptions o;
        o.title = "menu";
        o.width = kWidth;
        o.height = kHeight;
        o.fixedStepMicros = 50000;
        o.audio = false;
        auto backend = std::make_unique<engine::SdlBackend>(o);
        // The raw pointer is taken before the move, as the engine owns the backend from then on.
        sdl = backend.get();
        eng = std::make_unique<engine::Engine>(std::move(backend));
        engine::InstallDefaultSystems(*eng);
        engine::ui::InstallSystems(*eng);
        // Kept for the test to assert on, because GoogleTest's fatal assertions cannot be used in
        // a constructor.
        opened = sdl->Open();
        VidDownLoadManager::Initialise();
        engine::Scenes::ClearRegistrations();
        engine::Scenes::Register(kMainMenuSceneName, BuildMainMenuScene);
    }
    ~MenuScreenshot() override {
        // File work is finished and its main-thread callbacks are run while the engine still
        // exists. The folder goes last, once nothing writes to it, and the error code keeps a
        // failed removal from throwing out of the destructor.
        engine::AsyncFile::Flush();
        engine::MainThread::Drain();
        eng.reset();
        engine::Scenes::ClearRegistrations();
        ResetMenuState();
        engine::Prefs::Close();
        engine::Paths::SetDataDir({});
        engine::Paths::SetCacheDir({});
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Declared before the store, whose initialiser uses it; members are built in order of
    // declaration.
    fs::path dir;
    engine::testing::LocalWebStore store;
    // Not owned; valid only as long as eng lives.
    engine::SdlBackend* sdl = nullptr;
    std::unique_ptr<engine::Engine> eng;
    bool opened = false;
};

TEST_F(MenuScreenshot, TheGridShowsItsTilesWithTheirIcons) {
    ASSERT_TRUE(opened) << "the offscreen window did not open";
    const std::vector<std::pair<std::string, std::array<int, 3>>> icons = {
        {"A", {255, 0, 0}}, {"B", {0, 255, 0}}, {"C", {0, 0, 255}}, {"D", {255, 255, 0}}};
    std::vector<ItemSpec> items;
    for (const auto& [scene, rgb] : icons) {
        // The name ends in .jpg but WriteIcon writes PNG bytes. Dividing by 255 turns the table's
        // byte values into the 0 to 1 range that a Color takes.
        WriteIcon(store.Root() / "Live" / scene / (scene + ".jpg"),
                  {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1});
        items.push_back({scene + "-1"});
    }
    UseMenu({{"MAIN", items}});
    App::MS->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
    App::MS->OverrideDirLocations->RootDir = store.Url("");
    App::MS->OverrideDirLocations->RootDirExt = "Live";
    // A long limit, so that the icons arrive before the menu would give up on them.
    App::CSI->InitIconLoadTimeout = 600;

    engine::Scenes::Load(kMainMenuSceneName);
    ZarvoMainMenuUpdate* menu = nullptr;
    ASSERT_TRUE(engine::testing::RunUntilWorkDone(
        *eng,
        [&] {
            menu = engine::FindFirst<ZarvoMainMenuUpdate>();
            return menu && menu->pInitialised == ZMProgressStatus::RunningMenu;
        },
        engine::testing::Harness::kWorkBound));
    // At 50000 microseconds a step, 40 steps are 2 s of game time.
    for (int i = 0; i < 40; ++i)  // the overlays fade off the icons, the colours settle
        eng->Step();
    auto* grid = engine::FindFirst<engine::ui::ScrollGrid>();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->columns(), 3);
    // The capture is asked for first, then a step draws the frame, and only then is there a
    // picture to fetch.
    sdl->CaptureNextFrame();
    eng->Step();
    auto shot = sdl->LastCapture();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), kWidth);

    // Tiles 1 to 4 are A to D (tile 0 is the information tile), three to a row.
    std::vector<engine::ui::Rect> cells;
    // Six cells make two full rows: the information tile, the four levels and one filler.
    for (int i = 0; i < 6; ++i) {
        engine::Object* holder = grid->HolderFor(i);
        ASSERT_NE(holder, nullptr) << i;
        cells.push_back(engine::ui::RectOf(holder)->screenRect());
    }
    EXPECT_EQ(cells[1].y, cells[0].y) << "the first row";
    EXPECT_GT(cells[1].x, cells[0].x);
    // Screen points are y up, so a lower row has the smaller y.
    EXPECT_LT(cells[3].y, cells[0].y) << "the second row is below";
    EXPECT_EQ(cells[3].x, cells[0].x);
    for (std::size_t n = 0; n < icons.size(); ++n) {
        // Skips the information tile: icon 0, which is A, stands in cell 1.
        const auto& r = cells[n + 1];
        // The icon shows above the tile's text panel.
        const engine::Vec2 at{r.x + r.width / 2, r.y + r.height * 0.8f};
        EXPECT_TRUE(Near(Pixel(*shot, at), icons[n].second))
            << icons[n].first << " at " << at.x << "," << at.y << ": " << Pixel(*shot, at)[0] << " "
            << Pixel(*shot, at)[1] << " " << Pixel(*shot, at)[2];
    }
    // The filler after D has no icon: the green band's light colour.
    const auto& blank = cells[5];
    // Only the absence of the four icon colours is checked here, not the exact shade of the band.
    const auto band = Pixel(*shot, {blank.x + blank.width / 2, blank.y + blank.height / 2});
    for (const auto& [scene, rgb] : icons)
        EXPECT_FALSE(Near(band, rgb)) << "the filler shows no icon of " << scene;
    // With the variable set, the picture is also saved to that path for a look by eye; it has no
    // effect on the result.
    if (const char* out = std::getenv("ZARVO_MENU_SHOT"))
        engine::SavePng(*shot, out);
}

}  // namespace
