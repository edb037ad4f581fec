// The puzzle's frame lines and the pool of outline renderers with its colour band.
#include "engine/core/device.h"
#include "engine/testing/harness.h"
#include "moszel/edge_lines_control.h"
#include "moszel/grid_properties.h"
#include "play/draw_objects.h"

#include <gtest/gtest.h>

namespace {

// Fixture with one object holding the grid and the line control, four frame lines and a parent for
// the outlines. The harness is a member, so it exists before the constructor's body creates
// objects and runs a frame.
class EdgeLines : public ::testing::Test {
  protected:
    EdgeLines() {
        engine::Screen::Set(1920, 1080, 96);
        // DrawObjects is told of the new size before anything reads the corners and panel sizes
        // derived from it.
        DrawObjects::ScrResChged();
        engine::Object* game = engine::Object::Create("MoszelMain");
        grid = game->AddComponent<MZGridProperties>();
        // Unequal counts, so a mix-up of tile width and tile height does not go unnoticed.
        grid->MZGP.XSize = 4;
        grid->MZGP.YSize = 3;
        edges = game->AddComponent<EdgeLinesControl>();
        for (std::size_t i = 0; i < 4; ++i) {
            engine::Object* o = engine::Object::Create("Line" + std::to_string(i));
            o->AddComponent<engine::LineRenderer>();
            // The lines are handed over before the first frame. LineCtrl, which Line()
            // dereferences, is not filled here but by the control.
            edges->LineObjects[i] = o;
        }
        edges->lineRendererPrefabParent = engine::Object::Create("Outlines");
        h.RunFrames(1);
    }
    bool Shown(int i) const {
        return edges->LineObjects[static_cast<std::size_t>(i)]->activeSelf();
    }
    engine::LineRenderer& Line(int i) { return *edges->LineCtrl[static_cast<std::size_t>(i)]; }

    engine::testing::Harness h;
    MZGridProperties* grid = nullptr;
    EdgeLinesControl* edges = nullptr;
};

// Checks a point as an offset from a corner of the picture; z is left unchecked.
void ExpectPoint(const engine::Vec3& p, engine::Vec2 corner, float dx, float dy) {
    EXPECT_FLOAT_EQ(p.x, corner.x + dx);
    EXPECT_FLOAT_EQ(p.y, corner.y + dy);
}

TEST_F(EdgeLines, BordersStopATileShortOfEachCorner) {
    edges->ChangeCorners(true, false);
    // The lines lie inside the picture by one hundredth of its height, 10.8 for a height of 1080.
    const float m = 0.01f * DrawObjects::VidHeightScreen();
    const float pw = grid->GetPanelScreenWidth(), ph = grid->GetPanelScreenHeight();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Shown(i));
        EXPECT_EQ(Line(i).positionCount(), 2);
        EXPECT_FALSE(Line(i).loop);
    }
    // Screen y grows upwards, so the top line is moved by -m and the bottom one by +m. With four
    // columns, the top line starts one tile after the left corner and ends one before the right,
    // leaving the two middle columns.
    ExpectPoint(Line(EdgeLinesControl::Top).GetPosition(0), DrawObjects::VidTopLeftScreen(), pw,
                -m);
    ExpectPoint(Line(EdgeLinesControl::Top).GetPosition(1), DrawObjects::VidTopRightScreen(), -pw,
                -m);
    ExpectPoint(Line(EdgeLinesControl::Bottom).GetPosition(0), DrawObjects::VidBottomLeftScreen(),
                pw, m);
    // The side lines run from top to bottom: the left one ends a tile above its lower corner, the
    // right one starts a tile below its upper corner.
    ExpectPoint(Line(EdgeLinesControl::Left).GetPosition(1), DrawObjects::VidBottomLeftScreen(), m,
                ph);
    ExpectPoint(Line(EdgeLinesControl::Right).GetPosition(0), DrawObjects::VidTopRightScreen(), -m,
                -ph);
}

TEST_F(EdgeLines, CornersDrawOneRectangleAndNeitherDrawsNothing) {
    // Once corners are asked for, the borders flag makes no difference to what is drawn.
    for (bool borders : {false, true}) {
        edges->ChangeCorners(borders, true);
        EXPECT_TRUE(Shown(EdgeLinesControl::Top));
        for (int i : {1, 2, 3})
            EXPECT_FALSE(Shown(i));
        // The top renderer is reused for the whole rectangle: four points, with loop closing the
        // fourth side. The other three would only draw over it, so they are hidden.
        EXPECT_EQ(Line(EdgeLinesControl::Top).positionCount(), 4);
        EXPECT_TRUE(Line(EdgeLinesControl::Top).loop);
    }
    edges->ChangeCorners(false, false);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Shown(i));
    EXPECT_FALSE(edges->pBorders);
}

TEST_F(EdgeLines, ThePoolGrowsOnlyAndTheBandSwings) {
    // White, then yellow. Yellow has no blue, so a blue of 1 in the band's last key below can only
    // be white.
    const engine::Gradient outline{{{0.25f, {1, 1, 1, 1}}, {0.75f, {1, 1, 0, 1}}}};
    std::vector<EdgeLinesControl::PointArray> five(5, {{0, 0, 0}, {10, 0, 0}});
    auto used = edges->SetUpLineRenders(five, true, 3, outline);
    ASSERT_EQ(used.size(), 5u);
    EXPECT_EQ(used[0]->colorGradient.keys.size(), 3u);
    EXPECT_FLOAT_EQ(used[0]->colorGradient.keys[1].time, 0.4f) << "0.2 + Diff";
    EXPECT_FLOAT_EQ(used[0]->colorGradient.keys[2].color.b, 1) << "white after the yellow";
    EXPECT_FLOAT_EQ(used[0]->startWidth, 3);
    // With three lines wanted, the first three renderers are used again and the last two stay in
    // the pool, switched off, for a later and longer set.
    auto three = edges->SetUpLineRenders({five.begin(), five.begin() + 3}, true, 3, outline);
    EXPECT_EQ(three.size(), 3u);
    ASSERT_EQ(edges->AvailableLineRenderers.size(), 5u) << "kept, not destroyed";
    EXPECT_FALSE(edges->AvailableLineRenderers[3]->object()->activeSelf());
    EXPECT_FALSE(edges->AvailableLineRenderers[4]->enabled());
    edges->SetUpLineRenders(five, true, 3, outline);
    EXPECT_EQ(edges->AvailableLineRenderers.size(), 5u) << "no new renderers";

    edges->RotateColorsPositions(three);
    // Both start beyond the far end of the expected range 0.1 to 0.5, so the first sample replaces
    // them.
    float low = 1, high = 0;
    for (int i = 0; i < 300; ++i) {  // 5 s: more than the 4 s period
        h.RunFrames(1);
        // The band covers 0.8 in a period of 240 frames, about 0.0033 a frame on average, so
        // sampling once a frame gets within 0.01 of both turning points.
        low = std::min(low, edges->newpos);
        high = std::max(high, edges->newpos);
    }
    EXPECT_NEAR(low, 0.1f, 0.01f);
    EXPECT_NEAR(high, 0.5f, 0.01f);
    // The swing is written into the renderers themselves: the first key of each colour band sits
    // at newpos.
    EXPECT_FLOAT_EQ(three[1]->colorGradient.keys[0].time, edges->newpos);
    EdgeLinesControl::EnableLineRenders(three, false);
    h.RunFrames(2);
    EXPECT_TRUE(edges->StopRotateColorsPositions) << "no line shown: the band stops";
}

TEST_F(EdgeLines, OutlineRenderersAreCopiesOfTheTemplateUnderTheParent) {
    engine::Object* look = engine::Object::Create("OutlineLook");
    auto* templ = look->AddComponent<engine::LineRenderer>();
    templ->useWorldSpace = true;
    templ->widthMultiplier = 2.5f;
    look->SetActive(false);
    // Set before the first call, as renderers already in the pool are reused and would not take on
    // the template's look.
    edges->lineRendererPrefab = look;
    const engine::Gradient outline{{{0.25f, {1, 1, 1, 1}}, {0.75f, {1, 1, 0, 1}}}};
    auto used = edges->SetUpLineRenders(
        std::vector<EdgeLinesControl::PointArray>(2, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), true, 3,
        outline);
    ASSERT_EQ(used.size(), 2u);
    for (engine::LineRenderer* line : used) {
        EXPECT_NE(line, templ);
        EXPECT_FLOAT_EQ(line->widthMultiplier, 2.5f) << "the template's look";
        EXPECT_TRUE(line->useWorldSpace);
        EXPECT_EQ(line->positionCount(), 3);
        EXPECT_EQ(line->object()->parent(), edges->lineRendererPrefabParent);
        // The template is inactive, yet its copies have to be shown.
        EXPECT_TRUE(line->object()->activeSelf());
    }
    EXPECT_FALSE(look->activeSelf()) << "the template itself is never shown";
    // The points went into the copies only, so the template stays clean for the next one.
    EXPECT_TRUE(templ->positions().empty());
}

}  // namespace
