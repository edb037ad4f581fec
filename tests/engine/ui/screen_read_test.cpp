// Screen reads on the headless backend: the rectangle asked for is painted from the draw
// list when the frame is drawn, as the window would show it (images in their colours,
// textures the right way up, kept aspect, alpha over what lies below), and ready for an
// end-of-frame routine.
#include "engine/gfx/screen_read.h"

#include "engine/core/paths.h"
#include "engine/core/routine.h"
#include "engine/gfx/image_decode.h"
#include "engine/ui/builders.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

#include <array>
#include <filesystem>

namespace {

using namespace engine;
using Rgba = std::array<int, 4>;

// A pixel of a read in screen coordinates relative to the read's corner (y up).
Rgba At(const ScreenRead& read, int x, int y) {
    const auto* p = read.picture->Pixel(x, read.height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
}

class HeadlessScreenRead : public uitest::UiTest {
  protected:
    HeadlessScreenRead() { canvas = ui::CreateCanvas("Canvas")->object(); }
    ui::Image* Place(const char* name, float x, float y, float w, float hgt, Color c) {
        ui::Image* img = ui::CreateImage(name, canvas, c);
        ui::RectOf(img->object())->Place({0, 0}, {w, hgt}, {x, y});
        return img;
    }
    Object* canvas = nullptr;
};

TEST_F(HeadlessScreenRead, PaintsTheImagesOfTheRectangleAskedFor) {
    Place("Red", 10, 10, 20, 20, {1, 0, 0, 1});
    Place("HalfBlue", 20, 20, 20, 20, {0, 0, 1, 0.5f});
    // Two rows: green on top, yellow below; the read must keep them the right way up.
    ui::Image* tex = Place("Texture", 100, 10, 10, 20, {1, 1, 1, 1});
    auto t = Texture::Create(1, 2);
    ASSERT_TRUE(t->SetPixels(1, 2, {0, 255, 0, 255, 255, 255, 0, 255}));
    tex->texture = t;
    h.RunFrames(1);

    auto read = ScreenReads::Request(0, 0, 120, 40);
    EXPECT_FALSE(read->done);
    h.RunFrames(1);
    ASSERT_TRUE(read->done);
    ASSERT_TRUE(read->picture);
    ASSERT_EQ(read->picture->width(), 120);
    ASSERT_EQ(read->picture->height(), 40);
    EXPECT_EQ(At(*read, 5, 5), (Rgba{0, 0, 0, 255})) << "the ground is black";
    EXPECT_EQ(At(*read, 12, 12), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(*read, 25, 25), (Rgba{128, 0, 128, 255})) << "half blue over red";
    EXPECT_EQ(At(*read, 35, 35), (Rgba{0, 0, 128, 255})) << "half blue over the ground";
    EXPECT_EQ(At(*read, 105, 25), (Rgba{0, 255, 0, 255})) << "the texture's top row on top";
    EXPECT_EQ(At(*read, 105, 15), (Rgba{255, 255, 0, 255}));

    auto part = ScreenReads::Request(10, 10, 5, 5);
    h.RunFrames(1);
    ASSERT_TRUE(part->picture);
    EXPECT_EQ(At(*part, 0, 0), (Rgba{255, 0, 0, 255})) << "the read starts at its corner";
    EXPECT_FALSE(ScreenReads::Pending()) << "each read is served once";
}

TEST_F(HeadlessScreenRead, KeptAspectLeavesBarsAndAnEndOfFrameRoutineSeesTheRead) {
    ui::Image* wide = Place("Wide", 0, 0, 40, 40, {1, 1, 1, 1});
    auto t = Texture::Create(2, 1);
    ASSERT_TRUE(t->SetPixels(2, 1, {255, 255, 255, 255, 255, 255, 255, 255}));
    wide->texture = t;
    wide->preserveAspect = true;
    h.RunFrames(1);

    std::shared_ptr<ScreenRead> seen;
    struct Reader : Behaviour {};
    auto* reader = Object::Create("Reader")->AddComponent<Reader>();
    reader->StartRoutine([](std::shared_ptr<ScreenRead>& out) -> Routine {
        auto read = ScreenReads::Request(0, 0, 40, 40);
        co_await EndOfFrame();
        out = read;
    }(seen));
    h.RunFrames(1);
    ASSERT_TRUE(seen && seen->done && seen->picture);
    EXPECT_EQ(At(*seen, 20, 5), (Rgba{0, 0, 0, 255})) << "bar below the 2:1 picture";
    EXPECT_EQ(At(*seen, 20, 20), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(At(*seen, 20, 35), (Rgba{0, 0, 0, 255})) << "bar above";
}

// A sprite is painted from the content folder's picture, its clear pixels letting what is
// below show through; a sprite that is not there paints its tint.
TEST_F(HeadlessScreenRead, SpritesArePaintedFromTheContentFolder) {
    const auto content = h.dataDir() / "content";
    std::filesystem::create_directories(content / "sprites");
    auto ring = Texture::Create(2, 1);
    ASSERT_TRUE(ring->SetPixels(2, 1, {255, 255, 255, 255, 0, 0, 0, 0}));
    ASSERT_TRUE(SavePng(*ring, content / "sprites" / "Half.png"));
    const auto before = Paths::ContentDir();
    Paths::SetContentDir(content);
    Place("Green", 0, 0, 40, 20, {0, 1, 0, 1});
    Place("Half", 0, 0, 40, 20, {1, 0, 0, 1})->sprite = "Half";
    Place("Missing", 50, 0, 10, 10, {0, 0, 1, 1})->sprite = "NoSuchSprite";
    h.RunFrames(1);
    auto read = ScreenReads::Request(0, 0, 60, 20);
    h.RunFrames(1);
    Paths::SetContentDir(before);
    ASSERT_TRUE(read->picture);
    EXPECT_EQ(At(*read, 5, 10), (Rgba{255, 0, 0, 255})) << "the sprite's white, tinted red";
    EXPECT_EQ(At(*read, 35, 10), (Rgba{0, 255, 0, 255})) << "its clear half shows the green";
    EXPECT_EQ(At(*read, 55, 5), (Rgba{0, 0, 255, 255}));
}

}  // namespace
