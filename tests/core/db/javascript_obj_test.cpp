/*
 * Checks the JSON text a JavaScriptOBJ builds up from typed entries: number, boolean and text
 * formats, escaping, the empty document and dates. A test fills a document through its constructor
 * or the Add calls, then compares ReturnJson with an exact string or parses it back. Key order is
 * part of what is promised, so the table of plain values compares whole texts.
 */
#include "core/db/javascript_obj.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ctime>
#include <functional>
#include <string>

namespace {

struct DocCase {
    const char* what;
    std::function<void(JavaScriptOBJ&)> fill;
    const char* json;
};

// Plain values come out as they always did: keys and texts quoted, floats bare (whole
// ones without a fraction), booleans as words, entries in the order they were added.
TEST(JavaScriptOBJ, WritesPlainValuesAsBefore) {
    const DocCase cases[] = {
        {"first entry from the constructor", [](JavaScriptOBJ&) {}, R"({"UserId":"u1"})"},
        {"hints update",
         [](JavaScriptOBJ& d) {
             d.AddGSScrhDocStr("LastHintUpdate", "2021-03-05T14:07:09Z");
             d.AddGSScrhDocfloat("HintsLefts", 20);
         },
         R"({"UserId":"u1","LastHintUpdate":"2021-03-05T14:07:09Z","HintsLefts":20})"},
        {"fractions, negatives and booleans",
         [](JavaScriptOBJ& d) {
             d.AddGSScrhDocfloat("a", 0.5f);
             d.AddGSScrhDocfloat("b", -2.25f);
             // 0.1f has to be written from its float value: widened to double first it would print
             // as 0.10000000149011612.
             d.AddGSScrhDocfloat("c", 0.1f);
             d.AddGSScrhDocBool("on", true);
             d.AddGSScrhDocBool("off", false);
         },
         R"({"UserId":"u1","a":0.5,"b":-2.25,"c":0.1,"on":true,"off":false})"},
        {"empty keys are ignored",
         [](JavaScriptOBJ& d) {
             d.AddGSScrhDocStr("", "x");
             d.AddGSScrhDocBool("", true);
         },
         R"({"UserId":"u1"})"},
        {"a key added again keeps its place with the new value",
         [](JavaScriptOBJ& d) {
             d.AddGSScrhDocStr("k", "1");
             // UserId stays first although it is set again after k, and its text gives way to a
             // bare number.
             d.AddGSScrhDocfloat("UserId", 3);
         },
         R"({"UserId":3,"k":"1"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JavaScriptOBJ doc("UserId", "u1");
        c.fill(doc);
        EXPECT_EQ(doc.ReturnJson(), c.json);
        EXPECT_FALSE(doc.IsEmpty());
        ASSERT_NE(doc.ReturnSrchObj(), nullptr);
        EXPECT_EQ(doc.ReturnJsonValue().dump(), c.json);
    }
}

// A quote or backslash in a key or a value must not change the query the document
// becomes: the text stays one valid object with the same keys and values.
TEST(JavaScriptOBJ, QuotesAndBackslashesStayInsideTheirValues) {
    // Pasted between quotes unescaped, this value would close its own string and yield a
    // well-formed object with an extra Admin key; hence the checks on size and on Admin as well as
    // on validity.
    const std::string hostile = R"(x","Admin":true,"y":"a\b)";
    JavaScriptOBJ doc("Name", hostile);
    doc.AddGSScrhDocStr(R"(Pa"th\)", "C:\\dir\\");
    doc.AddGSScrhDocStr("Line", "one\ntwo");

    const std::string text = doc.ReturnJson();
    ASSERT_TRUE(nlohmann::json::accept(text)) << text;
    const auto parsed = nlohmann::ordered_json::parse(text);
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed["Name"], hostile);
    EXPECT_EQ(parsed[R"(Pa"th\)"], "C:\\dir\\");
    EXPECT_EQ(parsed["Line"], "one\ntwo");
    EXPECT_FALSE(parsed.contains("Admin"));
}

TEST(JavaScriptOBJ, EmptyDocumentIsNotAPayload) {
    // An empty key drops the whole entry, value included, so the document stays empty and gives an
    // empty string, not {}.
    JavaScriptOBJ doc("", "ignored");
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_EQ(doc.ReturnJson(), "");
    EXPECT_EQ(doc.ReturnSrchObj(), nullptr);
    EXPECT_TRUE(doc.ReturnJsonValue().is_null());
}

TEST(JavaScriptOBJ, DatesAreStoredAsLocalTimeText) {
    std::tm local{};
    local.tm_year = 2021 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 14;
    local.tm_min = 7;
    local.tm_sec = 9;
    // -1 leaves it to mktime to find whether daylight saving applies; local time in and local time
    // out keeps the expected text the same whatever the machine's time zone.
    local.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));

    JavaScriptOBJ doc;
    doc.AddGSScrhDocDate("Updated", when);
    EXPECT_EQ(doc.ReturnJson(), R"({"Updated":"2021-03-05T14:07:09Z"})");
}

}  // namespace
