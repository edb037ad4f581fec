// The tables' reading of records through their descriptions: which fields become columns
// and in what order, nested columns, null values, and the cell texts.
#include "devtools/reflected_fields.h"
#include "devtools/record_lists.h"

#include <gtest/gtest.h>
#include <boost/describe.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Inner {
    std::string Name = "in";
    float Zoom = 1.5f;
};
// The tables see a field through this list, not through the struct: a field added above needs
// adding here too before it can become a column.
BOOST_DESCRIBE_STRUCT(Inner, (), (Name, Zoom))

struct Base {
    std::string Created = "2026-01-01T12:00:00Z";
    std::string PlayerID = "p1";
    std::string UID = "u1";
};
BOOST_DESCRIBE_STRUCT(Base, (), (Created, PlayerID, UID))

enum class Kind { A, B };

// Has one field for each rule: int, double, bool and text become columns, while the enum, the long
// long and the vector do not. Note and MaybeSub start as null, and Sub is a record held by value.
struct Fixture : Base {
    int Count = 3;
    std::optional<std::string> Note;  // null until set
    Inner Sub;
    std::shared_ptr<Inner> MaybeSub;
    std::vector<int> List{1, 2};
    Kind K = Kind::B;
    long long Big = 5;
    double Ratio = 0.25;
    bool Done = true;
    std::string Updated = "2026-01-02T00:00:00Z";
};
// Naming Base here is what brings its three fields into the columns, after those of Fixture. The
// order of the members in the list is the order of the columns, apart from the ones that are
// moved.
BOOST_DESCRIBE_STRUCT(Fixture, (Base),
                      (Count, Note, Sub, MaybeSub, List, K, Big, Ratio, Done, Updated))

using Names = std::vector<std::string>;

TEST(ReflectedFields, ColumnsOwnFieldsFirstUpdatedFrontUidLastAndOnlyColumnKinds) {
    Fixture f;
    // Updated is listed last among the own fields but comes out first. Created keeps its place
    // behind Done, because Updated has taken the front. The parentheses round Names keep its
    // commas from splitting the macro's arguments.
    EXPECT_EQ(GetObjectFieldListStrArr(f, false),
              (Names{"Updated", "Count", "Ratio", "Done", "Created", "PlayerID", "UID"}));
    // Nested records are walked into only when asked; a null one gives no columns.
    EXPECT_EQ(GetObjectFieldListStrArr(f, true),
              (Names{"Updated", "Count", "Sub.Name", "Sub.Zoom", "Ratio", "Done", "Created",
                     "PlayerID", "UID"}));
    // Columns depend on the values in the record as well as on its type: filling these two adds
    // Note, MaybeSub.Name and MaybeSub.Zoom, so 9 columns become 12.
    f.Note = "n";
    f.MaybeSub = std::make_shared<Inner>();
    EXPECT_EQ(GetObjectFieldListStrArr(f, true),
              (Names{"Updated", "Count", "Note", "Sub.Name", "Sub.Zoom", "MaybeSub.Name",
                     "MaybeSub.Zoom", "Ratio", "Done", "Created", "PlayerID", "UID"}));
}

TEST(ReflectedFields, CreatedMovesToTheFrontOnlyWithoutUpdated) {
    Base b;
    EXPECT_EQ(GetObjectFieldListStrArr(b, false), (Names{"Created", "PlayerID", "UID"}));
    GameState g;
    const Names cols = GetObjectFieldListStrArr(g, false);
    // Stops the test on a short list, where size() - 3 would wrap round to a huge index.
    ASSERT_GE(cols.size(), 3u);
    EXPECT_EQ(cols.front(), "Updated");
    EXPECT_EQ(cols.back(), "UID");
    EXPECT_EQ(cols[cols.size() - 2], "PlayerID");
    // "Created" stays where reflection put it: among the identity fields of the base.
    EXPECT_EQ(cols[cols.size() - 3], "Created");
}

TEST(ReflectedFields, TotalsRecordEndsWithItsIdentityFields) {
    UserDataDE u;
    const Names cols = GetObjectFieldListStrArr(u, false);
    EXPECT_EQ((Names{cols.begin(), cols.begin() + 3}), (Names{"LastLoginTime", "PlayerID", "_id"}));
    EXPECT_EQ(cols[3], "CurrentScore");
    EXPECT_EQ(cols.back(), "UID");
}

TEST(ReflectedFields, CellTexts) {
    Fixture f;
    struct Case {
        const char* field;
        std::optional<std::string> text;
    };
    // Both nullopt and {} stand for no text at all. That is the answer for a null value, a path
    // through a null record, an unknown field, a path that goes on past a text, and a list or
    // record asked for as a whole.
    const std::vector<Case> cases{
        {"Count", "3"},     {"Ratio", "0.25"},      {"Done", "True"},      {"Sub.Zoom", "1.5"},
        {"Sub.Name", "in"}, {"Note", std::nullopt}, {"MaybeSub.Name", {}}, {"Missing", {}},
        {"Sub.Name.X", {}}, {"PlayerID", "p1"},     {"List", {}},          {"Sub", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetReflectedPropertyValue(f, c.field), c.text) << c.field;
    f.Done = false;
    EXPECT_EQ(GetReflectedPropertyValue(f, "Done"), "False");
}

}  // namespace
