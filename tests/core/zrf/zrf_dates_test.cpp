#include "core/zrf/zrf_dates.h"

#include "engine/testing/harness.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using engine::Clock;

// A local wall-clock time, as the game's dates are.
Clock::time_point Local(int y, int mo, int d, int h, int mi, int s) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

class ZrfDatesTest : public ::testing::Test {
  protected:
    engine::testing::Harness h;  // fixes "now"
};

TEST_F(ZrfDatesTest, WritesLocalTimeWithALiteralZAndReadsItBack) {
    const auto t = Local(2021, 3, 5, 14, 7, 9);
    EXPECT_EQ(ZRF::X::DateToString(t), "2021-03-05T14:07:09Z");
    EXPECT_EQ(ZRF::X::StringToDate("2021-03-05T14:07:09Z"), t);
    // Fractions of a second are not part of the text.
    EXPECT_EQ(ZRF::X::DateToString(t + std::chrono::milliseconds(999)), "2021-03-05T14:07:09Z");
}

TEST_F(ZrfDatesTest, ReadsTheShortFormWithZeroSeconds) {
    EXPECT_EQ(ZRF::X::StringToDate("2021-03-05T14:07Z"), Local(2021, 3, 5, 14, 7, 0));
}

TEST_F(ZrfDatesTest, AnythingElseReadsAsAHundredYearsAgo) {
    const std::string now = ZRF::X::NowDateToString();
    const std::string farPast = std::to_string(std::stoi(now.substr(0, 4)) - 100) + now.substr(4);
    const char* texts[] = {
        "",
        "yesterday",
        "2021-3-05T14:07:09Z",    // one-digit month
        " 2021-03-05T14:07:09Z",  // leading blank
        "2021-03-05 14:07:09Z",   // no "T"
        "2021-03-05T14:07:09",    // no "Z"
        "2021-03-05T14:07:09+01:00",
        "2021-02-30T10:00:00Z",  // no such day
        "2021-13-01T10:00:00Z",  // no such month
        "2021-03-05T25:00:00Z",  // no such hour
        "2021-03-05T14:07",      // short form without "Z"
        "0001-01-01T00:00:00Z",  // outside the clock's range
        "9999-12-31T23:59:59Z",
    };
    for (const char* text : texts)
        EXPECT_EQ(ZRF::X::DateToString(ZRF::X::StringToDate(text)), farPast) << '"' << text << '"';
}

TEST_F(ZrfDatesTest, AddYearsKeepsTheCalendarDate) {
    EXPECT_EQ(ZRF::X::DateToString(ZRF::X::AddYears(Local(2024, 2, 29, 8, 0, 0), -1)),
              "2023-02-28T08:00:00Z");
    EXPECT_EQ(ZRF::X::DateToString(ZRF::X::AddYears(Local(2024, 7, 1, 23, 59, 59), -100)),
              "1924-07-01T23:59:59Z");
}

}  // namespace
