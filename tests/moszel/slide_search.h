#pragma once
// The slides that solve a traditional grid (position -> tile, tile 0 the blank): the
// positions to tap in turn, found by a breadth-first search over the blank's moves; empty
// when the grid cannot be solved (or is solved already). For small grids only.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <utility>
#include <vector>

inline std::vector<int> SlidesToSolve(const std::vector<int>& start, int columns,
                                      bool* solvable = nullptr) {
    const int n = static_cast<int>(start.size());
    std::vector<int> solved(start.size());
    for (int i = 0; i < n; ++i)
        solved[static_cast<std::size_t>(i)] = i;
    std::map<std::vector<int>, std::pair<std::vector<int>, int>> came;
    came[start] = {{}, -1};
    std::deque<std::vector<int>> queue{start};
    while (!queue.empty()) {
        std::vector<int> g = queue.front();
        queue.pop_front();
        if (g == solved) {
            if (solvable)
                *solvable = true;
            std::vector<int> taps;
            for (auto at = g; came[at].second != -1; at = came[at].first)
                taps.insert(taps.begin(), came[at].second);
            return taps;
        }
        const int blank = static_cast<int>(std::find(g.begin(), g.end(), 0) - g.begin());
        for (int d : {-1, 1, -columns, columns}) {
            const int p = blank + d;
            if (p < 0 || p >= n || (std::abs(d) == 1 && p / columns != blank / columns))
                continue;
            std::vector<int> next = g;
            std::swap(next[static_cast<std::size_t>(p)], next[static_cast<std::size_t>(blank)]);
            if (came.emplace(next, std::make_pair(g, p)).second)
                queue.push_back(next);
        }
    }
    if (solvable)
        *solvable = false;
    return {};
}
