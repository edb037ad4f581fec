/*
 * Walks the fields of a record and looks them up by name, without going through JSON text.
 * ForEachField hands each name and a writable reference to a callback, and GetField returns a kind
 * with a scalar value. Both tests use the Profile record, whose default values some expectations
 * rely on.
 */
#include "engine/json/fields.h"
#include "tests/engine/json/records.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {
using namespace records;
using engine::json::FieldKind;
using engine::json::FieldScalar;
using engine::json::GetField;

TEST(JsonFields, ForEachFieldVisitsBaseFieldsFirstAndCanWrite) {
    Profile p;
    std::vector<std::string> names;
    engine::json::ForEachField(p, [&](const char* name, auto& field) {
        names.emplace_back(name);
        // The callback is compiled once for each field type, so the assignment has to be discarded
        // at compile time where 100 would not fit. The reference is stripped first, as field is
        // never a plain int.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, int>)
            field = 100;
    });
    // Guards the fixed indices below.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "Id");
    EXPECT_EQ(names[1], "Owner");
    EXPECT_EQ(names[2], "Name");
    EXPECT_EQ(names.back(), "Seen");
    EXPECT_EQ(p.Id, 100);
    EXPECT_EQ(p.Coins, 100);

    // The names can also be had without an object, in the same order as the visit.
    const auto fieldNames = engine::json::FieldNames<Profile>();
    EXPECT_EQ(std::vector<std::string>(fieldNames.begin(), fieldNames.end()), names);
}

// One expected lookup. The value is monostate where a field has no scalar to give, as for lists,
// classes and missing names.
struct FieldCase {
    const char* name;
    FieldKind kind;
    FieldScalar value;
};

TEST(JsonFields, GetFieldReadsByNameWithItsKind) {
    Profile p;
    p.Id = 5;
    p.Big = -(std::int64_t{1} << 40);
    // Too large for a signed 64-bit value, so it is expected back as a double although its kind
    // stays Int64.
    p.UBig = UINT64_MAX;
    p.Small = 200;
    p.Volume = 0.5f;
    p.LastMode = Mode::Zen;
    p.Best = 3;
    const FieldCase cases[] = {
        {"Id", FieldKind::Int32, std::int64_t{5}},
        {"Owner", FieldKind::String, std::string("me")},
        {"Coins", FieldKind::Int32, std::int64_t{10}},
        {"Big", FieldKind::Int64, p.Big},
        {"UBig", FieldKind::Int64, static_cast<double>(UINT64_MAX)},
        {"Small", FieldKind::Int32, std::int64_t{200}},
        {"Volume", FieldKind::Float, 0.5},
        {"Ratio", FieldKind::Double, 0.25},
        {"Sound", FieldKind::Bool, true},
        {"LastMode", FieldKind::Enum, std::int64_t{5}},
        {"Mark", FieldKind::Enum, std::int64_t{0}},
        {"DefaultPlaySettings", FieldKind::Class, std::monostate{}},
        {"Levels", FieldKind::List, std::monostate{}},
        {"Slots", FieldKind::List, std::monostate{}},
        {"Corners", FieldKind::List, std::monostate{}},
        {"Current", FieldKind::Class, std::monostate{}},
        {"Best", FieldKind::Int32, std::int64_t{3}},
        {"Counts", FieldKind::Other, std::monostate{}},
        {"NoSuchField", FieldKind::Missing, std::monostate{}},
        {"name", FieldKind::Missing, std::monostate{}},  // names are exact
    };
    for (const auto& c : cases) {
        const auto field = GetField(p, c.name);
        EXPECT_EQ(field.kind, c.kind) << c.name;
        EXPECT_EQ(field.value, c.value) << c.name;
    }
    // An empty optional still reports the kind of what it could hold; only the value is blank.
    p.Best.reset();
    EXPECT_EQ(GetField(p, "Best").kind, FieldKind::Int32);
    EXPECT_EQ(GetField(p, "Best").value, FieldScalar{});
}

}  // namespace
