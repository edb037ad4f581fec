#include "core/zrf/zrf_arrays.h"

#include <algorithm>

namespace ZRF::X {
namespace {

// How many leading items Count names: all for 0 (or a negative count), never more than n.
std::size_t Leading(std::size_t n, int Count) {
    return Count <= 0 ? n : std::min(n, static_cast<std::size_t>(Count));
}

}  // namespace

std::vector<int> ExpandArray(const std::vector<int>& A1, int NewMax, int DefValue) {
    if (NewMax < 0 || A1.size() >= static_cast<std::size_t>(NewMax))
        return A1;
    std::vector<int> out = A1;
    out.resize(static_cast<std::size_t>(NewMax) + 1, DefValue);
    return out;
}

std::vector<int> CopyArrayInt(const std::vector<int>& arr) {
    return arr;
}

std::vector<float> CopyArrayFloat(const std::vector<float>& arr, int Count) {
    std::vector<float> out(arr.size(), 0.0f);
    std::copy_n(arr.begin(), Leading(arr.size(), Count), out.begin());
    return out;
}

void PopulateFloat(std::vector<float>& arr, float DefValue, int Count) {
    std::fill_n(arr.begin(), Leading(arr.size(), Count), DefValue);
}

}  // namespace ZRF::X
