// layers: also tests/engine (the SDL backend tests' window fixture)
// A shuffled grid drawn by the window backend (SDL's offscreen driver, software renderer):
// every grid position shows exactly the picture region of the tile that stands there. The
// picture is nine flat colours, one per tile's home, so each position's centre pixel names
// the tile drawn on it.
#include "engine/core/engine.h"
#include "engine/core/main_thread.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/ui/builders.h"
#include "moszel/grid_properties.h"
#include "moszel/tile_grid_view.h"
#include "play/draw_objects.h"
#include "tests/engine/backend/sdl/sdl_fixture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr int kPictureW = 320, kPictureH = 180;

// The colour of the tile whose home is position t (row 0 at the bottom).
std::array<int, 3> TileColour(int t) {
    return {40 + 25 * t, 250 - 20 * t, (t % 3) * 100 + 20};
}

std::shared_ptr<engine::Texture> Picture() {
    auto texture = engine::Texture::Create(kPictureW, kPictureH);
    auto& px = texture->MutablePixels();
    for (int y = 0; y < kPictureH; ++y)
        for (int x = 0; x < kPictureW; ++x) {
            const int row = (kPictureH - 1 - y) * 3 / kPictureH;  // texture rows run down
            const int col = x * 3 / kPictureW;
            const auto c = TileColour(col + row * 3);
            std::uint8_t* p = px.data() + (static_cast<std::size_t>(y) * kPictureW + x) * 4;
            p[0] = static_cast<std::uint8_t>(c[0]);
            p[1] = static_cast<std::uint8_t>(c[1]);
            p[2] = static_cast<std::uint8_t>(c[2]);
            p[3] = 255;
        }
    return texture;
}

class TileScreenshot : public sdltest::SdlTest {
  protected:
    TileScreenshot() : SdlTest({kWidth, kHeight}) { engine::Scenes::ClearRegistrations(); }
    ~TileScreenshot() override {
        engine::MainThread::Drain();
        engine_.reset();
        engine::Scenes::ClearRegistrations();
    }
    std::shared_ptr<engine::Texture> Shot() { return Capture(); }

    engine::Engine* eng = engine_.get();
    bool opened = opened_;
};

TEST_F(TileScreenshot, EachPositionShowsItsTilesRegion) {
    ASSERT_TRUE(opened) << "the offscreen window did not open";
    static std::shared_ptr<engine::Texture> picture;
    picture = Picture();
    engine::Scenes::Register("Tiles", [](engine::Scene&) {
        auto* canvas = engine::ui::CreateCanvas("VideoCanvas");
        auto* video = engine::ui::CreateImage("VideoImage", canvas->object());
        engine::ui::RectOf(video->object())->Stretch();
        video->texture = picture;
        engine::Object* panel = engine::ui::CreateElement("TilePanel", canvas->object())->object();
        engine::ui::RectOf(panel)->Stretch();
        engine::Object* game = engine::Object::Create("MoszelMain");
        game->AddComponent<MZGridProperties>();
        auto* view = game->AddComponent<TileGridView>();
        view->TilePanel = panel;
        view->VideoImage = video;
        view->texture = picture;
    });
    engine::Scenes::Load("Tiles");
    eng->Step();
    DrawObjects::ScrResChged();
    auto* grid = engine::FindFirst<MZGridProperties>();
    ASSERT_TRUE(grid);
    engine::Random::Seed(9);
    grid->MZGP.XSize = grid->MZGP.YSize = 3;
    ASSERT_TRUE(grid->InitGrid(grid->MZGP));
    grid->SwitchGridEffect(true);
    ASSERT_FALSE(grid->Finished());
    eng->Step();
    auto shot = Shot();
    ASSERT_TRUE(shot);
    for (int p = 0; p < 9; ++p) {
        SCOPED_TRACE(p);
        const engine::Vec2 c = grid->GetPanelScreenCenter(p);
        const std::uint8_t* px =
            shot->Pixel(static_cast<int>(c.x), shot->height() - 1 - static_cast<int>(c.y));
        const auto want = TileColour(grid->GridList[static_cast<std::size_t>(p)]);
        EXPECT_NEAR(px[0], want[0], 2);
        EXPECT_NEAR(px[1], want[1], 2);
        EXPECT_NEAR(px[2], want[2], 2);
    }
    picture.reset();
}

}  // namespace
