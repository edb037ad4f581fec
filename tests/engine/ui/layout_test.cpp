// Rectangles from anchors, pivot, size and scale under a canvas scaler, grid layouts, and
// what the draw list carries.
#include "engine/core/device.h"
#include "engine/gfx/line_renderer.h"
#include "engine/testing/cases.h"
#include "engine/ui/builders.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/testing.h"
#include "ui_fixture.h"

#include <cmath>

namespace {

using ::engine::testing::PrintTo;

using namespace engine;
using namespace engine::ui;
namespace uit = engine::ui::testing;

// Checks each side on its own, so a failure names the side that is off. GoogleTest gives the line
// in this helper, not the caller's. Pixel rectangles may need a wider eps, since scaling
// multiplies the rounding error.
void ExpectRect(const Rect& r, float x, float y, float w, float hgt, float eps = 1e-3f) {
    EXPECT_NEAR(r.x, x, eps);
    EXPECT_NEAR(r.y, y, eps);
    EXPECT_NEAR(r.width, w, eps);
    EXPECT_NEAR(r.height, hgt, eps);
}

struct ScalerCase {
    const char* name;
    int width, height;
    // 0 follows the width, 1 the height, and values between blend the two.
    float match;
    // Expected pixels per canvas unit. The halfway case is the geometric mean, sqrt(1.6 x 1.2) =
    // 1.3856, and not the plain average of 1.4.
    float factor;
};

using UiLayout = uitest::UiTest;

class UiScalerLayout : public uitest::UiTest, public ::testing::WithParamInterface<ScalerCase> {};

// Reference 800 x 600: at 1600 x 1200 both sides double; at 1280 x 720 the width scales by
// 1.6 and the height by 1.2, and the match picks one of them.
INSTANTIATE_TEST_SUITE_P(Screens, UiScalerLayout,
                         ::testing::Values(ScalerCase{"DoubleMatchingWidth", 1600, 1200, 0, 2.0f},
                                           ScalerCase{"DoubleMatchingHeight", 1600, 1200, 1, 2.0f},
                                           ScalerCase{"WideMatchingWidth", 1280, 720, 0, 1.6f},
                                           ScalerCase{"WideMatchingHeight", 1280, 720, 1, 1.2f},
                                           ScalerCase{"WideHalfway", 1280, 720, 0.5f, 1.3856406f}),
                         ::engine::testing::CaseName());

// All expectations are written in terms of the canvas size in units, so the same layout is checked
// for every screen and match. Rectangles are read straight after each change, with no frame run
// between.
TEST_P(UiScalerLayout, AnchorsPivotAndSizeGiveScreenRects) {
    const auto p = GetParam();
    Screen::Set(p.width, p.height, 96);
    Canvas* canvas = CreateCanvas("Canvas", 0, {800, 600}, p.match);
    Object* root = canvas->object();
    // Stops the test here if the factor is wrong, since every number below is derived from it.
    ASSERT_NEAR(canvas->scaleFactor(), p.factor, 1e-4f);
    // The canvas size in units: 1280 x 720 gives 800 x 450 at factor 1.6 and about 1067 x 600 at
    // 1.2.
    const float W = p.width / p.factor, H = p.height / p.factor;

    // Top-right corner, 10 units in.
    RectTransform* corner = CreateElement("Corner", root);
    // Place() uses the anchor as the pivot too, so the offset moves the box's top right corner: it
    // ends 10 short of the canvas edge and starts at W - 110.
    corner->Place({1, 1}, {100, 50}, {-10, -10});
    ExpectRect(corner->canvasRect(), W - 110, H - 60, 100, 50);
    ExpectRect(corner->screenRect(), (W - 110) * p.factor, (H - 60) * p.factor, 100 * p.factor,
               50 * p.factor, 1e-2f);

    // Stretched with insets: follows the canvas size.
    RectTransform* panel = CreateElement("Panel", root);
    // The first pair is added to the lower left corner and the second to the upper right, so
    // insets at the far side are negative.
    panel->Stretch({20, 30}, {-20, -30});
    ExpectRect(panel->canvasRect(), 20, 30, W - 40, H - 60);
    EXPECT_NEAR(panel->offsetMin().x, 20, 1e-4f);
    EXPECT_NEAR(panel->offsetMax().y, -30, 1e-4f);

    // Anchors apart on x only, pivot at the bottom: width from the anchors, height own.
    RectTransform* bar = CreateElement("Bar", root);
    bar->anchorMin = {0.25f, 0};
    bar->anchorMax = {0.75f, 0};
    bar->pivot = {0.5f, 0};
    // With the anchors apart, x is added to the distance between them, while y is the full height
    // because the anchors meet there.
    bar->sizeDelta = {-10, 40};
    bar->SetAnchoredPosition({5, 8});
    // For W = 800 the anchors are at 200 and 600, so the width is 390. The pivot is at 400 + 5 and
    // half the width goes left of it, which gives 210.
    ExpectRect(bar->canvasRect(), 0.25f * W + 5 + 5, 8, 0.5f * W - 10, 40);

    // A child of the corner box, scaled with it about the corner's pivot (its top right).
    corner->object()->transform.localScale = {2, 2, 1};
    RectTransform* dot = CreateElement("Dot", corner->object());
    dot->Place({0, 0}, {10, 10}, {5, 5});
    ExpectRect(corner->canvasRect(), W - 210, H - 110, 200, 100);
    // The parent's scale doubles the child's offset as well as its size: 5 becomes 10 from the
    // corner box's left edge, and 10 x 10 becomes 20 x 20.
    ExpectRect(dot->canvasRect(), W - 200, H - 100, 20, 20);
    EXPECT_EQ(dot->canvas(), canvas);
}

TEST_F(UiLayout, ScreenPointsMapToLocalPointsAndBack) {
    Canvas* canvas = CreateCanvas("Canvas", 0, {640, 360}, 0);  // factor 2 on 1280 x 720
    RectTransform* box = CreateElement("Box", canvas->object());
    box->Place({0, 0}, {100, 100}, {50, 50});
    // Changing the pivot keeps the anchored position, so the box moves from 50..150 to 0..100
    // units on both axes.
    box->pivot = {0.5f, 0.5f};
    // The pivot (the box's centre) is at (50, 50) units: (100, 100) pixels.
    Vec2 local = box->ScreenToLocal({100, 100});
    EXPECT_NEAR(local.x, 0, 1e-4f);
    EXPECT_NEAR(local.y, 0, 1e-4f);
    // Pixels are taken relative to the pivot and divided by the factor: (200 - 100) / 2 = 50 and
    // (0 - 100) / 2 = -50.
    local = box->ScreenToLocal({200, 0});
    EXPECT_NEAR(local.x, 50, 1e-4f);
    EXPECT_NEAR(local.y, -50, 1e-4f);
    // The way back multiplies: 100 + 10 x 2 = 120 and 100 - 20 x 2 = 60.
    Vec2 back = box->LocalToScreen({10, -20});
    EXPECT_NEAR(back.x, 120, 1e-3f);
    EXPECT_NEAR(back.y, 60, 1e-3f);
    auto corners = box->screenCorners();
    EXPECT_EQ(corners[3], (Vec2{200, 0}));  // bottom right
}

TEST_F(UiLayout, GridLayoutPlacesActiveChildrenRowByRow) {
    Canvas* canvas = CreateCanvas("Canvas");
    RectTransform* area = CreateElement("Area", canvas->object());
    // At the canvas origin and without a scaler, so the cell positions below read the same in
    // area, canvas and screen coordinates.
    area->Place({0, 0}, {400, 400});
    auto* grid = area->object()->AddComponent<GridLayout>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    // The first value is the left padding and the third the top one, as the first cell shows at x
    // = 20 and 30 below the top.
    grid->padding = {20, 0, 30, 0};
    grid->constraint = GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(CreateElement("Cell" + std::to_string(i), area->object()));
    // Leaves 0, 2, 3 and 4, so Cell2 moves up into the second column of the first row.
    cells[1]->object()->SetActive(false);  // inactive children take no cell

    // Rows are filled downwards while y points up, so cells are measured down from here and their
    // rectangles start at the lower edge.
    const float top = 400 - 30;
    ExpectRect(cells[0]->canvasRect(), 20, top - 50, 100, 50);
    ExpectRect(cells[2]->canvasRect(), 130, top - 50, 100, 50);
    // One row lower: a cell of 50, the spacing of 5 and another cell of 50 make 105.
    ExpectRect(cells[3]->canvasRect(), 20, top - 105, 100, 50);
    ExpectRect(cells[4]->canvasRect(), 130, top - 105, 100, 50);

    // Flexible: as many columns as fit the width; centred block.
    grid->constraint = GridLayout::Constraint::Flexible;
    grid->padding = {};
    grid->childAlignment = TextAnchor::UpperCenter;
    area->sizeDelta = {250, 400};
    // Two cells with their spacing take 210 of the 250; a third would need 320.
    EXPECT_EQ(grid->Columns(4, 250), 2);
    ExpectRect(cells[0]->canvasRect(), 20, 350, 100, 50);  // (250 - 210) / 2 = 20 from the left
    // The draw walk places the cells as the rectangles say, and drawn images hit there.
    auto* img = cells[4]->object()->AddComponent<Image>();
    auto drawn = uit::Drawn("Cell4");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].rect, cells[4]->screenRect());
    EXPECT_EQ(EventSystem::RaycastTop(cells[4]->screenRect().center()), img->object());
}

TEST_F(UiLayout, DrawListFollowsSortOrderSiblingsAndGroupAlpha) {
    // Created first but sorted last, so the expected order can only come from the sort order.
    Canvas* top = CreateCanvas("Top", 5);
    Canvas* base = CreateCanvas("Base", 0);
    Image* a = CreateImage("A", base->object(), {1, 0, 0, 1});
    Image* b = CreateImage("B", base->object(), {0, 1, 0, 0.8f});
    Image* hidden = CreateImage("Hidden", base->object());
    hidden->object()->SetActive(false);
    Image* overlay = CreateImage("Overlay", top->object());
    // A child of A, so it is drawn right after its parent and before A's next sibling B.
    Label* caption = CreateLabel("Caption", a->object(), "<b>Hi</b>", 20);
    auto* group = b->object()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    b->SetFill(0.25f, FillMethod::Radial360);
    b->texture = Texture::Create(4, 4);

    auto list = CollectDrawList();
    std::vector<std::string> names;
    for (auto& c : list)
        names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "Caption", "B", "Overlay"}));
    // The image's own alpha times that of its group: 0.8 x 0.5.
    EXPECT_FLOAT_EQ(list[2].color.a, 0.4f);
    EXPECT_EQ(list[2].imageType, ImageType::Filled);
    EXPECT_FLOAT_EQ(list[2].fillAmount, 0.25f);
    EXPECT_EQ(list[2].texture, b->texture);
    EXPECT_EQ(list[1].kind, DrawCommand::Kind::Text);
    // The command is flagged as rich text, while PlainText() gives the caption without its tags.
    EXPECT_TRUE(list[1].richText);
    EXPECT_EQ(caption->PlainText(), "Hi");

    // A later sibling is drawn later; moving it first changes that.
    b->object()->SetAsFirstSibling();
    EXPECT_EQ(CollectDrawList().front().name, "B");
    (void)overlay;
}

TEST_F(UiLayout, DrawListScalesFontsAndClipsUnderMasks) {
    Canvas* canvas = CreateCanvas("Canvas", 0, {640, 360}, 0);  // 2 pixels a unit
    Image* view = CreateImage("View", canvas->object());
    RectOf(view->object())->Place({0, 0}, {100, 100});
    view->object()->AddComponent<RectMask>();
    Label* text = CreateLabel("Text", view->object(), "hello", 12);
    // Three times as wide as the masked view, so that it has something to clip.
    RectOf(text->object())->Place({0, 0}, {300, 20});
    auto drawn = uit::Drawn("Text");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].fontSize, 24);
    EXPECT_TRUE(drawn[0].clipped);
    // The mask's 100 x 100 units in pixels. The text's rectangle keeps its full 600 x 40, as the
    // clip is carried beside it and does not trim it.
    ExpectRect(drawn[0].clip, 0, 0, 200, 200);
    ExpectRect(drawn[0].rect, 0, 0, 600, 40);
}

TEST_F(UiLayout, LineRendererPointsFollowTheElementScale) {
    Canvas* canvas = CreateCanvas("Canvas", 0, {640, 360}, 0);  // 2 pixels a unit
    RectTransform* ring = CreateElement("Ring", canvas->object());
    ring->Place({0.5f, 0.5f}, {10, 10});  // pivot at the screen centre, (640, 360) px
    ring->object()->transform.localScale = {0.5f, 0.5f, 1};
    auto* line = ring->object()->AddComponent<LineRenderer>();
    // Points are in the element's own units around its pivot, so both the element's scale and the
    // canvas factor apply to them.
    line->SetPositions({{0, 100, 0}, {100, 0, 0}, {0, -100, 0}});
    line->loop = true;
    line->startWidth = 4;
    line->endWidth = 2;
    line->colorGradient = Gradient::Between({1, 0, 0, 1}, {0, 0, 1, 1});

    auto drawn = uit::Drawn("Ring");
    ASSERT_EQ(drawn.size(), 1u);
    const auto& c = drawn[0];
    EXPECT_EQ(c.kind, DrawCommand::Kind::Line);
    // Must hold before the points are indexed below.
    ASSERT_EQ(c.points.size(), 3u);
    EXPECT_EQ(c.points[0], (Vec2{640, 460}));  // 100 units * 0.5 scale * 2 px
    EXPECT_EQ(c.points[1], (Vec2{740, 360}));
    EXPECT_FLOAT_EQ(c.widths[0], 4);  // 4 units * 0.5 * 2
    EXPECT_FLOAT_EQ(c.widths[2], 2);
    // The middle of three points gets the halfway colour: the closing segment of the loop does not
    // count towards the gradient.
    EXPECT_FLOAT_EQ(c.pointColors[1].r, 0.5f);
    EXPECT_FLOAT_EQ(c.pointColors[1].b, 0.5f);
    EXPECT_TRUE(c.loop);
}

}  // namespace
