#pragma once
// Places the active children of its element in a grid of equal cells, row by row from the
// top left. The children's own anchors and positions are ignored while the grid places them
// (their scale still applies about their pivot within the cell).
#include "engine/core/object.h"
#include "engine/ui/rect.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayout : public Component {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Padding padding;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    // Where the block of cells sits when it is smaller than the element.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Columns for this many children in a rectangle of this width.
    int Columns(int childCount, float width) const;
    // The cell of child `index` of `count`, inside the parent rectangle `area` (canvas units).
    Rect CellRect(int index, int count, const Rect& area) const;
    // The width and height the cells need.
    Vec2 PreferredSize(int count, float width) const;

    // Children the grid places: active, with no LayoutElement asking to be left out.
    static bool IsLayoutChild(const Object* child);
    int LayoutChildCount() const;
};

}  // namespace engine::ui
