#pragma once
// Small list helpers of the menu model: absent lists count as empty ones, and a list in
// text form is the ids joined by ",". The tracker-list set operations are ZRF::X's.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MenuTrackerLists {

using IdList = std::vector<std::string>;

// The list, or an empty one when it is absent.
template <typename T>
const std::vector<T>& ListOf(const std::optional<std::vector<T>>& list) {
    static const std::vector<T> kEmpty;
    return list ? *list : kEmpty;
}

// Every piece between the separators, empty pieces kept ("" gives one empty piece).
IdList Split(std::string_view text, char separator = ',');

// Whether a comma list in text form holds the id as a whole item ("1" is not in "12").
bool ListHoldsId(std::string_view commaList, std::string_view id);

}  // namespace MenuTrackerLists
