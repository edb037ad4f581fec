// The text table and the tab widget: a table of many rows has holders for the visible ones
// only, a tap on a cell or a header reaches its callback with the row and column, and tabs
// show one content at a time, hide the buttons of the hidden list and raise their event.
#include "engine/ui/data_table.h"
#include "engine/ui/builders.h"
#include "engine/ui/scroll_grid.h"
#include "engine/ui/tab_widget.h"
#include "engine/ui/testing.h"
#include "ui_fixture.h"

#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::ui;
namespace ui = engine::ui;

// A table of two columns and 500 rows, where row i holds "p" with i and twice i. Initialize is
// left to the tests, as one of them checks what happens without it.
class UiDataTableTest : public uitest::UiTest {
  protected:
    UiDataTableTest() {
        Canvas* canvas = CreateCanvas("Canvas");
        RectTransform* area = CreateElement("Area", canvas->object());
        area->Place({0, 0}, {600, 400});
        table = area->object()->AddComponent<DataTable>();
        table->AddTextColumn("Name");
        table->AddTextColumn("Score");
        for (int i = 0; i < 500; ++i)
            EXPECT_TRUE(table->AddRow(
                {std::to_string(i), {"p" + std::to_string(i), std::to_string(i * 2)}}));
    }
    DataTable* table = nullptr;
};

TEST_F(UiDataTableTest, ATableIsDrawnOnlyWhenInitialisedAndKeepsItsRowsToItself) {
    std::string error;
    // Drawing before Initialize is refused, with the reason written to the string passed in.
    EXPECT_FALSE(table->StartRenderEngine(&error));
    EXPECT_FALSE(error.empty());
    // A row must have as many cells as there are columns. A row that does not fit is refused
    // whole, so the count stays at 500.
    EXPECT_FALSE(table->AddRow({"x", {"a", "b", "c"}}, &error));
    EXPECT_NE(error.find("3 cells for 2 columns"), std::string::npos);
    EXPECT_EQ(table->rows().size(), 500u);
}

TEST_F(UiDataTableTest, FewHoldersForManyRowsAndTapsReachTheCallbacks) {
    std::vector<std::pair<std::string, int>> rows;
    std::vector<int> headers;
    table->Initialize(
        [&](const DataTable::Row* row, int column) {
            // The row pointer is null when the selection is cleared, so it is tested before the
            // cells are read.
            rows.push_back({row ? row->cells[0] : "<none>", column});
        },
        [&](int column) { headers.push_back(column); });
    ASSERT_TRUE(table->StartRenderEngine());
    h.RunFrames(2);
    auto* grid = table->object()->FindChild("Rows")->GetComponent<ScrollGrid>();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->itemCount(), 500);
    // Holders are made for the rows in view in an area 400 high and not for all 500, so a small
    // bound is enough to catch one holder per row.
    EXPECT_LT(grid->holderCount(), 30);
    EXPECT_EQ(ui::testing::TextOf("Headers/Header 1"), "Score");

    // Headers are numbered from 0, so Header 1 is the Score column.
    ASSERT_TRUE(ui::testing::Press("Headers/Header 1"));
    EXPECT_EQ(headers, std::vector<int>{1});
    Object* first = grid->HolderFor(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(ui::testing::TextOf("Rows/Content/Row/Cell 0"), "p0");
    // Row holders share the name Row, and the path reaches the one for row 0, as the text "p0"
    // above confirms.
    ASSERT_TRUE(ui::testing::Press("Rows/Content/Row/Cell 1"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].second, 1);
    table->ClearSelection();
    EXPECT_EQ(rows.back(), (std::pair<std::string, int>{"<none>", -1}));

    // Rows added after a drawing wait for the next one.
    table->ClearRows();
    // ClearRows changes the data but not what is drawn, so 500 stays until the next
    // StartRenderEngine.
    EXPECT_EQ(table->drawnRowCount(), 500);
    ASSERT_TRUE(table->StartRenderEngine());
    h.RunFrames(1);
    EXPECT_EQ(table->drawnRowCount(), 0);
    // Two drawings were started; clearing the rows and running frames do not count.
    EXPECT_EQ(table->renderCount(), 2);
}

TEST_F(UiDataTableTest, TabsShowOneContentAndHideTheListedButtons) {
    Canvas* canvas = CreateCanvas("Tabs");
    auto* tabs = canvas->object()->AddComponent<TabWidget>();
    std::vector<Object*> contents;
    for (const char* name : {"One", "Two", "Three"}) {
        contents.push_back(
            CreateElement(std::string(name) + "Content", canvas->object())->object());
        Button* normal = CreateButton(std::string(name) + " Tab", canvas->object(), "");
        Button* active = CreateButton(std::string(name) + " Tab Active", canvas->object(), "");
        // The content was added just before, so size() is 1 for the first tab and the buttons
        // start at x 120, 240 and 360. At 100 wide they leave gaps of 20 and do not cover one
        // another.
        RectOf(normal->object())
            ->Place({0, 0}, {100, 40}, {static_cast<float>(contents.size()) * 120, 0});
        tabs->AddTab(name, normal, active, contents.back());
    }
    int changes = 0;
    tabs->onTabChanged.Add([&] { ++changes; });
    // Tabs are listed here by name, and it takes effect when a tab is selected.
    tabs->hiddenTabs = {"Three"};
    ASSERT_TRUE(tabs->SelectTab("One"));
    h.RunFrames(1);
    ASSERT_TRUE(ui::testing::Press("Two Tab"));
    // Selecting from code raises the event as a press does: one for "One", one for "Two".
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(tabs->selected()->name, "Two");
    EXPECT_FALSE(contents[0]->activeSelf());
    EXPECT_TRUE(contents[1]->activeSelf());
    // A hidden tab loses both of its buttons, while a shown tab swaps them: the selected one shows
    // active and hides normal.
    EXPECT_FALSE(tabs->tabs[2].normal->object()->activeSelf());
    EXPECT_FALSE(tabs->tabs[2].active->object()->activeSelf());
    EXPECT_TRUE(tabs->tabs[1].active->object()->activeSelf());
    EXPECT_FALSE(tabs->tabs[1].normal->object()->activeSelf());
    EXPECT_EQ(TabWidget::ButtonText(tabs->tabs[0].normal.get()), "One");
    // An unknown name is refused with false.
    EXPECT_FALSE(tabs->SelectTab("Four"));
}

}  // namespace
