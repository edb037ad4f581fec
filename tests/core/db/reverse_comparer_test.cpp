#include "core/db/reverse_comparer.h"

#include <gtest/gtest.h>
#include <boost/describe.hpp>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Row {
    std::string LevelCode;
    int Count = 0;
    float Score = 0;
    double Weight = 0;
    std::optional<int> Maybe;
    std::string Tag;
};
BOOST_DESCRIBE_STRUCT(Row, (), (LevelCode, Count, Score, Weight, Maybe, Tag))

std::vector<Row> Rows() {
    return {
        {"b", 10, 2.5f, 1e10, 5, "x"},
        {"A", 9, -0.5f, -3.25, std::nullopt, "y"},
        {"c", -1, 10.0f, 0.125, 12, "x"},
    };
}

std::string Order(const std::vector<Row>& rows) {
    std::string out;
    for (const auto& r : rows)
        out += r.LevelCode;
    return out;
}

struct SortCase {
    const char* field;
    bool desc;
    const char* order;  // LevelCodes after the sort
};

TEST(ReverseComparer, SortsByOneFieldInItsDirection) {
    const SortCase cases[] = {
        {"LevelCode", true, "Abc"},                           // text, case ignored: A, b, c
        {"LevelCode", false, "cbA"}, {"Count", true, "cAb"},  // numbers, not text: -1, 9, 10
        {"Count", false, "bAc"},     {"Score", true, "Abc"},  // float: -0.5, 2.5, 10
        {"Weight", true, "Acb"},                              // double: -3.25, 0.125, 1e10
        {"Maybe", true, "Abc"},  // nullable int: the empty one counts as "" and goes first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.desc ? " asc" : " desc"));
        auto rows = Rows();
        std::stable_sort(rows.begin(), rows.end(), ReverseComparer(c.field, c.desc));
        EXPECT_EQ(Order(rows), c.order);
    }
}

TEST(ReverseComparer, MissingFieldCountsAsEmptyText) {
    auto rows = Rows();
    const ReverseComparer missing("NoSuchField", true);
    EXPECT_EQ(missing.Compare(rows[0], rows[1]), 0);
    EXPECT_EQ(ReverseComparer::IsNull(ReverseComparer::GetValue(rows[0], "NoSuchField")), "");

    // A null record has no fields either: it sorts with the empty texts, before "A".
    std::vector<std::shared_ptr<Row>> ptrs{std::make_shared<Row>(rows[0]), nullptr,
                                           std::make_shared<Row>(rows[1])};
    std::stable_sort(ptrs.begin(), ptrs.end(), ReverseComparer("LevelCode", true));
    EXPECT_EQ(ptrs[0], nullptr);
    EXPECT_EQ(ptrs[1]->LevelCode, "A");
}

TEST(ReverseComparer, TiesGoToTheSecondFieldInItsOwnDirection) {
    auto rows = Rows();
    // Tag ties b and c ("x"); LevelCode, descending, breaks the tie.
    std::stable_sort(rows.begin(), rows.end(), ReverseComparer("Tag", true, "LevelCode", false));
    EXPECT_EQ(Order(rows), "cbA");
    std::stable_sort(rows.begin(), rows.end(), ReverseComparer("Tag", true, "LevelCode", true));
    EXPECT_EQ(Order(rows), "bcA");

    // A missing first field ties everything: the second field orders alone.
    std::stable_sort(rows.begin(), rows.end(), ReverseComparer("Nope", true, "Count", true));
    EXPECT_EQ(Order(rows), "cAb");

    // The same name twice gives no second key: ties stay ties.
    const ReverseComparer same("Tag", true, "Tag", false);
    EXPECT_EQ(same.Compare(rows[0], rows[2]), 0);  // c and b, both "x"
}

TEST(ReverseComparer, NaNSortsFirstAndKeepsTheOrderWellDefined) {
    auto rows = Rows();
    rows[2].Score = std::numeric_limits<float>::quiet_NaN();
    std::sort(rows.begin(), rows.end(), ReverseComparer("Score", true));
    EXPECT_EQ(Order(rows), "cAb");
}

}  // namespace
