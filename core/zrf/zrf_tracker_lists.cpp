#include "core/zrf/zrf_tracker_lists.h"

namespace ZRF::X {
namespace {

std::string Wrapped(const TrackerList& list) {
    std::string out = ",";
    for (const auto& id : list)
        out += id + ",";
    return out;
}

bool Holds(const std::string& wrapped, const std::string& id) {
    return wrapped.find("," + id + ",") != std::string::npos;
}

// The result text ",x,y," back into a list: none when nothing is in it.
std::optional<TrackerList> FromResultText(std::string text) {
    text = RemoveStrEndComma(RemoveStrEndComma(text));
    if (text.empty())
        return std::nullopt;
    TrackerList out;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(',', start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return out;
        start = at + 1;
    }
}

// Ids of first whose presence in second equals wanted, once each.
std::optional<TrackerList> Filter(const TrackerList& first, const TrackerList& second,
                                  bool wanted) {
    const std::string other = Wrapped(second);
    std::string result = ",";
    for (const auto& id : first)
        if (Holds(other, id) == wanted && !Holds(result, id))
            result += id + ",";
    return FromResultText(result);
}

}  // namespace

std::string RemoveStrEndComma(std::string_view str) {
    if (!str.empty() && str.front() == ',')
        str.remove_prefix(1);
    if (!str.empty() && str.back() == ',')
        str.remove_suffix(1);
    return std::string(str);
}

std::string ArrayStr(const std::optional<TrackerList>& strarray1, std::string_view splitchar) {
    if (!strarray1)
        return "";
    std::string out;
    for (const auto& item : *strarray1)
        out += item + std::string(splitchar);
    return RemoveStrEndComma(out);
}

std::string ArrayStr(const std::optional<std::vector<int>>& intarray, std::string_view splitchar) {
    if (!intarray)
        return "";
    std::string out;
    for (int item : *intarray)
        out += std::to_string(item) + std::string(splitchar);
    return RemoveStrEndComma(out);
}

std::optional<TrackerList> IntersectTrackerArrays(const std::optional<TrackerList>& strarray1,
                                                  const std::optional<TrackerList>& strarray2) {
    if (!strarray1 || !strarray2)
        return std::nullopt;
    return Filter(*strarray1, *strarray2, true);
}

std::optional<TrackerList> DifferenceTrackerArrays(const std::optional<TrackerList>& strarray1,
                                                   const std::optional<TrackerList>& strarray2) {
    if (!strarray1 || !strarray2)
        return strarray1;
    return Filter(*strarray1, *strarray2, false);
}

std::optional<TrackerList> CombineTrackerArrays(const std::optional<TrackerList>& strarray1,
                                                const std::optional<TrackerList>& strarray2) {
    if (!strarray1)
        return strarray2;
    if (!strarray2)
        return strarray1;
    std::string result = Wrapped(*strarray2);
    for (const auto& id : *strarray1)
        if (!Holds(result, id))
            result += id + ",";
    return FromResultText(result);
}

}  // namespace ZRF::X
