#pragma once
// Pointer drags over the puzzle on the virtual clock: a press, moves in even steps, a release,
// one frame each; and a jigsaw played to its end by dragging misplaced tiles home.
#include "engine/core/input.h"
#include "engine/testing/harness.h"
#include "moszel/grid_properties.h"

#include <gtest/gtest.h>

namespace moszel_test {

inline void DragBetween(engine::testing::Harness& h, engine::Vec2 a, engine::Vec2 b, int steps) {
    engine::Input::PointerDown(0, a);
    h.RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        engine::Input::PointerMove(0, {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k});
        h.RunFrames(1);
    }
    engine::Input::PointerUp(0, b);
    h.RunFrames(1);
}

// Drags the first misplaced tile to its home until the grid is solved; false when it is not
// solved after a drag per tile and more.
inline bool SolveByDrags(engine::testing::Harness& h, MZGridProperties& grid) {
    for (int drags = 0; drags < 4 * grid.TileCount() && !grid.Finished(); ++drags) {
        int from = 0;
        while (grid.IsPanelCorrect(from))
            ++from;
        const int home = grid.GridList[static_cast<std::size_t>(from)];
        DragBetween(h, grid.GetPanelScreenCenter(from), grid.GetPanelScreenCenter(home), 6);
        if (!h.RunUntil([&] { return !grid.Moving(); }, 5))
            return false;
    }
    return grid.Finished();
}

}  // namespace moszel_test
