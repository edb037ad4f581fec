/*
 * Computes a grid's cells by arithmetic alone and moves no child. PreferredSize and CellRect both
 * take their columns from Columns and round rows up alike, so a measured size fits the placed
 * cells when count and width are the same. IsLayoutChild decides which children count.
 */
#include "engine/ui/grid_layout.h"

#include "engine/ui/layout_element.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

bool GridLayout::IsLayoutChild(const Object* child) {
    if (!child || child->destroyed() || !child->activeSelf())
        return false;
    auto* le = child->GetComponent<LayoutElement>();
    return !(le && le->enabled() && le->ignoreLayout);
}

int GridLayout::LayoutChildCount() const {
    int n = 0;
    if (object())
        for (auto& k : object()->children())
            if (IsLayoutChild(k.get()))
                ++n;
    return n;
}

int GridLayout::Columns(int childCount, float width) const {
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return std::max(1, constraintCount);
        case Constraint::FixedRowCount: {
            int rows = std::max(1, constraintCount);
            // Rounds up so that the rows suffice: 7 children in 3 rows give (7 + 2) / 3 = 3
            // columns.
            return std::max(1, (childCount + rows - 1) / rows);
        }
        case Constraint::Flexible:
            break;
    }
    const float stride = cellSize.x + spacing.x;
    if (!(stride > 0))
        return 1;
    // n cells have n - 1 gaps, so one spacing is added back: width 320 with cells of 100 and
    // spacing 10 gives 330 / 110 = 3. The small term keeps rounding from losing a column that just
    // fits.
    const float inner = width - padding.left - padding.right + spacing.x;
    return std::max(1, static_cast<int>(std::floor(inner / stride + 1e-4f)));
}

Vec2 GridLayout::PreferredSize(int count, float width) const {
    const int cols = Columns(count, width);
    const int used = std::max(1, std::min(cols, count));
    const int rows = count > 0 ? (count + cols - 1) / cols : 0;
    return {padding.left + padding.right + used * cellSize.x + (used - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

Rect GridLayout::CellRect(int index, int count, const Rect& area) const {
    const int cols = Columns(count, area.width);
    // A single part-filled row makes the block narrower, so alignment acts on the cells really
    // used.
    const int used = std::max(1, std::min(cols, count));
    const int rows = count > 0 ? (count + cols - 1) / cols : 1;
    const float blockW = used * cellSize.x + (used - 1) * spacing.x;
    const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    const float innerW = area.width - padding.left - padding.right;
    const float innerH = area.height - padding.top - padding.bottom;
    const float left =
        area.x + padding.left + (innerW - blockW) * HorizontalFraction(childAlignment);
    // y grows upwards: row 0 hangs from the top edge and later rows are subtracted, while the
    // returned y is the cell's lower edge.
    const float top =
        area.yMax() - padding.top - (innerH - blockH) * (1 - VerticalFraction(childAlignment));
    const int col = index % cols, row = index / cols;
    const float x = left + col * (cellSize.x + spacing.x);
    const float yTop = top - row * (cellSize.y + spacing.y);
    return {x, yTop - cellSize.y, cellSize.x, cellSize.y};
}

}  // namespace engine::ui
