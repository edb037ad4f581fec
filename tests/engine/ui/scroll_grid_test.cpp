// The virtualised grid: few holders for many items, recycled while scrolling, dragging over
// cell buttons scrolls instead of clicking.
#include "engine/ui/scroll_grid.h"
#include "engine/core/input.h"
#include "engine/ui/builders.h"
#include "engine/ui/event_system.h"
#include "engine/ui/testing.h"
#include "ui_fixture.h"

#include <map>
#include <set>
#include <string>

namespace {

using namespace engine;
using namespace engine::ui;

// 1000 items in 3 columns of 100 x 100 cells, in a viewport 300 wide and 250 high at the
// bottom left of the screen (no scaler: one unit a pixel).
class UiScrollGridTest : public uitest::UiTest {
  protected:
    UiScrollGridTest() {
        Canvas* canvas = CreateCanvas("Canvas");
        grid = CreateScrollGrid("Grid", canvas->object());
        RectOf(grid->object())->Place({0, 0}, {300, 250});
        grid->cellSize = {100, 100};
        grid->SetColumns(3);
        grid->createHolder = [](Object* content) {
            Button* b = CreateButton("Cell", content, "");
            return b->object();
        };
        grid->bindItem = [this](Object* holder, int index) {
            bound[holder] = index;
            holder->FindChild("Text")->GetComponent<Label>()->text =
                "Item " + std::to_string(index);
            auto* button = holder->GetComponent<Button>();
            button->onClick.Clear();
            button->onClick.Add([this, index] { clicked = index; });
        };
        grid->SetItemCount(1000);
    }
    // The item shown at a screen point, from the holder found there.
    int ItemAt(Vec2 p) {
        Object* o = EventSystem::RaycastTop(p);
        while (o && !o->GetComponent<ScrollGridCell>())
            o = o->parent();
        return o ? o->GetComponent<ScrollGridCell>()->itemIndex : -1;
    }
    ScrollGrid* grid = nullptr;
    std::map<Object*, int> bound;
    int clicked = -1;
};

TEST_F(UiScrollGridTest, OnlyVisibleRowsHaveHoldersAndScrollingRecyclesThem) {
    // Rows 0..2 overlap the 250-high viewport: 9 holders.
    EXPECT_EQ(grid->holderCount(), 9);
    EXPECT_EQ(grid->bindCount(), 9);
    EXPECT_EQ(ItemAt({50, 200}), 0);  // top left
    EXPECT_EQ(ItemAt({250, 200}), 2);
    EXPECT_EQ(ItemAt({150, 100}), 4);
    EXPECT_NEAR(grid->maxScrollOffset(), 334 * 100 - 250, 1e-3f);
    // Half a row scrolled: the first row's cells reach above the viewport, where the mask
    // hides them from taps as well as from drawing.
    grid->SetScrollOffset(50);
    EXPECT_EQ(ItemAt({50, 240}), 0);
    EXPECT_EQ(ItemAt({50, 270}), -1);
    EXPECT_EQ(EventSystem::RaycastTop({50, 270}), nullptr);
    grid->SetScrollOffset(0);

    // Scroll through the whole list in steps.
    std::set<int> seen;
    for (float off = 0; off <= grid->maxScrollOffset() + 1; off += 37) {
        grid->SetScrollOffset(off);
        for (Object* hld : grid->visibleHolders())
            seen.insert(hld->GetComponent<ScrollGridCell>()->itemIndex);
    }
    grid->SetNormalizedPosition(0);
    h.RunFrames(1);
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_LE(grid->holderCount(), 12);  // never more than four rows' worth
    EXPECT_GE(grid->bindCount(), 1000);
    EXPECT_LT(grid->bindCount(), 1000 + 12 * 2);  // each item bound about once
    EXPECT_FLOAT_EQ(grid->scrollOffset(), grid->maxScrollOffset());
    EXPECT_EQ(ItemAt({50, 10}), 999);  // the last row's first cell, at the bottom left
    ASSERT_NE(grid->HolderFor(999), nullptr);
    EXPECT_EQ(bound[grid->HolderFor(999)], 999);
    EXPECT_EQ(grid->HolderFor(999)->FindChild("Text")->GetComponent<Label>()->text, "Item 999");
    EXPECT_EQ(grid->HolderFor(0), nullptr);
}

TEST_F(UiScrollGridTest, ATapOnACellClicksItAndADragScrollsWithoutClicking) {
    grid->ScrollTo(30);  // row 10 at the top
    EXPECT_FLOAT_EQ(grid->scrollOffset(), 1000);
    EXPECT_EQ(ItemAt({50, 200}), 30);
    h.Tap(150, 200);
    EXPECT_EQ(clicked, 31);

    clicked = -1;
    Input::PointerDown(0, {150, 100});
    h.RunFrames(1);
    Input::PointerMove(0, {150, 160});  // up by 60 pixels: later rows come in
    h.RunFrames(1);
    Input::PointerUp(0, {150, 160});
    h.RunFrames(1);
    EXPECT_EQ(clicked, -1);
    EXPECT_FLOAT_EQ(grid->scrollOffset(), 1060);

    // The mouse wheel over the grid scrolls back up.
    Input::PointerMove(Input::kMouse, {100, 100});
    Input::Scroll(1);
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(grid->scrollOffset(), 1000);
}

TEST_F(UiScrollGridTest, ChangingTheItemsRebindsAndDropsHoldersOutOfRange) {
    grid->SetScrollOffset(5000);
    grid->SetItemCount(4);  // two rows left; the offset goes back to the top
    EXPECT_FLOAT_EQ(grid->scrollOffset(), 0);
    EXPECT_EQ(grid->visibleHolders().size(), 4u);
    EXPECT_EQ(ItemAt({50, 100}), 3);
    const int before = grid->bindCount();
    grid->Refresh();
    EXPECT_EQ(grid->bindCount(), before + 4);
    grid->SetColumns(2);
    EXPECT_EQ(ItemAt({150, 100}), 3);  // second row, second column
}

}  // namespace
