#pragma once
// Small array routines of the per-tracker tables and the per-player values.
#include <vector>

namespace ZRF::X {

// A1 itself when it has at least NewMax items; otherwise a copy grown with DefValue to
// NewMax + 1 items (the tables are indexed by tracker id 0..NewMax).
std::vector<int> ExpandArray(const std::vector<int>& A1, int NewMax, int DefValue);
std::vector<int> CopyArrayInt(const std::vector<int>& arr);
// A new array of arr's length with the first Count items copied (all when Count is 0),
// the others 0.
std::vector<float> CopyArrayFloat(const std::vector<float>& arr, int Count = 0);
// Sets the first Count items (all when Count is 0) to DefValue.
void PopulateFloat(std::vector<float>& arr, float DefValue, int Count = 0);

}  // namespace ZRF::X
