#pragma once
// A grid-layout preset of the main menu: the scale of the grid, the gap between cells, the
// cell's size, the padding and the column count. The screen keeps five, filled with the
// scene (one per column count); the grid sizes its cells itself, so nothing applies them yet.
#include "engine/core/math.h"
#include "engine/ui/grid_layout.h"

#include <array>

struct GridLayProp {
    float scale = 1;
    engine::Vec2 spacing{0, 0};
    engine::Vec2 cellSize{100, 100};
    engine::ui::Padding padding;
    int constraintCount = 1;
};

inline constexpr int kGridLayPropCount = 5;
using GridLayProps = std::array<GridLayProp, kGridLayPropCount>;
