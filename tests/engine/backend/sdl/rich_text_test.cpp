// The window's reading of rich-text tags.
#include "engine/backend/sdl/rich_text.h"
#include "engine/testing/cases.h"

#include <gtest/gtest.h>

namespace {

using ::engine::testing::PrintTo;

using engine::Color;
using engine::sdl::ParseColor;
using engine::sdl::ParseRichText;
using engine::sdl::TextRun;

// Whatever a case leaves out stays plain: no bold or italic, and colour and size empty rather than
// set to a default value.
TextRun MakeRun(std::string text, bool bold = false, std::optional<Color> color = {},
                bool italic = false, std::optional<float> size = {}) {
    TextRun r;
    r.text = std::move(text);
    r.bold = bold;
    r.italic = italic;
    r.color = color;
    r.size = size;
    return r;
}

const Color kRed{1, 0, 0, 1};

struct Case {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};

class RichTextCases : public ::testing::TestWithParam<Case> {};

// Compares the whole list, so how the text is split counts too: dropped or rejected tags must not
// break a run, as "<u>under</u>line<br>" has to give the single run "underline".
TEST_P(RichTextCases, Runs) {
    EXPECT_EQ(ParseRichText(GetParam().text, true), GetParam().runs) << GetParam().text;
}

// The generator passed last names the tests, and googletest needs those names unique and made of
// letters, digits and underscores. In EndTagOutOfOrder, </b> also ends the <i> opened inside it,
// so y is plain and the late </i> adds no text.
INSTANTIATE_TEST_SUITE_P(
    SdlRichText, RichTextCases,
    ::testing::Values(
        Case{"Plain", "Hello world", {MakeRun("Hello world")}},
        Case{
            "Bold", "a <b>bold</b> word", {MakeRun("a "), MakeRun("bold", true), MakeRun(" word")}},
        Case{"Colour",
             "<color=#ff0000>red</color> rest",
             {MakeRun("red", false, kRed), MakeRun(" rest")}},
        Case{"QuotedColourName", "<color=\"red\">x</color>", {MakeRun("x", false, kRed)}},
        Case{"Nested",
             "<color=#ff0000>r<b>rb</b></color>",
             {MakeRun("r", false, kRed), MakeRun("rb", true, kRed)}},
        Case{"ItalicAndSize",
             "<i>i</i><size=30>big</size>",
             {MakeRun("i", false, {}, true), MakeRun("big", false, {}, false, 30.0f)}},
        // Not tags: a heart, an unclosed bracket, an unknown name, a bad colour.
        Case{"LiteralBrackets", "I <3 you <b", {MakeRun("I <3 you <b")}},
        Case{"UnknownTag", "<foo>x</foo>", {MakeRun("<foo>x</foo>")}},
        Case{"BadColourIsText", "<color=#zz0000>x", {MakeRun("<color=#zz0000>x")}},
        // Tags the window does not draw are dropped like the interface drops them.
        Case{"IgnoredTags", "<u>under</u>line<br>", {MakeRun("underline")}},
        // An end tag closes its own tag even when others opened inside it are still open.
        Case{"EndTagOutOfOrder", "<b><i>x</b>y</i>", {MakeRun("x", true, {}, true), MakeRun("y")}},
        Case{"OnlyTags", "<b></b>", {}}),
    ::engine::testing::CaseName());

// Empty input gives no runs at all, not one run with empty text.
TEST(SdlRichText, OffKeepsTagsAsText) {
    EXPECT_EQ(ParseRichText("<b>x</b>", false), std::vector<TextRun>{MakeRun("<b>x</b>")});
    EXPECT_TRUE(ParseRichText("", false).empty());
}

// Three digits are shorthand, each one doubled (f00 is ff0000); an eight-digit form ends in alpha,
// here hex 80 = 128.
TEST(SdlRichText, Colours) {
    EXPECT_EQ(ParseColor("#ff0000"), kRed);
    EXPECT_EQ(ParseColor("#f00"), kRed);
    EXPECT_EQ(ParseColor("#00ff0080"), (Color::Rgba8(0, 255, 0, 128)));
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(ParseColor("white"), (Color{1, 1, 1, 1}));
    // Wrong digit counts (0, 5, 7), a missing #, non-hex digits and an unknown name must each give
    // an empty result, not a fallback colour.
    for (const char* bad : {"", "#", "#12345", "#1234567", "ff0000", "#gg0000", "nocolour"})
        EXPECT_FALSE(ParseColor(bad)) << bad;
}

}  // namespace
