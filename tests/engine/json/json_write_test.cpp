/*
 * Checks the text that ToJson makes from described structs, mostly by comparing it whole with a
 * literal, and reads some of it back through FromJson or FromJsonValue to see that the values
 * survive. The sample records come from records.h; three small structs declared here add nested
 * records, a hidden base field and lists of lists. Expected texts spell out defaults such as Coins
 * 10 and Rounds 3, so changing a default or the described order of the fields in those records
 * breaks literals here.
 */
#include "engine/json/json.h"
#include "tests/engine/json/records.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {
using namespace records;
using engine::json::FromJson;
using engine::json::ToJson;

struct Pair {
    Level A;
    Level B{"b", 2};
};
// The first parentheses list the bases, here none. The description has to stand in the struct's
// own namespace, where Boost.Describe looks it up.
BOOST_DESCRIBE_STRUCT(Pair, (), (A, B))

TEST(JsonWrite, CompactTextHasEveryWrittenFieldInOrderBaseFirst) {
    Profile p;
    p.Id = 4;
    p.Levels = {{"one", 1}, {"two", 2}};
    p.Flags = {true, false};
    p.Modes = {Mode::Zen};
    p.Mark = LetterB;
    p.Current = std::make_shared<Level>(Level{"cur", 3});
    // Counts and Seen are filled so that their absence from the text shows that maps are skipped
    // even when they hold something.
    p.Counts = {{"x", 1}};
    p.Seen = {{"y", 2}};
    // Id and Owner come from the base and lead the text. Enums appear as numbers (Zen as 5,
    // LetterB as 7), the empty Best as null, and Speed as 1.0 rather than 1.
    EXPECT_EQ(ToJson(p),
              R"({"Id":4,"Owner":"me","Name":"player","Coins":10,"Big":0,"UBig":0,"Small":0,)"
              R"("Volume":0.5,"Ratio":0.25,"Sound":true,"LastMode":0,"Mark":7,)"
              R"("DefaultPlaySettings":{"GameType":0,"Rounds":3,"Speed":1.0},)"
              R"("Levels":[{"Name":"one","Stars":1},{"Name":"two","Stars":2}],)"
              R"("Scores":[1,2,3],"Flags":[true,false],"Modes":[5],"Slots":[0,0,0],)"
              R"("Corners":[0,0],"Current":{"Name":"cur","Stars":3},"Best":null})");
}

TEST(JsonWrite, PrettyTextIsIndentedByFourSpaces) {
    EXPECT_EQ(ToJson(Pair{}, true),
              "{\n"
              "    \"A\": {\n"
              "        \"Name\": \"\",\n"
              "        \"Stars\": 0\n"
              "    },\n"
              "    \"B\": {\n"
              "        \"Name\": \"b\",\n"
              "        \"Stars\": 2\n"
              "    }\n"
              "}");
    EXPECT_EQ(ToJson(Pair{}), R"({"A":{"Name":"","Stars":0},"B":{"Name":"b","Stars":2}})");
}

TEST(JsonWrite, FloatsReadBackAsTheSameFloat) {
    // Values that strain the conversion: 16777216 is 2^24, past which a float skips whole numbers,
    // FLT_TRUE_MIN is subnormal, and nextafter gives 1 + 2^-23, the closest neighbour above 1.
    const float cases[] = {0.1f,
                           1.0f / 3.0f,
                           16777216.0f,
                           FLT_MAX,
                           FLT_MIN,
                           -2.5e-7f,
                           FLT_TRUE_MIN,
                           123456.79f,
                           -0.0f,
                           3.3f,
                           std::nextafter(1.f, 2.f)};
    for (float f : cases) {
        PlaySettings s;
        s.Speed = f;
        const std::string text = ToJson(s);
        auto back = FromJson<PlaySettings>(text);
        ASSERT_TRUE(back.ok()) << text << ": " << back.error().message;
        // Exact equality on purpose: a tolerant comparison would accept a text with too few
        // digits.
        EXPECT_EQ(back.value().Speed, f) << text;
        // -0.0f == 0.0f holds, so a lost minus sign would pass the comparison above.
        EXPECT_EQ(std::signbit(back.value().Speed), std::signbit(f)) << text;
    }
    PlaySettings s;
    s.Speed = 0.1f;
    // Reading back would also succeed with 0.10000000149011612, which is 0.1f widened to double;
    // this asks for the short form.
    EXPECT_EQ(ToJson(s), R"({"GameType":0,"Rounds":3,"Speed":0.1})");
}

TEST(JsonWrite, NanAndInfinitiesAreWrittenAsZero) {
    const double cases[] = {std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (double d : cases) {
        Profile p;
        p.Ratio = d;
        p.Volume = static_cast<float>(d);
        p.DefaultPlaySettings.Speed = static_cast<float>(d);
        const std::string text = ToJson(p);
        // Ratio stands right before Sound, so a null Ratio would show up as this piece. Searching
        // for null alone would not do, as Best and Current are rightly null.
        EXPECT_EQ(text.find("null,\"Sound\""), std::string::npos) << text;
        EXPECT_NE(text.find(R"("Volume":0.0,"Ratio":0.0,)"), std::string::npos) << text;
        EXPECT_NE(text.find(R"("Speed":0.0})"), std::string::npos) << text;
        EXPECT_TRUE(FromJson<Profile>(text).ok());
    }
}

TEST(JsonWrite, WideIntegersKeepEveryDigit) {
    Profile p;
    // Neither extreme survives a detour through double, which is exact only up to 2^53, and the
    // unsigned maximum does not fit a signed 64-bit integer either.
    p.Big = std::numeric_limits<std::int64_t>::min();
    p.UBig = std::numeric_limits<std::uint64_t>::max();
    const std::string text = ToJson(p);
    EXPECT_NE(text.find(R"("Big":-9223372036854775808,"UBig":18446744073709551615)"),
              std::string::npos);
    auto back = FromJson<Profile>(text);
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(back.value().Big, p.Big);
    EXPECT_EQ(back.value().UBig, p.UBig);
}

TEST(JsonWrite, StringsStayUtf8AndInvalidBytesDoNotThrow) {
    Level l{"Café \"ü\" 日本 \\ \n", 1};
    const std::string text = ToJson(l);
    EXPECT_EQ(text, "{\"Name\":\"Café \\\"ü\\\" 日本 \\\\ \\n\",\"Stars\":1}");
    EXPECT_EQ(FromJson<Level>(text).value().Name, l.Name);

    // The literal is split because a hex escape takes in as many hex digits as follow, and b is
    // one. The byte 0xFF cannot occur in UTF-8, so EF BF BD, the replacement character U+FFFD, is
    // expected in its place.
    Level bad{
        "a\xff"
        "b",
        0};
    EXPECT_EQ(ToJson(bad),
              "{\"Name\":\"a\xEF\xBF\xBD"
              "b\",\"Stars\":0}");
}

// An object holds two Stars, the base's 0 and its own 9; one key with the value 9 is expected, in
// the derived field's place.
struct Shadow : Level {
    int Stars = 9;  // hides Level::Stars
};
BOOST_DESCRIBE_STRUCT(Shadow, (Level), (Stars))

TEST(JsonWrite, FieldHidingABaseFieldIsWrittenOnce) {
    Shadow s;
    s.Name = "n";
    EXPECT_EQ(ToJson(s), R"({"Name":"n","Stars":9})");
}

TEST(JsonWrite, CloneIsDeepAndDropsMaps) {
    Profile p;
    p.Name = "x";
    p.Current = std::make_shared<Level>(Level{"cur", 3});
    p.Levels = {{"a", 1}};
    p.Counts = {{"k", 1}};
    Profile c = engine::json::Clone(p);
    // Holds although the clone has lost its maps, because ToJson leaves maps out of both texts.
    EXPECT_EQ(ToJson(c), ToJson(p));
    ASSERT_TRUE(c.Current);
    EXPECT_NE(c.Current.get(), p.Current.get());
    EXPECT_TRUE(c.Counts.empty());
}

TEST(JsonWrite, ValuesNestInPayloadsAndReadBack) {
    Profile p;
    p.Name = "in payload";
    p.Levels = {{"a", 1}};
    nlohmann::ordered_json payload = {{"op", "save"}, {"profile", engine::json::ToJsonValue(p)}};
    EXPECT_EQ(payload["profile"]["Levels"][0]["Name"], "a");

    // A plain nlohmann::json keeps its keys sorted by name, so the fields arrive in another order
    // than they were written; reading must go by name.
    const auto reparsed = nlohmann::json::parse(payload.dump());
    Profile q;
    // Differs from p's 10, so the comparison below fails if reading leaves old values in place.
    q.Coins = 99;
    // The returned error converts to false when reading went well.
    ASSERT_FALSE(engine::json::FromJsonValue(reparsed["profile"], q));
    EXPECT_EQ(ToJson(q), ToJson(p));
    ASSERT_FALSE(engine::json::FromJsonValue(payload["profile"], q));  // ordered too

    // A default-constructed value is JSON null, which counts as Empty.
    EXPECT_EQ(engine::json::FromJsonValue(nlohmann::json(), q).kind,
              engine::json::Error::Kind::Empty);
}

}  // namespace

namespace {
struct Shelf {
    std::vector<std::vector<records::Level>> Rows;
    std::vector<std::shared_ptr<records::Level>> Slots;
    // Comes after the lists, to show that closing them leads back to the record.
    int After = 1;
};
BOOST_DESCRIBE_STRUCT(Shelf, (), (Rows, Slots, After))

// Lists inside lists inside records: each value lands in the innermost open one, and the
// record's later fields still land in the record.
TEST(JsonWrite, NestedListsAndRecordsKeepTheirPlaces) {
    Shelf shelf;
    // The empty row in the middle must stay as [] and not be dropped or joined with its
    // neighbours.
    shelf.Rows = {{{"a", 1}, {"b", 2}}, {}, {{"c", 3}}};
    shelf.Slots = {nullptr, std::make_shared<records::Level>(records::Level{"d", 4})};
    EXPECT_EQ(engine::json::ToJson(shelf),
              R"({"Rows":[[{"Name":"a","Stars":1},{"Name":"b","Stars":2}],[],)"
              R"([{"Name":"c","Stars":3}]],"Slots":[null,{"Name":"d","Stars":4}],"After":1})");
    // Building a value and dumping it must give the same text as writing directly, key order
    // included.
    EXPECT_EQ(engine::json::ToJsonValue(shelf).dump(), engine::json::ToJson(shelf));
    EXPECT_EQ(engine::json::ToJson(std::vector<int>{}), "[]");
    EXPECT_EQ(engine::json::ToJson(std::optional<int>{}), "null");
}
}  // namespace
