// layers: also tests/engine (the SDL backend tests' window fixture)
// The play screen drawn by the window backend (SDL's offscreen driver, software renderer,
// the same pixels on every machine) with the magnifying glass open over a picture standing
// in for the video frame: inside the lens and its twin every pixel is the pixel of the same
// frame without the effect at the enlarged point; outside them the frame is unchanged.
#include "engine/core/engine.h"
#include "engine/gfx/magnifier.h"
#include "engine/ui/builders.h"
#include "engine/ui/draw_list.h"
#include "play/draw_objects.h"
#include "play/game_display.h"
#include "play/magn_gl_properties.h"
#include "play/magn_glass_control.h"
#include "play/magnifier_builder.h"
#include "play/scr.h"
#include "tests/engine/backend/sdl/sdl_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

using engine::Vec2;

constexpr int kWidth = 640, kHeight = 360;

std::array<int, 3> Pixel(const engine::Texture& shot, int x, int y) {
    const int row = shot.height() - 1 - y;  // screen points are y up
    if (x < 0 || row < 0 || x >= shot.width() || row >= shot.height())
        return {-1, -1, -1};
    const std::uint8_t* p = shot.Pixel(x, row);
    return {p[0], p[1], p[2]};
}

bool Near(std::array<int, 3> a, std::array<int, 3> b, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

// A frame in which every pixel differs from its neighbours.
std::shared_ptr<engine::Texture> Frame() {
    auto tex = engine::Texture::Create(kWidth, kHeight);
    auto& px = tex->MutablePixels();
    for (int row = 0; row < kHeight; ++row)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = px.data() + (static_cast<std::size_t>(row) * kWidth + x) * 4;
            p[0] = static_cast<std::uint8_t>(x * 255 / (kWidth - 1));
            p[1] = static_cast<std::uint8_t>((kHeight - 1 - row) * 255 / (kHeight - 1));
            p[2] = static_cast<std::uint8_t>((x / 8 + row / 8) % 2 ? 200 : 60);
            p[3] = 255;
        }
    return tex;
}

class PlayMagnifierShot : public sdltest::SdlTest {
  protected:
    PlayMagnifierShot() : SdlTest({kWidth, kHeight}) {}
    ~PlayMagnifierShot() override {
        engine_.reset();
        App::ResetClassState();
    }
    std::shared_ptr<engine::Texture> Shot() { return Capture(); }

    engine::Engine* eng = engine_.get();
    bool opened = opened_;
};

TEST_F(PlayMagnifierShot, InsideTheLensesIsTheEnlargedFrame) {
    ASSERT_TRUE(opened) << "the offscreen window did not open";
    scr::level = std::make_shared<levelobj>("", "");
    DrawObjects::ScrResChged();
    // The play canvas with the frame, as the play scene has it, and the glass over it.
    engine::Object* root = engine::ui::CreateCanvas("GameCanvas", 0)->object();
    engine::ui::Image* video = engine::ui::CreateImage("VideoImage", root);
    engine::ui::RectOf(video->object())->Stretch();
    video->texture = Frame();
    engine::Object* game = engine::Object::Create("GameController");
    MagnGlassControl* mgc = BuildMagnifier(game, game->AddComponent<GameDisplay>(), nullptr);
    eng->Step();
    const auto plain = Shot();
    ASSERT_TRUE(plain);
    // The rings' pictures (content sprites, not in this test's folder) are not what is
    // compared: clear, they leave the lenses' insides to the effect.
    for (const MagnLens* l : {&mgc->MGCircle, &mgc->MGCircleClone})
        if (l->CircleSprite)
            l->CircleSprite->color.a = 0;

    mgc->SwitchMagnifyGlass();
    for (int i = 0; i < 12; ++i)  // the opening pop, 0.4 s
        eng->Step();
    const auto lens = Shot();
    ASSERT_TRUE(lens);
    // What is drawn over the effect (the lens's handles and ring, the glass's buttons) is
    // left out of the comparison.
    std::vector<engine::ui::Rect> over;
    for (const auto& c : engine::ui::CollectDrawList())
        if (c.sortingOrder >= 1) {
            if (c.kind == engine::ui::DrawCommand::Kind::Image && c.color.a > 0)
                over.push_back(c.rect);
            for (Vec2 q : c.points)
                over.push_back({q.x - 4, q.y - 4, 8, 8});
        }
    auto covered = [&](Vec2 q) {
        for (const auto& r : over)
            if (q.x >= r.x - 1 && q.x <= r.xMax() + 1 && q.y >= r.y - 1 && q.y <= r.yMax() + 1)
                return true;
        return false;
    };
    const MagnGlProperties& p = *mgc->MgGlProp;
    ASSERT_FLOAT_EQ(p.m_Amount, 0.5f);
    const Vec2 centres[2] = {{p.m_MouseX, p.m_MouseY},
                             {p.m_MouseX + p.Offset.x, p.m_MouseY + p.Offset.y}};
    // The circle drawn is 0.48 of the ring, 1.12 times the lens's diameter; the ring's
    // outline lies outside it.
    const Vec2 radius{0.48f * 1.12f * 2 * p.m_RadiusX * kWidth,
                      0.48f * 1.12f * 2 * p.m_RadiusY * kHeight};
    int inside = 0, mismatched = 0;
    for (int y = 1; y < kHeight - 1; y += 3)
        for (int x = 1; x < kWidth - 1; x += 3) {
            const Vec2 s{x + 0.5f, y + 0.5f};
            if (covered(s))
                continue;
            for (const Vec2 c : centres) {
                const float dx = (s.x - c.x) / radius.x, dy = (s.y - c.y) / radius.y;
                if (dx * dx + dy * dy >= 0.9f * 0.9f)
                    continue;
                ++inside;
                // The software renderer's texture mapping may land a pixel or two off: one
                // of the 5 x 5 about the point.
                const Vec2 from = c + (s - c) * (1 - p.m_Amount);
                const int fx = static_cast<int>(std::floor(from.x));
                const int fy = static_cast<int>(std::floor(from.y));
                bool found = false;
                for (int oy = -2; oy <= 2 && !found; ++oy)
                    for (int ox = -2; ox <= 2 && !found; ++ox)
                        found = Near(Pixel(*lens, x, y), Pixel(*plain, fx + ox, fy + oy), 2);
                if (!found)
                    ++mismatched;
            }
        }
    EXPECT_GT(inside, 500);
    EXPECT_EQ(mismatched, 0) << "of " << inside;
    // Far from both lenses (the screen's top corners): unchanged.
    for (auto [x, y] : {std::pair{5, kHeight - 5}, {kWidth - 5, kHeight - 5}})
        EXPECT_TRUE(Near(Pixel(*lens, x, y), Pixel(*plain, x, y), 0)) << x << "," << y;
}

}  // namespace
