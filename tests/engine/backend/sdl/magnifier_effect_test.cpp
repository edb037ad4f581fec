// The magnifier effect drawn by the window backend: a frame with the lens and its twin (and
// then with the pinch zoom) shows, at every sampled pixel, the pixel of the same frame
// without the effect that the magnifier's mapping names; canvases above the effect are
// drawn over it unchanged.
#include "engine/gfx/magnifier.h"
#include "sdl_fixture.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace engine;
using sdltest::At;
using sdltest::Near;

using SdlMagnifier = sdltest::SdlTest;

// A picture in which every pixel differs from its neighbours: red counts across, green up.
std::shared_ptr<Texture> Gradient(int w, int h) {
    auto tex = Texture::Create(w, h);
    auto& px = tex->MutablePixels();
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            const int y = h - 1 - row;
            std::uint8_t* p = px.data() + (static_cast<std::size_t>(row) * w + x) * 4;
            p[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (h - 1));
            p[2] = 128;
            p[3] = 255;
        }
    return tex;
}

// Within a pixel and a half of a lens's rim, where the drawn polygon and the exact circle
// may disagree about a pixel.
bool OnRim(const magnifier::Params& params, Vec2 p, Vec2 screen) {
    for (const auto& c : params.circles) {
        const float rx = c.centerRadial.z * screen.x, ry = c.centerRadial.w * screen.y;
        const float dx = p.x - c.centerRadial.x * screen.x, dy = p.y - c.centerRadial.y * screen.y;
        const float r = std::sqrt(dx * dx / (rx * rx) + dy * dy / (ry * ry));
        if (std::abs(r - 1) < 1.5f / std::min(rx, ry))
            return true;
    }
    return false;
}

// Every fourth pixel of the screen shows the unaffected frame's pixel the mapping names;
// returns how many sampled pixels the effect moved.
int ExpectMapped(const Texture& plain, const Texture& shot, const magnifier::Params& params) {
    const Vec2 screen{static_cast<float>(shot.width()), static_cast<float>(shot.height())};
    int moved = 0;
    for (int y = 2; y < shot.height() - 2; y += 4)
        for (int x = 2; x < shot.width() - 2; x += 4) {
            if (OnRim(params, {x + 0.5f, y + 0.5f}, screen))
                continue;
            const Vec2 s = magnifier::SourcePoint(params, {x + 0.5f, y + 0.5f}, screen);
            const int sx = static_cast<int>(std::floor(s.x)),
                      sy = static_cast<int>(std::floor(s.y));
            if (sx != x || sy != y)
                ++moved;
            EXPECT_TRUE(Near(At(shot, x, y), At(plain, sx, sy), 4))
                << "screen " << x << "," << y << " from " << sx << "," << sy;
        }
    return moved;
}

TEST_F(SdlMagnifier, LensAndTwinShowTheEnlargedFrame) {
    Object* canvas = Canvas();
    PlaceImage("Picture", canvas, 0, 0, 320, 240, {1, 1, 1, 1})->texture = Gradient(320, 240);
    const auto plain = Capture();

    auto effect = std::make_shared<ImageEffect>(magnifier::kShader);
    magnifier::Params params;
    params.pass = magnifier::Lens;
    params.circles[0] = {0.5f, {0.25f, 0.5f, 0.12f, 0.16f}};
    params.circles[1] = {0.5f, {0.75f, 0.5f, 0.12f, 0.16f}};
    magnifier::Write(*effect, params);
    effect->enabled = true;
    ScreenEffect::Set(effect);
    const auto lens = Capture();
    EXPECT_GT(ExpectMapped(*plain, *lens, params), 100);

    // Turned off, the next frame is the plain one again.
    effect->enabled = false;
    const auto after = Capture();
    EXPECT_TRUE(Near(At(*after, 90, 130), At(*plain, 90, 130), 0));
    ScreenEffect::Clear(effect.get());
}

TEST_F(SdlMagnifier, PinchZoomEnlargesEachHalfAndCanvasesAboveStayOnTop) {
    Object* canvas = Canvas();
    PlaceImage("Picture", canvas, 0, 0, 320, 240, {1, 1, 1, 1})->texture = Gradient(320, 240);
    auto* over = ui::CreateCanvas("Buttons", 5)->object();
    PlaceImage("Button", over, 10, 10, 20, 20, Color::Rgba8(255, 0, 255));
    const auto plain = Capture();

    auto effect = std::make_shared<ImageEffect>(magnifier::kShader);
    magnifier::Params params;
    params.pass = magnifier::PinchSideBySide;
    params.circles[0] = {0.5f, {40.0f / 320, 30.0f / 240, 0, 0}};
    params.circles[1] = {0.5f, {-10.0f / 320, 0, 0, 0}};
    magnifier::Write(*effect, params);
    effect->enabled = true;
    effect->coversBelowOrder = 1;
    ScreenEffect::Set(effect);
    const auto zoomed = Capture();
    // The button's pixels are outside the sampled grid's check: skip them by drawing the
    // comparison only where the button is not.
    EXPECT_TRUE(Near(At(*zoomed, 15, 15), {255, 0, 255, 255}, 0));
    const Vec2 screen{320, 240};
    for (auto [x, y] : {std::pair{60, 60}, {150, 200}, {170, 40}, {300, 220}}) {
        const Vec2 s = magnifier::SourcePoint(params, {x + 0.5f, y + 0.5f}, screen);
        EXPECT_TRUE(Near(
            At(*zoomed, x, y),
            At(*plain, static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y))), 4))
            << x << "," << y;
    }
    ScreenEffect::Clear(effect.get());
}

}  // namespace
