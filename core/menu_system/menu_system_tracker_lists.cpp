/*
 * Cuts separated text into items and tests a comma list for an item.
 */
#include "core/menu_system/menu_system_tracker_lists.h"

namespace MenuTrackerLists {

IdList Split(std::string_view text, char separator) {
    IdList pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        pieces.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return pieces;
        start = end + 1;
    }
}

bool ListHoldsId(std::string_view commaList, std::string_view id) {
    // The added commas let the first and last items match like the middle ones: "1" in "12,1" is a
    // search for ",1," in ",12,1,".
    const std::string wrapped = "," + std::string(commaList) + ",";
    return wrapped.find("," + std::string(id) + ",") != std::string::npos;
}

}  // namespace MenuTrackerLists
