// What the window draws, read back from the offscreen software renderer: images at their
// rectangles in their colours, textures the right way up, texts inside their rectangles,
// a dialog over its darkening backdrop, group alpha, the canvas scaler, masks, fills, lines
// and the input field's caret.
#include "engine/core/device.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/gfx/line_renderer.h"
#include "engine/gfx/screen_read.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/modal.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/testing.h"
#include "sdl_fixture.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace engine;
using namespace engine::ui;
using sdltest::At;
using sdltest::Near;
using sdltest::Rgba;

using SdlRender = sdltest::SdlTest;

const Rgba kBlack{0, 0, 0, 255};

// The box around every pixel that differs from the background, in screen coordinates.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
    int width() const { return empty() ? 0 : x1 - x0 + 1; }
};

Box Ink(const Texture& shot, Rgba background = kBlack) {
    Box b;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (At(shot, x, y) != background) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

TEST_F(SdlRender, ImageFillsItsRectangleInItsColour) {
    Object* canvas = Canvas();
    PlaceImage("Red", canvas, 20, 30, 40, 50, Color::Rgba8(255, 0, 0));
    PlaceImage("HalfGreen", canvas, 100, 30, 40, 50, Color{0, 1, 0, 0.5f});
    auto shot = Capture();
    ASSERT_EQ(shot->width(), 320);
    ASSERT_EQ(shot->height(), 240);

    // Inside, at the corners' pixels, and just outside on every side.
    for (auto [x, y] : {std::pair{20, 30}, {59, 79}, {40, 55}})
        EXPECT_TRUE(Near(At(*shot, x, y), {255, 0, 0, 255})) << x << "," << y;
    for (auto [x, y] : {std::pair{19, 50}, {60, 50}, {40, 29}, {40, 80}})
        EXPECT_TRUE(Near(At(*shot, x, y), kBlack)) << x << "," << y;
    EXPECT_TRUE(Near(At(*shot, 120, 50), {0, 128, 0, 255}));
}

// A screen read gets the rectangle of the frame it was asked before, as the whole frame's
// capture shows it there (both read before the frame is shown).
TEST_F(SdlRender, AScreenReadIsThatRectangleOfTheFrame) {
    Object* canvas = Canvas();
    PlaceImage("Red", canvas, 20, 30, 40, 50, Color::Rgba8(255, 0, 0));
    PlaceImage("Blue", canvas, 50, 60, 40, 50, Color::Rgba8(0, 0, 255));
    auto read = ScreenReads::Request(10, 20, 70, 80);
    auto shot = Capture();
    ASSERT_TRUE(read->done);
    ASSERT_TRUE(read->picture) << read->error;
    ASSERT_EQ(read->picture->width(), 70);
    ASSERT_EQ(read->picture->height(), 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 70; ++x)
            ASSERT_EQ(At(*read->picture, x, y), At(*shot, x + 10, y + 20)) << x << "," << y;
    EXPECT_TRUE(Near(At(*read->picture, 15, 15), {255, 0, 0, 255}));
}

TEST_F(SdlRender, AKeptAspectImageLeavesBarsAroundItsPicture) {
    auto wide = Texture::Create(2, 1);
    wide->SetPixels(2, 1, {255, 255, 255, 255, 255, 255, 255, 255});
    Object* canvas = Canvas();
    auto* image = PlaceImage("Wide", canvas, 0, 0, 40, 40, {1, 1, 1, 1});
    image->texture = wide;
    image->preserveAspect = true;
    auto* tall = PlaceImage("Tall", canvas, 100, 0, 40, 20, {1, 1, 1, 1});
    tall->texture = Texture::Create(1, 2);
    tall->texture->SetPixels(1, 2, {255, 0, 0, 255, 255, 0, 0, 255});
    tall->preserveAspect = true;
    auto shot = Capture();
    EXPECT_TRUE(Near(At(*shot, 20, 5), kBlack)) << "below the 2:1 picture";
    EXPECT_TRUE(Near(At(*shot, 20, 20), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(*shot, 20, 35), kBlack)) << "above it";
    EXPECT_TRUE(Near(At(*shot, 102, 10), kBlack)) << "left of the 1:2 picture";
    EXPECT_TRUE(Near(At(*shot, 120, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(*shot, 138, 10), kBlack));
}

// Images that meet at a fractional edge, coloured and textured, leave no seam between them
// in either direction, and each ends where its rectangle ends (rounded to the pixel).
TEST_F(SdlRender, ImagesThatMeetOffThePixelGridLeaveNoSeam) {
    auto white = Texture::Create(1, 1);
    white->SetPixels(1, 1, {255, 255, 255, 255});
    Object* canvas = Canvas();
    struct Row {
        float y;
        bool textured;
    };
    for (const Row& row : {Row{10.3f, false}, Row{60.6f, true}}) {
        float x = 10.4f;
        for (int i = 0; i < 6; ++i, x += 23.3f) {
            auto* image = PlaceImage("Cell", canvas, x, row.y, 23.3f, 30.35f, {1, 1, 1, 1});
            if (row.textured)
                image->texture = white;
        }
        // A second row on top, meeting the first at a fractional height.
        PlaceImage("Above", canvas, 10.4f, row.y + 30.35f, 6 * 23.3f, 10.2f, {1, 1, 1, 1});
    }
    auto shot = Capture();
    for (const Row& row : {Row{10.3f, false}, Row{60.6f, true}}) {
        const int top = static_cast<int>(std::lround(row.y + 30.35f + 10.2f)) - 1;
        for (int y = static_cast<int>(std::lround(row.y)); y <= top; ++y)
            for (int x = 10; x < 150; ++x)
                ASSERT_TRUE(Near(At(*shot, x, y), {255, 255, 255, 255}))
                    << x << "," << y << (row.textured ? " textured" : " coloured");
        EXPECT_TRUE(Near(At(*shot, 150, static_cast<int>(row.y) + 5), kBlack));
        EXPECT_TRUE(Near(At(*shot, 9, static_cast<int>(row.y) + 5), kBlack));
        EXPECT_TRUE(Near(At(*shot, 40, top + 1), kBlack));
    }
}

TEST_F(SdlRender, TexturesShowTopRowAtTheTopAndUvRectPicksAPart) {
    // 2 x 2: red, green on the top row; blue, white below.
    auto tex = Texture::Create(2, 2);
    tex->SetPixels(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    Object* canvas = Canvas();
    PlaceImage("Whole", canvas, 0, 0, 40, 40, {1, 1, 1, 1})->texture = tex;
    auto* part = PlaceImage("RightHalf", canvas, 100, 0, 40, 40, {1, 1, 1, 1});
    part->texture = tex;
    part->uvRect = {0.5f, 0, 0.5f, 1};
    auto* tinted = PlaceImage("Tinted", canvas, 200, 0, 40, 40, {1, 0, 0, 1});
    tinted->texture = tex;

    auto shot = Capture();
    EXPECT_TRUE(Near(At(*shot, 10, 30), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(*shot, 30, 30), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(*shot, 10, 10), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(*shot, 30, 10), {255, 255, 255, 255}));
    // The right column stretched over the whole image.
    EXPECT_TRUE(Near(At(*shot, 105, 30), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(*shot, 105, 10), {255, 255, 255, 255}));
    // The colour multiplies: white turns red, green turns black.
    EXPECT_TRUE(Near(At(*shot, 230, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(*shot, 230, 30), kBlack));
}

TEST_F(SdlRender, ChangedTextureIsUploadedAgainAndBlendsWhenSeeThrough) {
    Object* canvas = Canvas();
    PlaceImage("Under", canvas, 0, 0, 20, 20, {1, 1, 1, 1});
    auto tex = Texture::Create(1, 1);
    tex->SetPixels(1, 1, {255, 0, 0, 255});
    PlaceImage("Pic", canvas, 0, 0, 10, 10, {1, 1, 1, 1})->texture = tex;
    EXPECT_TRUE(Near(At(*Capture(), 5, 5), {255, 0, 0, 255}));
    // Opaque pictures are copied without blending; one that turns see-through blends again.
    tex->MutablePixels() = {0, 0, 255, 128};
    EXPECT_TRUE(Near(At(*Capture(), 5, 5), {127, 127, 255, 255}));
    tex->MutablePixels() = {0, 0, 255, 0};
    EXPECT_TRUE(Near(At(*Capture(), 5, 5), {255, 255, 255, 255}));
}

TEST_F(SdlRender, LabelTextStaysInsideItsRectangle) {
    Object* canvas = Canvas();
    auto* label = CreateLabel("Title", canvas, "Hello", 24);
    label->color = {1, 1, 1, 1};
    label->alignment = TextAnchor::MiddleCenter;
    Place(label->object(), 60, 100, 200, 40);
    auto shot = Capture();
    Box ink = Ink(*shot);
    ASSERT_FALSE(ink.empty()) << "no text drawn";
    EXPECT_GE(ink.x0, 60);
    EXPECT_LE(ink.x1, 259);
    EXPECT_GE(ink.y0, 100);
    EXPECT_LE(ink.y1, 139);
    // Centred: about as much room on the left as on the right.
    EXPECT_NEAR(ink.x0 - 60, 259 - ink.x1, 3);
    EXPECT_GT(ink.width(), 40);
}

TEST_F(SdlRender, LabelAlignmentMovesTheText) {
    Object* canvas = Canvas();
    auto* label = CreateLabel("Left", canvas, "Hi", 20);
    label->alignment = TextAnchor::UpperLeft;
    Place(label->object(), 10, 10, 300, 200);
    Box upperLeft = Ink(*Capture());
    label->alignment = TextAnchor::LowerRight;
    Box lowerRight = Ink(*Capture());
    ASSERT_FALSE(upperLeft.empty());
    ASSERT_FALSE(lowerRight.empty());
    EXPECT_LT(upperLeft.x0, 20);
    EXPECT_GT(upperLeft.y1, 190);
    EXPECT_GT(lowerRight.x1, 300);
    EXPECT_LT(lowerRight.y0, 20);
}

TEST_F(SdlRender, WordWrapBreaksLinesWithinTheWidth) {
    Object* canvas = Canvas();
    auto* label = CreateLabel("Para", canvas, "one two three four five six", 20);
    Place(label->object(), 10, 20, 120, 200);
    Box wrapped = Ink(*Capture());
    label->wordWrap = false;
    Box single = Ink(*Capture());
    EXPECT_LE(wrapped.x1, 129);
    EXPECT_GT(wrapped.y1 - wrapped.y0, 3 * 20);  // several lines
    EXPECT_GT(single.x1, 129);                   // runs past the rectangle
    EXPECT_LT(single.y1 - single.y0, 30);        // one line
}

TEST_F(SdlRender, RichTextColourAndBold) {
    Object* canvas = Canvas();
    auto* label = CreateLabel("Rich", canvas, "<color=#ff0000>RED</color>", 28);
    Place(label->object(), 0, 100, 320, 40);
    auto shot = Capture();
    int red = 0, other = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 0; x < 320; ++x) {
            Rgba p = At(*shot, x, y);
            if (p == kBlack)
                continue;
            (p[1] == 0 && p[2] == 0 ? red : other)++;
        }
    EXPECT_GT(red, 50);
    EXPECT_EQ(other, 0) << "only red ink";

    label->text = "WWWW";
    label->color = {1, 1, 1, 1};
    const int normal = Ink(*Capture()).width();
    label->text = "<b>WWWW</b>";
    const int bold = Ink(*Capture()).width();
    label->text = "WWWW";
    label->fontStyle = FontStyle::Bold;
    const int styled = Ink(*Capture()).width();
    EXPECT_GT(bold, normal);
    EXPECT_EQ(styled, bold);
}

TEST_F(SdlRender, DialogOverModalBackdropDarkensWhatIsBehind) {
    Object* canvas = Canvas();
    auto* behind = PlaceImage("Behind", canvas, 0, 0, 320, 240, {1, 1, 1, 1});
    (void)behind;
    auto* dialog = PlaceImage("Dialog", canvas, 110, 70, 100, 100, Color::Rgba8(0, 0, 255));
    Modal::Open(dialog->object(), {0, 0, 0, 0.8f});
    auto shot = Capture();
    // 20% of the white shows through the backdrop; the dialog is on top of it.
    EXPECT_TRUE(Near(At(*shot, 20, 20), {51, 51, 51, 255}));
    EXPECT_TRUE(Near(At(*shot, 160, 120), {0, 0, 255, 255}));
    // And a tap outside the dialog lands on the backdrop, not on what is behind.
    Object* hit = EventSystem::RaycastTop({20, 20});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name(), "ModalBackdrop");
}

TEST_F(SdlRender, CanvasGroupAlphaFadesTheBranch) {
    Object* canvas = Canvas();
    auto* group = CreateElement("Group", canvas);
    group->Stretch();
    group->object()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    PlaceImage("Faded", group->object(), 0, 0, 50, 50, {1, 1, 1, 1});
    PlaceImage("Solid", canvas, 100, 0, 50, 50, {1, 1, 1, 1});
    auto shot = Capture();
    EXPECT_TRUE(Near(At(*shot, 25, 25), {128, 128, 128, 255}));
    EXPECT_TRUE(Near(At(*shot, 125, 25), {255, 255, 255, 255}));
}

TEST_F(SdlRender, ScalerMapsTheReferenceResolutionToTheWindow) {
    // Reference 640 x 480 on a 320 x 240 window: every unit is half a pixel.
    Object* canvas = CreateCanvas("Scaled", 0, {640, 480}, 0.5f)->object();
    PlaceImage("Quarter", canvas, 320, 240, 320, 240, {1, 1, 1, 1});
    auto shot = Capture();
    Box ink = Ink(*shot);
    EXPECT_EQ(ink.x0, 160);
    EXPECT_EQ(ink.y0, 120);
    EXPECT_EQ(ink.x1, 319);
    EXPECT_EQ(ink.y1, 239);
}

TEST_F(SdlRender, MaskClipsWhatLiesBelowIt) {
    Object* canvas = Canvas();
    auto* viewport = CreateElement("Viewport", canvas);
    Place(viewport->object(), 100, 100, 50, 50);
    viewport->object()->AddComponent<RectMask>();
    PlaceImage("Big", viewport->object(), -100, -100, 300, 300, {1, 1, 1, 1});
    Box ink = Ink(*Capture());
    EXPECT_EQ(ink.x0, 100);
    EXPECT_EQ(ink.y0, 100);
    EXPECT_EQ(ink.x1, 149);
    EXPECT_EQ(ink.y1, 149);
}

TEST_F(SdlRender, FilledImagesShowTheirShare) {
    Object* canvas = Canvas();
    auto* bar = PlaceImage("Bar", canvas, 0, 0, 100, 20, {1, 1, 1, 1});
    bar->SetFill(0.25f, FillMethod::Horizontal);
    auto* dial = PlaceImage("Dial", canvas, 200, 100, 100, 100, {1, 1, 1, 1});
    dial->SetFill(0.25f, FillMethod::Radial360);  // from the bottom, clockwise: bottom left
    auto shot = Capture();
    EXPECT_TRUE(Near(At(*shot, 10, 10), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(*shot, 40, 10), kBlack));
    EXPECT_TRUE(Near(At(*shot, 225, 125), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(*shot, 275, 125), kBlack));
    EXPECT_TRUE(Near(At(*shot, 225, 175), kBlack));
}

TEST_F(SdlRender, LineRendererDrawsItsStrip) {
    Object* canvas = Canvas();
    auto* holder = CreateElement("Ring", canvas);
    auto* line = holder->object()->AddComponent<LineRenderer>();
    line->useWorldSpace = true;
    line->startWidth = line->endWidth = 6;
    line->colorGradient = Gradient::Solid({1, 1, 0, 1});
    line->SetPositions({{20, 200, 0}, {300, 200, 0}, {300, 20, 0}});
    auto shot = Capture();
    EXPECT_TRUE(Near(At(*shot, 160, 200), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(At(*shot, 300, 100), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(At(*shot, 160, 210), kBlack));
    EXPECT_TRUE(Near(At(*shot, 160, 100), kBlack));
}

TEST_F(SdlRender, FocusedInputFieldShowsABlinkingCaretAfterItsText) {
    Object* canvas = Canvas();
    auto* field = CreateInputField("Name", canvas, "your name");
    Place(field->object(), 20, 100, 240, 40);
    field->SetTextWithoutNotify("ab");
    field->ActivateInputField();
    ASSERT_TRUE(field->isFocused());
    // With 0.05 s frames the caret shows in the first half of every second.
    auto timeIn = [] { return std::fmod(Time::realtimeSinceStartup(), 1.0); };
    while (timeIn() >= 0.4)
        Frames(1);
    auto on = Capture();
    while (timeIn() < 0.6)
        Frames(1);
    auto off = Capture();
    Box diff;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (At(*on, x, y) != At(*off, x, y)) {
                diff.x0 = std::min(diff.x0, x);
                diff.y0 = std::min(diff.y0, y);
                diff.x1 = std::max(diff.x1, x);
                diff.y1 = std::max(diff.y1, y);
            }
    ASSERT_FALSE(diff.empty()) << "no caret";
    EXPECT_LE(diff.width(), 3) << "a thin bar";
    EXPECT_GT(diff.y1 - diff.y0, 10);
    // After the two letters: right of the text's start, left of the middle.
    EXPECT_GT(diff.x0, 35);
    EXPECT_LT(diff.x0, 120);
}

}  // namespace
