#pragma once
// Tracker-id lists: ids are texts and are compared as whole items, by looking for
// "," + id + "," in the other list joined by "," and wrapped in commas, so "1" never
// matches inside "12". An absent list (std::nullopt) is not the same as an empty one:
// the operations below say what each gives for it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZRF::X {

using TrackerList = std::vector<std::string>;

// Every item followed by splitchar, then one leading and one trailing "," removed;
// "" for an absent or empty list.
std::string ArrayStr(const std::optional<TrackerList>& strarray1, std::string_view splitchar);
std::string ArrayStr(const std::optional<std::vector<int>>& intarray, std::string_view splitchar);
// Removes one leading "," and one trailing "," when present.
std::string RemoveStrEndComma(std::string_view str);

// Ids of the first list found in the second, first list's order, no repeats; none when
// either is absent or nothing is common.
std::optional<TrackerList> IntersectTrackerArrays(const std::optional<TrackerList>& strarray1,
                                                  const std::optional<TrackerList>& strarray2);
// Ids of the first list not in the second, in order, no repeats; the first list itself
// when either is absent; none when nothing is left.
std::optional<TrackerList> DifferenceTrackerArrays(const std::optional<TrackerList>& strarray1,
                                                   const std::optional<TrackerList>& strarray2);
// The union: the second list's items first, then the first's not yet present; the other
// list when one is absent.
std::optional<TrackerList> CombineTrackerArrays(const std::optional<TrackerList>& strarray1,
                                                const std::optional<TrackerList>& strarray2);

}  // namespace ZRF::X
