/*
 * Checks the text, number and file helpers of XMLFunctions against tables of inputs and against
 * real files. The text cases need no fixture; the file cases share one folder below the test data
 * directory and build their paths with P. Files are also made or inspected without the helpers, so
 * that an error in a helper is not hidden by another one. The last case switches the process-wide
 * platform and has to put it back.
 */
#include "data/content/xml_functions.h"

#include "content_test_env.h"
#include "core/zrf/zrf_dates.h"
#include "engine/core/device.h"

#include <chrono>

namespace {

using namespace content_test;

class XMLFunctionsTest : public ContentTest {
  protected:
    fs::path dir = h.dataDir() / "x";
    XMLFunctionsTest() { fs::create_directories(dir); }
    std::string P(const char* name) const { return (dir / name).string(); }
};

TEST(XMLFunctionsText, RemoveStrEndCommaDropsOnlyOneTrailingComma) {
    // The comma in front stays, and "1,2,," keeps one of its two, so stripping all trailing commas
    // would fail here.
    const std::pair<const char*, const char*> cases[] = {
        {"1,2,3,", "1,2,3"}, {",1,2,", ",1,2"}, {"1,2,,", "1,2,"},
        {"1,2", "1,2"},      {"", ""},          {",", ""},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(XMLFunctions::RemoveStrEndComma(in), out) << in;
}

TEST(XMLFunctionsText, ConvertStringToIntTruncatesTowardZero) {
    // Both 3.9 and -3.9 move toward zero; rounding would give 4 and flooring -4. "1e3" has to be
    // read as a floating-point number, since stopping at the letter would give 1. Text without a
    // number gives 0, and 1e40 is held at the largest 32-bit int.
    const std::pair<const char*, int> cases[] = {
        {"42", 42}, {"3.9", 3}, {"-3.9", -3}, {"1e3", 1000}, {" 7", 7},
        {"abc", 0}, {"", 0},    {"0.5", 0},   {"-0.5", 0},   {"1e40", 2147483647},
    };
    XMLFunctions x;
    for (auto [in, out] : cases)
        EXPECT_EQ(x.ConvertStringToInt(in), out) << in;
}

TEST(XMLFunctionsText, GetTextWithoutBOMDecodesByTheMark) {
    // "hé€" in each encoding; the text comes back as UTF-8 without its mark.
    const std::string expected = "h\xC3\xA9\xE2\x82\xAC";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // The UTF-32 little-endian mark begins with FF FE, the whole UTF-16 little-endian mark, so the
    // longer one must be tried first.
    const Case cases[] = {
        {"utf-8 with mark", {0xEF, 0xBB, 0xBF, 'h', 0xC3, 0xA9, 0xE2, 0x82, 0xAC}},
        {"utf-8 without mark", {'h', 0xC3, 0xA9, 0xE2, 0x82, 0xAC}},
        {"utf-16 le", {0xFF, 0xFE, 'h', 0, 0xE9, 0, 0xAC, 0x20}},
        {"utf-16 be", {0xFE, 0xFF, 0, 'h', 0, 0xE9, 0x20, 0xAC}},
        {"utf-32 le", {0xFF, 0xFE, 0, 0, 'h', 0, 0, 0, 0xE9, 0, 0, 0, 0xAC, 0x20, 0, 0}},
        {"utf-32 be", {0, 0, 0xFE, 0xFF, 0, 0, 0, 'h', 0, 0, 0, 0xE9, 0, 0, 0x20, 0xAC}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XMLFunctions::GetTextWithoutBOM(c.bytes), expected) << c.name;
    // A pair of UTF-16 surrogates is one character.
    const std::vector<std::uint8_t> smiley{0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE};
    EXPECT_EQ(XMLFunctions::GetTextWithoutBOM(smiley), "\xF0\x9F\x98\x80");
}

TEST_F(XMLFunctionsTest, FilesAreWrittenReadMeasuredAndDeleted) {
    const std::string f = P("t.txt");
    EXPECT_FALSE(XMLFunctions::LocalFileExists(f));
    EXPECT_EQ(XMLFunctions::ReadTextFile(f), "");
    EXPECT_EQ(XMLFunctions::LocalFileSize(f), 0);
    XMLFunctions::DeleteFile(f);  // a missing file is skipped

    XMLFunctions::SaveTextFile(f, "first, longer text");
    // The second text is shorter, so anything left of the first would show in the text and in the
    // size of 6.
    XMLFunctions::SaveTextFile(f, "second");
    EXPECT_TRUE(XMLFunctions::LocalFileExists(f));
    EXPECT_EQ(XMLFunctions::ReadTextFile(f), "second");
    EXPECT_EQ(XMLFunctions::LocalFileSize(f), 6);
    EXPECT_FALSE(XMLFunctions::LocalFileExists(P(".")));  // a folder is not a file

    XMLFunctions::DeleteFile(f);
    EXPECT_FALSE(fs::exists(f));
}

TEST_F(XMLFunctionsTest, LocalFileDateTimeGivesTheEarlierOrLaterTimeOrLongAgo) {
    using namespace std::chrono;
    // The allowance of a second covers the time that passes between the two readings of the clock.
    const auto longAgo = ZRF::X::AddYears(engine::Clock::Now(), -100);
    EXPECT_LT(XMLFunctions::LocalFileDateTime(P("missing"), true) - longAgo, seconds(1));

    const std::string f = P("dated.txt");
    WriteAll(f, "x");
    // Written long before it was made here: the last write is now the earlier time.
    const auto written = fs::file_time_type::clock::now() - hours(24 * 365 * 20);
    fs::last_write_time(f, written);
    const auto writtenSys =
        time_point_cast<system_clock::duration>(fs::file_time_type::clock::to_sys(written));
    const auto earlier = XMLFunctions::LocalFileDateTime(f, false);
    const auto later = XMLFunctions::LocalFileDateTime(f, true);
    EXPECT_LT(abs(earlier - writtenSys), milliseconds(1));
    EXPECT_GE(later, earlier);
}

TEST_F(XMLFunctionsTest, TheWebPlayerHasNoLocalFiles) {
    const std::string f = P("there.txt");
    WriteAll(f, "abc");
    auto& info = engine::Device::mutableInfo();
    // The EXPECT checks carry on after a failure, so the platform is restored below; an ASSERT
    // would return early and leave later tests on the web platform.
    const auto saved = info.platform;
    info.platform = engine::RuntimePlatform::WebGLPlayer;
    EXPECT_FALSE(XMLFunctions::LocalFileExists(f));
    EXPECT_EQ(XMLFunctions::ReadTextFile(f), "");
    EXPECT_EQ(XMLFunctions::LocalFileSize(f), 0);
    XMLFunctions::DeleteFile(f);
    XMLFunctions::SaveTextFile(P("new.txt"), "x");
    info.platform = saved;
    // Shows that the delete and the save above did nothing.
    EXPECT_EQ(ReadAll(f), "abc");
    EXPECT_FALSE(fs::exists(P("new.txt")));
}

}  // namespace
