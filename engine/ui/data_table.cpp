/*
 * Holds a model of columns and rows and, when asked, turns it into header buttons and a ScrollGrid
 * of row holders. Filling touches only the model; StartRenderEngine copies the rows into drawn_,
 * and both BindRow and ClickCell read that copy, so the grid's indices keep matching the rows on
 * screen. Columns are read live. Columns must be added before the rows that use them, since AddRow
 * checks the cell count, and Initialize must come before a drawing.
 */
#include "engine/ui/data_table.h"

#include "engine/core/object.h"
#include "engine/ui/builders.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_grid.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace engine::ui {
namespace {

constexpr float kHeaderHeight = 40;

// A negative limit means no limit. The maximum is applied last and so wins a conflict: automatic
// 200, minimum 300 and maximum 250 give 250.
float WidthOf(const DataTable::Column& c, float automatic) {
    float w = automatic;
    if (c.minWidth >= 0)
        w = std::max(w, c.minWidth);
    if (c.maxWidth >= 0)
        w = std::min(w, c.maxWidth);
    return w;
}

void DestroyChild(Object* parent, const char* name) {
    if (Object* o = parent->FindChild(name)) {
        // Removal waits for the frame's end; a drawing later in this frame must not find it.
        o->SetName(std::string(name) + " (old)");
        o->SetActive(false);
        engine::Destroy(o);
    }
}

}  // namespace

// Does not touch drawn_ or the objects on screen: the old rows stay visible, but clicks on them do
// nothing because the callbacks are empty.
void DataTable::Reset() {
    columns_.clear();
    rows_.clear();
    onRow_ = {};
    onHeader_ = {};
    initialized_ = false;
}

// Rows already drawn stay on screen and clickable until the next drawing.
void DataTable::ClearRows() {
    rows_.clear();
}

void DataTable::AddTextColumn(std::string header, std::string footer, float minWidth,
                              float maxWidth) {
    columns_.push_back({std::move(header), std::move(footer), minWidth, maxWidth});
}

void DataTable::Initialize(RowClick onRow, HeaderClick onHeader) {
    onRow_ = std::move(onRow);
    onHeader_ = std::move(onHeader);
    initialized_ = true;
}

bool DataTable::AddRow(Row row, std::string* error) {
    // Fewer cells than columns are accepted; BindRow leaves the rest blank.
    if (row.cells.size() > columns_.size()) {
        if (error)
            *error = fmt::format("row {} has {} cells for {} columns", row.id, row.cells.size(),
                                 columns_.size());
        return false;
    }
    rows_.push_back(std::move(row));
    return true;
}

bool DataTable::StartRenderEngine(std::string* error) {
    if (!initialized_) {
        if (error)
            *error = "the table is not initialised";
        return false;
    }
    ++renders_;
    // Later AddRow and ClearRows calls change rows_ only, so indices held by the grid stay valid
    // for drawn_.
    drawn_ = rows_;
    drawnRows_ = static_cast<int>(drawn_.size());
    Object* self = object();
    // Column count and widths may have changed: headers and holders are made anew.
    DestroyChild(self, "Headers");
    DestroyChild(self, "Rows");

    float total = 0;
    RectTransform* headers = CreateElement("Headers", self);
    headers->anchorMin = {0, 1};
    headers->anchorMax = {0, 1};
    headers->pivot = {0, 1};
    for (int c = 0; c < ColumnCount(); ++c) {
        const float w = WidthOf(columns_[c], columnWidth);
        Button* b =
            CreateButton(fmt::format("Header {}", c), headers->object(), columns_[c].header);
        // total is the left edge of the next header: widths 200 and 120 give offsets 0 and 200,
        // and a final strip width of 320.
        RectOf(b->object())->Place({0, 1}, {w, kHeaderHeight}, {total, 0});
        if (auto* label = b->object()->FindChild("Text"))
            if (auto* l = label->GetComponent<Label>())
                l->fontSize = fontSize;
        // The click handler holds a Ref instead of this, so a click that arrives after the table
        // is gone finds null.
        Ref<DataTable> table(this);
        b->onClick.Add([table, c] {
            if (DataTable* t = table.get())
                t->ClickHeader(c);
        });
        total += w;
    }
    headers->sizeDelta = {total, kHeaderHeight};

    ScrollGrid* grid = CreateScrollGrid("Rows", self);
    RectOf(grid->object())->Stretch({0, 0}, {0, -kHeaderHeight});
    // At least 1 wide, so that a table without columns still gives the grid a positive cell width.
    grid->cellSize = {std::max(total, 1.0f), rowHeight};
    Ref<DataTable> table(this);
    // Builds an empty holder for any row; the texts come later from BindRow, which finds the cells
    // by the names given here.
    grid->createHolder = [table](Object* content) -> Object* {
        Object* holder = Object::Create("Row", content);
        RectOf(holder);
        DataTable* t = table.get();
        float x = 0;
        for (int c = 0; t && c < t->ColumnCount(); ++c) {
            const float w = WidthOf(t->columns_[c], t->columnWidth);
            Button* cell = CreateButton(fmt::format("Cell {}", c), holder, "");
            RectOf(cell->object())->Place({0, 0.5f}, {w, t->rowHeight}, {x, 0});
            // A clear hit area over the text: the table's own background shows through.
            if (auto* image = cell->object()->GetComponent<Image>())
                image->color = {0, 0, 0, 0};
            if (auto* label = cell->object()->FindChild("Text"))
                if (auto* l = label->GetComponent<Label>()) {
                    l->fontSize = t->fontSize;
                    l->color = t->textColor;
                }
            Object* h = holder;
            // The row index is read from the holder at click time, not captured, because a
            // recycled holder shows different rows as the grid scrolls.
            cell->onClick.Add([table, h, c] {
                auto* at = h->GetComponent<ScrollGridCell>();
                if (DataTable* tt = table.get(); tt && at && at->itemIndex >= 0)
                    tt->ClickCell(at->itemIndex, c);
            });
            x += w;
        }
        return holder;
    };
    grid->bindItem = [table](Object* holder, int index) {
        if (DataTable* t = table.get())
            t->BindRow(holder, index);
    };
    // Set after both callbacks, so they are in place when the grid needs holders for these rows.
    grid->SetItemCount(drawnRows_);
    return true;
}

void DataTable::BindRow(Object* holder, int index) {
    if (index < 0 || index >= drawnRows_)
        return;
    const Row& row = drawn_[index];
    for (int c = 0; c < ColumnCount(); ++c) {
        Object* cell = holder->FindChild(fmt::format("Cell {}", c));
        Object* text = cell ? cell->FindChild("Text") : nullptr;
        // Missing cells are written as empty text, since a recycled holder would otherwise keep
        // the previous row's: with three columns and cells a and b, column 2 is cleared.
        if (auto* label = text ? text->GetComponent<Label>() : nullptr)
            label->text = c < static_cast<int>(row.cells.size()) ? row.cells[c] : "";
    }
}

void DataTable::ClickCell(int row, int column) {
    if (!onRow_ || row < 0 || row >= static_cast<int>(drawn_.size()))
        return;
    // A copy: the callback may redraw the table.
    const Row clicked = drawn_[row];
    onRow_(&clicked, column);
}

// Tells the owner only; the table itself keeps no selected row.
void DataTable::ClearSelection() {
    if (onRow_)
        onRow_(nullptr, -1);
}

void DataTable::ClickHeader(int column) {
    if (onHeader_ && column >= 0 && column < ColumnCount())
        onHeader_(column);
}

}  // namespace engine::ui
