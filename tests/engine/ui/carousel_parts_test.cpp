// What a carousel is made of: a viewport scrolled sideways by drags over a row of cells, and
// the cells' named looks reached by cross-fades.
#include "engine/core/input.h"
#include "engine/ui/animator.h"
#include "engine/ui/builders.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::ui;

// Ten buttons of 100 x 100 in one row, in a viewport 400 wide at the bottom left (one unit
// a pixel): 600 units of content beyond the viewport.
class UiScrollRectTest : public uitest::UiTest {
  protected:
    UiScrollRectTest() {
        Canvas* canvas = CreateCanvas("Canvas");
        auto* view = CreateElement("View", canvas->object());
        view->Place({0, 0}, {400, 100});
        scroll = view->object()->AddComponent<ScrollRect>();
        Object* content = scroll->content();
        auto* layout = content->AddComponent<GridLayout>();
        layout->cellSize = {100, 100};
        layout->constraint = GridLayout::Constraint::FixedRowCount;
        layout->constraintCount = 1;
        RectOf(content)->sizeDelta = {1000, 0};
        for (int i = 0; i < 10; ++i) {
            Button* b = CreateButton("Cell" + std::to_string(i), content, "");
            b->onClick.Add([this, i] { clicked = i; });
        }
        scroll->onValueChanged.Add([this](float p) { seen.push_back(p); });
        h.RunFrames(1);
    }
    ScrollRect* scroll = nullptr;
    int clicked = -1;
    std::vector<float> seen;
};

TEST_F(UiScrollRectTest, DragsScrollTheRowWithinItsEndsAndTapsStillClick) {
    EXPECT_FLOAT_EQ(scroll->scrollRange(), 600);
    h.Tap(150, 50);
    EXPECT_EQ(clicked, 1);

    // Left by 150 pixels: a quarter of the range; the cells move with the content.
    clicked = -1;
    Input::PointerDown(0, {350, 50});
    h.RunFrames(1);
    Input::PointerMove(0, {200, 50});
    h.RunFrames(1);
    Input::PointerUp(0, {200, 50});
    h.RunFrames(1);
    EXPECT_EQ(clicked, -1) << "a drag is not a click";
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.25f);
    h.Tap(150, 50);
    EXPECT_EQ(clicked, 3) << "150 units of content went past on the left";

    struct Case {
        float asked, kept, contentX;
    };
    for (const Case c :
         {Case{1, 1, -600}, Case{1.5f, 1, -600}, Case{-2, 0, 0}, Case{0.5f, 0.5f, -300}}) {
        scroll->SetHorizontalNormalizedPosition(c.asked);
        EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), c.kept) << c.asked;
        EXPECT_FLOAT_EQ(RectOf(scroll->content())->anchoredPosition().x, c.contentX) << c.asked;
    }
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1, 0, 0.5f})) << "only changes are reported";
}

TEST_F(UiScrollRectTest, ContentThatFitsStaysButThePositionStillMoves) {
    RectOf(scroll->content())->sizeDelta = {300, 0};
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(scroll->scrollRange(), 0);
    scroll->SetHorizontalNormalizedPosition(0.7f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.7f);
    EXPECT_FLOAT_EQ(RectOf(scroll->content())->anchoredPosition().x, 0);
}

using UiAnimatorTest = uitest::UiTest;

TEST_F(UiAnimatorTest, ACrossFadeMovesToTheNamedLookAndThenAnnouncesIt) {
    Canvas* canvas = CreateCanvas("Canvas");
    Object* item = CreateElement("Item", canvas->object())->object();
    auto* animator = item->AddComponent<Animator>();
    animator->AddState("Big", {{2, 2, 1}});
    animator->AddState("Small", {{0.5f, 0.5f, 1}});
    std::vector<std::string> entered;
    animator->onStateEntered.Add([&](const std::string& s) { entered.push_back(s); });

    EXPECT_FALSE(animator->CrossFade("Missing", 0.4)) << "an unknown state";
    EXPECT_EQ(animator->currentState(), "");
    ASSERT_TRUE(animator->CrossFade("Big", 0.4));
    h.RunFrames(4);  // 0.2 s: on its way
    EXPECT_TRUE(animator->isFading());
    EXPECT_GT(item->transform.localScale.x, 1);
    EXPECT_LT(item->transform.localScale.x, 2);
    EXPECT_TRUE(entered.empty());
    h.RunFor(0.4);
    EXPECT_FLOAT_EQ(item->transform.localScale.x, 2);
    EXPECT_EQ(entered, std::vector<std::string>{"Big"});

    // A new fade replaces one under way, which then never arrives; zero seconds is at once.
    ASSERT_TRUE(animator->CrossFade("Small", 0.4));
    h.RunFrames(2);
    ASSERT_TRUE(animator->CrossFade("Big", 0));
    h.RunFor(1);
    EXPECT_FLOAT_EQ(item->transform.localScale.x, 2);
    EXPECT_EQ(entered, (std::vector<std::string>{"Big", "Big"}));
    EXPECT_EQ(animator->currentState(), "Big");

    EXPECT_FALSE(animator->GetBool("select"));
    animator->SetBool("select", true);
    EXPECT_TRUE(animator->GetBool("select"));
}

}  // namespace
