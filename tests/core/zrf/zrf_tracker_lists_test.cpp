/*
 * Checks set operations on lists of tracker ids, the text form of lists, and small helpers for
 * arrays and for rounding. A tracker list is optional: the operations take an absent list like an
 * empty one, and return an absent list, not an empty one, when no id is left. The tests share no
 * state, so they can run in any order.
 */
#include "core/zrf/zrf_tracker_lists.h"
#include "core/zrf/zrf_arrays.h"
#include "core/zrf/zrf_numbers.h"

#include <gtest/gtest.h>

namespace {

using ZRF::X::TrackerList;
using List = std::optional<TrackerList>;
// Comparing optionals tells this from an empty TrackerList, so the tables can demand the absent
// value.
const List kAbsent = std::nullopt;

struct SetCase {
    const char* name;
    List first, second;
    List intersect, difference, combine;
};

TEST(ZrfTrackerListsTest, SetOperationsCompareWholeIds) {
    // The intersection and the difference keep the order of the first list. The union is the
    // second list followed by the difference: {"3", "5"} with {"5", "7"} gives 5, 7 and then the 3
    // that only the first has. Repeated ids come out once.
    const SetCase cases[] = {
        // "1" and "2" do not match inside "12".
        {"whole ids", TrackerList{"1", "12", "3"}, TrackerList{"12", "2"}, TrackerList{"12"},
         TrackerList{"1", "3"}, TrackerList{"12", "2", "1", "3"}},
        {"union order", TrackerList{"3", "5"}, TrackerList{"5", "7"}, TrackerList{"5"},
         TrackerList{"3"}, TrackerList{"5", "7", "3"}},
        {"repeats dropped", TrackerList{"4", "4", "2", "4"}, TrackerList{"4"}, TrackerList{"4"},
         TrackerList{"2"}, TrackerList{"4", "2"}},
        {"nothing common", TrackerList{"1"}, TrackerList{"12"}, kAbsent, TrackerList{"1"},
         TrackerList{"12", "1"}},
        {"nothing left", TrackerList{"7", "8"}, TrackerList{"8", "7"}, TrackerList{"7", "8"},
         kAbsent, TrackerList{"8", "7"}},
        {"first absent", kAbsent, TrackerList{"1"}, kAbsent, kAbsent, TrackerList{"1"}},
        {"second absent", TrackerList{"1", "2"}, kAbsent, kAbsent, TrackerList{"1", "2"},
         TrackerList{"1", "2"}},
        {"both empty", TrackerList{}, TrackerList{}, kAbsent, kAbsent, kAbsent},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZRF::X::IntersectTrackerArrays(c.first, c.second), c.intersect) << c.name;
        EXPECT_EQ(ZRF::X::DifferenceTrackerArrays(c.first, c.second), c.difference) << c.name;
        EXPECT_EQ(ZRF::X::CombineTrackerArrays(c.first, c.second), c.combine) << c.name;
    }
}

TEST(ZrfTrackerListsTest, ListsAsText) {
    EXPECT_EQ(ZRF::X::ArrayStr(TrackerList{"1", "12", "3"}, ","), "1,12,3");
    EXPECT_EQ(ZRF::X::ArrayStr(TrackerList{"1", "2"}, ";"), "1;2;");  // only commas come off
    EXPECT_EQ(ZRF::X::ArrayStr(TrackerList{}, ","), "");
    EXPECT_EQ(ZRF::X::ArrayStr(kAbsent, ","), "");
    EXPECT_EQ(ZRF::X::ArrayStr(std::optional<std::vector<int>>({-1, 3, 10}), ","), "-1,3,10");
    // At most one comma comes off each end, and a lone comma leaves nothing.
    EXPECT_EQ(ZRF::X::RemoveStrEndComma(",1,2,"), "1,2");
    EXPECT_EQ(ZRF::X::RemoveStrEndComma(",,1,,"), ",1,");  // one of each only
    EXPECT_EQ(ZRF::X::RemoveStrEndComma(","), "");
    EXPECT_EQ(ZRF::X::RemoveStrEndComma(""), "");
}

TEST(ZrfArraysTest, ExpandArrayGrowsToNewMaxPlusOne) {
    // NewMax acts as the highest index wanted, so 5 makes six items; the three new ones take the
    // last argument.
    EXPECT_EQ(ZRF::X::ExpandArray({1, 2, 3}, 5, -1), (std::vector<int>{1, 2, 3, -1, -1, -1}));
    EXPECT_EQ(ZRF::X::ExpandArray({}, 2, 0), (std::vector<int>{0, 0, 0}));
    // Long enough: the array itself, even with exactly NewMax items.
    EXPECT_EQ(ZRF::X::ExpandArray({1, 2, 3}, 3, -1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ZRF::X::ExpandArray({1, 2, 3}, 1, -1), (std::vector<int>{1, 2, 3}));
}

TEST(ZrfArraysTest, FloatCopiesAndFillsTakeZeroAsAll) {
    const std::vector<float> a{1.5f, 2.5f, 3.5f};
    EXPECT_EQ(ZRF::X::CopyArrayFloat(a), a);
    // A count below the length keeps the length and leaves zeros after the copied items. No count,
    // or one beyond the end as in the next line, copies everything.
    EXPECT_EQ(ZRF::X::CopyArrayFloat(a, 2), (std::vector<float>{1.5f, 2.5f, 0}));
    EXPECT_EQ(ZRF::X::CopyArrayFloat(a, 9), a);
    std::vector<float> b = a;
    // The count of 1 limits the fill to the first item; the later call gives no count and fills
    // the whole vector.
    ZRF::X::PopulateFloat(b, 7, 1);
    EXPECT_EQ(b, (std::vector<float>{7, 2.5f, 3.5f}));
    ZRF::X::PopulateFloat(b, 0);
    EXPECT_EQ(b, (std::vector<float>{0, 0, 0}));
}

TEST(ZrfNumbersTest, HalvesGoToEvenAndTruncationGoesTowardZero) {
    // Columns are the input, the rounded and the truncated value. Only an exact half goes to the
    // even neighbour: 2.5 gives 2 and 3.5 gives 4, but 2.5001 is past the half and gives 3. 1e12
    // does not fit an int, and both helpers stop at the largest one.
    const std::tuple<double, int, int> cases[] = {
        {0.5, 0, 0},
        {1.5, 2, 1},
        {2.5, 2, 2},
        {3.5, 4, 3},
        {2.4999, 2, 2},
        {2.5001, 3, 2},
        {-0.5, 0, 0},
        {-1.5, -2, -1},
        {-2.5, -2, -2},
        {-2.7, -3, -2},
        {1e12, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
    };
    for (const auto& [v, rounded, truncated] : cases) {
        EXPECT_EQ(ZRF::X::RoundHalfEvenInt(v), rounded) << v;
        EXPECT_EQ(ZRF::X::TruncTowardZeroInt(v), truncated) << v;
    }
    // C++ leaves the conversion of NaN to int undefined, so the helper has to give an answer of
    // its own.
    EXPECT_EQ(ZRF::X::RoundHalfEvenInt(std::nan("")), 0);
}

}  // namespace
