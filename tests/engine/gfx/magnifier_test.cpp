// The magnifier's mapping, pass by pass: which frame point a screen point shows inside and
// outside the lens and its twin, and in each half under the pinch zoom; and that the
// regions a backend draws carry the same mapping at their vertices.
#include "engine/gfx/magnifier.h"
#include "engine/testing/cases.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace engine::magnifier;
using engine::testing::PrintTo;

constexpr Vec2 kScreen{1280, 720};

// A lens at (320, 360) and its twin at (960, 360), radii 0.1 of the width and 0.2 of the
// height (128 x 144 pixels).
Params TwoLenses(int pass, float amount) {
    Params p;
    p.pass = pass;
    p.circles[0] = {amount, {0.25f, 0.5f, 0.1f, 0.2f}};
    p.circles[1] = {amount, {0.75f, 0.5f, 0.1f, 0.2f}};
    return p;
}

// Pinch zoom at magnification z with the pan and second-half offset in pixels.
Params Pinch(int pass, float z, Vec2 pan, Vec2 offset) {
    Params p;
    p.pass = pass;
    const float a = 1 - 1 / z;
    p.circles[0] = {a, {pan.x / kScreen.x, pan.y / kScreen.y, 0.1f, 0.1f}};
    p.circles[1] = {a, {offset.x / kScreen.x, offset.y / kScreen.y, 0.1f, 0.1f}};
    return p;
}

struct MapCase {
    const char* name;
    Params params;
    Vec2 screen;
    Vec2 source;
};

class Mapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(Mapping, ScreenPointShowsFramePoint) {
    const MapCase& c = GetParam();
    const Vec2 got = SourcePoint(c.params, c.screen, kScreen);
    EXPECT_NEAR(got.x, c.source.x, 0.01) << c.name;
    EXPECT_NEAR(got.y, c.source.y, 0.01) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Passes, Mapping,
    ::testing::Values(
        // Lens, amount 0.5: halfway to the centre inside, unchanged outside.
        MapCase{"lens centre", TwoLenses(Lens, 0.5f), {320, 360}, {320, 360}},
        MapCase{"lens inside", TwoLenses(Lens, 0.5f), {400, 400}, {360, 380}},
        MapCase{"lens just inside edge", TwoLenses(Lens, 0.5f), {447, 360}, {383.5f, 360}},
        MapCase{"lens outside", TwoLenses(Lens, 0.5f), {449, 360}, {449, 360}},
        MapCase{"lens outside diagonal", TwoLenses(Lens, 0.5f), {420, 460}, {420, 460}},
        MapCase{"twin inside", TwoLenses(Lens, 0.5f), {900, 300}, {930, 330}},
        MapCase{"between the lenses", TwoLenses(Lens, 0.5f), {640, 360}, {640, 360}},
        // Amount 0.75 (four times): a quarter of the way.
        MapCase{"lens strong", TwoLenses(Lens, 0.75f), {400, 400}, {340, 370}},
        MapCase{"mirrored lens", TwoLenses(LensMirrored, 0.5f), {400, 400}, {360, 380}},
        MapCase{"mirrored twin", TwoLenses(LensMirrored, 0.75f), {1000, 400}, {970, 370}},
        // No effect pass: unchanged everywhere.
        MapCase{"no pass", TwoLenses(0, 0.5f), {400, 400}, {400, 400}},
        // Pinch side by side, twice, pan (100, 50), second-half offset -80 (a 1200-wide
        // video): the left half enlarges from the origin after the pan...
        MapCase{
            "pinch left", Pinch(PinchSideBySide, 2, {100, 50}, {-80, 0}), {200, 100}, {150, 75}},
        MapCase{
            "pinch left edge", Pinch(PinchSideBySide, 2, {100, 50}, {-80, 0}), {640, 0}, {370, 25}},
        // ... the right half from x 640 of the screen onto its own half of the frame.
        MapCase{
            "pinch right", Pinch(PinchSideBySide, 2, {100, 50}, {-80, 0}), {700, 100}, {680, 75}},
        MapCase{"pinch right strong",
                Pinch(PinchSideBySide, 4, {300, 0}, {-160, 0}),
                {700, 100},
                {690, 25}},
        // One above the other: the split is at y 360.
        MapCase{"pinch below", Pinch(PinchAbove, 2, {40, 20}, {0, 0}), {100, 300}, {70, 160}},
        MapCase{"pinch above", Pinch(PinchAbove, 2, {40, 20}, {0, 0}), {100, 400}, {70, 390}}),
    engine::testing::CaseName());

TEST(MagnifierRegions, VerticesCarryTheMapping) {
    for (const Params& p : {TwoLenses(Lens, 0.5f), TwoLenses(LensMirrored, 0.75f),
                            Pinch(PinchSideBySide, 2, {100, 50}, {-80, 0}),
                            Pinch(PinchAbove, 3, {10, 30}, {0, -20})}) {
        const auto regions = Regions(p, kScreen, 32);
        ASSERT_EQ(regions.size(), 2u) << p.pass;
        for (const auto& r : regions) {
            ASSERT_EQ(r.screen.size(), r.source.size());
            // The mapping is affine inside a region, so the mean of its vertices shows the
            // mean of their frame points, as SourcePoint says.
            Vec2 screenMean, sourceMean;
            for (std::size_t i = 0; i < r.screen.size(); ++i) {
                screenMean = screenMean + r.screen[i] * (1.0f / r.screen.size());
                sourceMean = sourceMean + r.source[i] * (1.0f / r.screen.size());
            }
            const Vec2 mapped = SourcePoint(p, screenMean, kScreen);
            EXPECT_NEAR(mapped.x, sourceMean.x, 0.05) << p.pass;
            EXPECT_NEAR(mapped.y, sourceMean.y, 0.05) << p.pass;
        }
    }
    EXPECT_TRUE(Regions(TwoLenses(0, 0.5f), kScreen).empty());
}

TEST(MagnifierParams, ReadBackByName) {
    ImageEffect effect(kShader);
    Write(effect, TwoLenses(LensMirrored, 0.4f));
    EXPECT_EQ(effect.pass, 4);
    EXPECT_FLOAT_EQ(effect.GetFloat("_SimpleAmount1"), 0.4f);
    EXPECT_FLOAT_EQ(effect.GetFloat("_SimpleAmount2"), 0.4f);
    EXPECT_EQ(effect.GetVector("_SimpleCenterRadial2"), (Vec4{0.75f, 0.5f, 0.1f, 0.2f}));
    const Params back = Read(effect);
    EXPECT_EQ(back.circles[0].centerRadial, (Vec4{0.25f, 0.5f, 0.1f, 0.2f}));
}

TEST(ScreenEffect, DrawnOnlyWhileEnabledAndClearedByItsOwner) {
    auto mine = std::make_shared<ImageEffect>(kShader);
    ScreenEffect::Set(mine);
    EXPECT_FALSE(ScreenEffect::Drawn());
    mine->enabled = true;
    mine->pass = 2;
    ASSERT_TRUE(ScreenEffect::Drawn());
    EXPECT_EQ(ScreenEffect::Drawn()->pass, 2);
    ImageEffect other(kShader);
    ScreenEffect::Clear(&other);
    EXPECT_EQ(ScreenEffect::Current(), mine);
    ScreenEffect::Clear(mine.get());
    EXPECT_EQ(ScreenEffect::Current(), nullptr);
}

}  // namespace
