/*
 * Reads JSON text into records and checks what changes, what stays and how errors are reported.
 * FromJsonOverwrite works on an object that already has values, while FromJson starts from a
 * default one and returns a result with a value and an error. Tables of cases drive most of it,
 * and objects are often compared by writing them back with ToJson.
 */
#include "engine/json/json.h"
#include "tests/engine/json/records.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
using namespace records;
using engine::json::Error;
using engine::json::FromJson;
using engine::json::FromJsonOverwrite;
using engine::json::ToJson;
using Kind = Error::Kind;

// An object that already holds non-default values, so overwriting shows what it kept.
class JsonRead : public ::testing::Test {
  protected:
    // Static, so that the checks in the table can call it from lambdas that capture nothing. Each
    // call builds a new object, so no case sees the changes of another.
    static Profile Existing() {
        Profile p;
        p.Id = 7;
        p.Name = "kept";
        p.Coins = 42;
        p.Volume = 0.75f;
        p.DefaultPlaySettings = {Mode::Timed, 9, 2.0f};
        // Three elements, so that replacing the list, emptying it and leaving it alone all give
        // different sizes.
        p.Levels = {{"a", 1}, {"b", 2}, {"c", 3}};
        p.Slots = {4, 5, 6};
        p.Current = std::make_shared<Level>(Level{"cur", 3});
        p.Best = 12;
        p.Counts = {{"k", 1}};
        return p;
    }
};

// One text to read over the existing object, with a check of the result. All of these texts must
// be read without an error.
struct ReadCase {
    const char* what;
    const char* text;
    std::function<void(const Profile&)> check;
};

// Keys in the text replace values, and fields the text does not mention keep theirs. The cases go
// through that rule for each sort of field: nested records merge, lists are replaced, and null
// clears only what can be empty.
TEST_F(JsonRead, OverwriteChangesOnlyWhatTheTextHolds) {
    const ReadCase cases[] = {
        {"empty object keeps everything", "{}",
         [](const Profile& p) { EXPECT_EQ(ToJson(p), ToJson(Existing())); }},
        {"missing keys keep values", R"({"Coins":5})",
         [](const Profile& p) {
             EXPECT_EQ(p.Coins, 5);
             EXPECT_EQ(p.Name, "kept");
             EXPECT_EQ(p.Id, 7);
             EXPECT_EQ(p.Levels.size(), 3u);
         }},
        {"unknown keys ignored", R"({"Nope":{"x":[1,"y"]},"Name":"n","Coins2":"s"})",
         [](const Profile& p) {
             // The key "Coins2" holds a string, yet it causes no type error and does not touch
             // Coins, since unknown keys are skipped whatever they hold.
             EXPECT_EQ(p.Name, "n");
             EXPECT_EQ(p.Coins, 42);
         }},
        {"base fields read", R"({"Id":3,"Owner":"you"})",
         [](const Profile& p) {
             EXPECT_EQ(p.Id, 3);
             EXPECT_EQ(p.Owner, "you");
         }},
        {"enums as integers",
         R"({"LastMode":5,"Mark":7,"Modes":[1,0],"DefaultPlaySettings":{"GameType":1}})",
         [](const Profile& p) {
             // Enums are read by number, so 5 gives Zen and 7 gives LetterB; a name such as "Zen"
             // is a type error in the table further down.
             EXPECT_EQ(p.LastMode, Mode::Zen);
             EXPECT_EQ(p.Mark, LetterB);
             EXPECT_EQ(p.Modes, (std::vector<Mode>{Mode::Timed, Mode::Classic}));
         }},
        {"nested record overwrites only its present keys",
         R"({"DefaultPlaySettings":{"Rounds":4}})",
         [](const Profile& p) {
             // Only Rounds goes from 9 to 4. The other two values are those Existing() set, which
             // shows that the nested record was not rebuilt from its defaults.
             EXPECT_EQ(p.DefaultPlaySettings.Rounds, 4);
             EXPECT_EQ(p.DefaultPlaySettings.GameType, Mode::Timed);
             EXPECT_EQ(p.DefaultPlaySettings.Speed, 2.0f);
         }},
        {"array of records replaces the list whole", R"({"Levels":[{"Stars":8}]})",
         [](const Profile& p) {
             ASSERT_EQ(p.Levels.size(), 1u);
             EXPECT_EQ(p.Levels[0].Name, "");  // a fresh element, not the old "a"
             EXPECT_EQ(p.Levels[0].Stars, 8);
         }},
        {"longer and empty arrays",
         R"({"Scores":[9,8,7,6,5],"Levels":[],"Flags":[true,false,true]})",
         [](const Profile& p) {
             EXPECT_EQ(p.Scores, (std::vector<int>{9, 8, 7, 6, 5}));
             EXPECT_TRUE(p.Levels.empty());
             EXPECT_EQ(p.Flags, (std::vector<bool>{true, false, true}));
         }},
        {"fixed arrays: short text resets the rest, extras ignored",
         R"({"Slots":[1],"Corners":[1,2,3]})",
         [](const Profile& p) {
             // The old values were 4, 5 and 6. The places the text does not reach become 0 rather
             // than keeping 5 and 6.
             EXPECT_EQ(p.Slots, (std::array<int, 3>{1, 0, 0}));
             EXPECT_EQ(p.Corners[0], 1);
             EXPECT_EQ(p.Corners[1], 2);
         }},
        {"null empties nullables and leaves the rest",
         R"({"Current":null,"Best":null,"Name":null,"Levels":null,"DefaultPlaySettings":null})",
         [](const Profile& p) {
             // Current and Best can be empty, so null clears them. For a string, a list or a plain
             // record, null counts as if the key were missing.
             EXPECT_FALSE(p.Current);
             EXPECT_FALSE(p.Best);
             EXPECT_EQ(p.Name, "kept");
             EXPECT_EQ(p.Levels.size(), 3u);
             EXPECT_EQ(p.DefaultPlaySettings.Rounds, 9);
         }},
        {"nullables filled and overwritten", R"({"Current":{"Stars":5},"Best":1})",
         [](const Profile& p) {
             // Current already pointed at a record, so the text is merged into its values: Stars
             // changes and the name "cur" stays.
             ASSERT_TRUE(p.Current);
             EXPECT_EQ(p.Current->Name, "cur");
             EXPECT_EQ(p.Current->Stars, 5);
             EXPECT_EQ(p.Best, 1);
         }},
        {"maps are not read", R"({"Counts":{"z":3},"Seen":{"z":3}})",
         [](const Profile& p) {
             // The key is known but its type is not read, so the old entry stays and no error is
             // given.
             EXPECT_EQ(p.Counts, (std::map<std::string, int>{{"k", 1}}));
             EXPECT_TRUE(p.Seen.empty());
         }},
        {"integers into floats, whole floats into integers",
         R"({"Volume":2,"Ratio":-3,"Coins":6.0})",
         [](const Profile& p) {
             // A number with a fraction part of zero, such as 6.0, is accepted for an integer; 3.5
             // is refused as a type error.
             EXPECT_EQ(p.Volume, 2.0f);
             EXPECT_EQ(p.Ratio, -3.0);
             EXPECT_EQ(p.Coins, 6);
         }},
        {"integer limits fit",
         R"({"Small":255,"Coins":-2147483648,"Big":-9223372036854775808,"UBig":18446744073709551615})",
         [](const Profile& p) {
             // Each value is the last one its type can hold. The 64-bit ones must not pass through
             // a double, which would round 18446744073709551615 up to 2^64.
             EXPECT_EQ(p.Small, 255);
             EXPECT_EQ(p.Coins, INT32_MIN);
             EXPECT_EQ(p.Big, INT64_MIN);
             EXPECT_EQ(p.UBig, UINT64_MAX);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Profile p = Existing();
        const Error error = FromJsonOverwrite(c.text, p);
        // An Error converts to true when something went wrong.
        ASSERT_FALSE(error) << error.message;
        c.check(p);
    }
}

// Fields missing from the text keep the record's defaults, inside nested records too: Speed stays
// 1.0 while Rounds is read. The top level may also be a list.
TEST_F(JsonRead, FromJsonStartsFromDefaults) {
    auto r = FromJson<Profile>(R"({"Coins":1,"DefaultPlaySettings":{"Rounds":4}})");
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r.value().Coins, 1);
    EXPECT_EQ(r.value().Name, "player");
    EXPECT_EQ(r.value().Scores, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.value().DefaultPlaySettings.Speed, 1.0f);
    EXPECT_EQ(r.value().DefaultPlaySettings.Rounds, 4);

    auto list = FromJson<std::vector<Level>>(R"([{"Name":"x"},{"Stars":2}])");
    ASSERT_TRUE(list.ok());
    ASSERT_EQ(list.value().size(), 2u);
    EXPECT_EQ(list.value()[1].Stars, 2);
}

// Copying a Profile copies only the pointer to Current. Reading into b must therefore give b its
// own Level first, or the Stars of a would change from 3 to 5 as well.
TEST_F(JsonRead, SharedRecordsAreCopiedOnWrite) {
    Profile a = Existing();
    Profile b = a;  // shares a.Current
    ASSERT_FALSE(FromJsonOverwrite(R"({"Current":{"Stars":5}})", b));
    EXPECT_EQ(b.Current->Stars, 5);
    EXPECT_EQ(a.Current->Stars, 3);
    EXPECT_EQ(b.Current->Name, "cur");
}

// One text that must fail, with the kind of error and how its message begins.
struct ErrorCase {
    const char* text;
    Kind kind;
    const char* message;  // expected start of the message; "" checks only the kind
};

// A failed read must change nothing, even when fields before the bad one were fine. Messages begin
// with the path to the field, such as "Levels[1].Stars", with list positions counted from 0.
TEST_F(JsonRead, ErrorsNameTheFieldAndLeaveTheObjectUntouched) {
    // Broken syntax is reported ahead of a wrong type: "[1,2" is a syntax error, while the
    // complete "[]" is a type error. A bare null counts as empty. The range cases lie just past
    // what a type holds, such as 256 and -1 for Small.
    const ErrorCase cases[] = {
        {"", Kind::Empty, ""},
        {"  \n\t", Kind::Empty, ""},
        {"null", Kind::Empty, ""},
        {" null ", Kind::Empty, ""},
        {"{", Kind::Syntax, ""},
        {R"({"Name":})", Kind::Syntax, ""},
        {"nonsense", Kind::Syntax, ""},
        {"[1,2", Kind::Syntax, ""},
        {"{} x", Kind::Syntax, ""},
        {R"({"Name":"a\q"})", Kind::Syntax, ""},
        {"[]", Kind::Type, "expected object"},
        {"3", Kind::Type, "expected object"},
        {R"({"Name":"ok","DefaultPlaySettings":{"GameType":"Zen"}})", Kind::Type,
         "DefaultPlaySettings.GameType: expected number"},
        {R"({"Coins":"5"})", Kind::Type, "Coins: expected number"},
        {R"({"Name":5})", Kind::Type, "Name: expected string"},
        {R"({"Sound":1})", Kind::Type, "Sound: expected true or false"},
        {R"({"Sound":"true"})", Kind::Type, "Sound: expected true or false"},
        {R"({"Coins":3.5})", Kind::Type, "Coins: expected integer"},
        {R"({"Levels":{"Name":"x"}})", Kind::Type, "Levels: expected array"},
        {R"({"Levels":[{"Name":"x"},{"Stars":"many"}]})", Kind::Type,
         "Levels[1].Stars: expected number"},
        {R"({"Levels":[5]})", Kind::Type, "Levels[0]: expected object"},
        {R"({"Current":{"Name":1}})", Kind::Type, "Current.Name: expected string"},
        {R"({"Flags":[true,0]})", Kind::Type, "Flags[1]: expected true or false"},
        {R"({"DefaultPlaySettings":[]})", Kind::Type, "DefaultPlaySettings: expected object"},
        {R"({"Small":256})", Kind::Range, "Small: integer out of range"},
        {R"({"Small":-1})", Kind::Range, "Small: integer out of range"},
        {R"({"Coins":2147483648})", Kind::Range, "Coins: integer out of range"},
        {R"({"Coins":-2147483649})", Kind::Range, "Coins: integer out of range"},
        {R"({"Coins":1e10})", Kind::Range, "Coins: integer out of range"},
        {R"({"UBig":-1})", Kind::Range, "UBig: integer out of range"},
        {R"({"Big":9223372036854775808})", Kind::Range, "Big: integer out of range"},
        {R"({"Slots":[1,99999999999]})", Kind::Range, "Slots[1]: integer out of range"},
        {R"({"Volume":1e39})", Kind::Range, "Volume: number out of range for float"},
        {R"({"Volume":-3.4028236e38})", Kind::Range, "Volume: number out of range for float"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Profile p = Existing();
        const Error error = FromJsonOverwrite(c.text, p);
        ASSERT_TRUE(error);
        EXPECT_EQ(error.kind, c.kind) << error.message;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(error.message.rfind(c.message, 0), 0u) << error.message;
        EXPECT_EQ(ToJson(p), ToJson(Existing()));  // untouched, even the "Name":"ok" before
        EXPECT_EQ(p.Counts.size(), 1u);

        // The same text must fail in the same way without an existing object, and the result's
        // value can still be read and equals a default Profile.
        auto fresh = FromJson<Profile>(c.text);
        EXPECT_FALSE(fresh.ok());
        EXPECT_EQ(fresh.error().kind, c.kind);
        EXPECT_EQ(ToJson(fresh.value()), ToJson(Profile{}));
    }
}

// The text may hold private values, so the message gives a position and must not quote the input.
// The error comes after the string, when the value has already been passed.
TEST_F(JsonRead, SyntaxErrorsDoNotEchoTheText) {
    auto r = FromJson<Level>(R"({"Name":"secret-token-123" oops})");
    ASSERT_EQ(r.error().kind, Kind::Syntax);
    EXPECT_EQ(r.error().message.find("secret"), std::string::npos) << r.error().message;
    EXPECT_NE(r.error().message.find("column"), std::string::npos) << r.error().message;
}

// A reader that called itself for each bracket could run out of stack at 100000 levels. The
// balanced text is valid JSON, so it fails only because a Profile needs an object; the unclosed
// one fails on syntax.
TEST_F(JsonRead, DeeplyNestedTextIsAnErrorNotACrash) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    auto r = FromJson<Profile>(deep);
    EXPECT_EQ(r.error().kind, Kind::Type);
    auto unclosed = FromJson<Profile>(std::string(100000, '{'));
    EXPECT_EQ(unclosed.error().kind, Kind::Syntax);
}

}  // namespace
