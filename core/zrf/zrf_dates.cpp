#include "core/zrf/zrf_dates.h"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <optional>

namespace ZRF::X {
namespace {

using namespace std::chrono;

std::tm LocalTm(system_clock::time_point at, system_clock::duration* fraction = nullptr) {
    const auto whole = floor<seconds>(at);
    if (fraction)
        *fraction = at - whole;
    const std::time_t t = system_clock::to_time_t(whole);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

// The local time tm names, or none when mktime had to move it (an impossible date).
std::optional<system_clock::time_point> FromLocalTm(std::tm tm) {
    const std::tm asked = tm;
    tm.tm_isdst = -1;
    errno = 0;
    const std::time_t t = std::mktime(&tm);
    // -1 is also a real instant (one second before 1970 UTC); only errno tells them apart.
    if (t == static_cast<std::time_t>(-1) && errno != 0)
        return std::nullopt;
    if (tm.tm_year != asked.tm_year || tm.tm_mon != asked.tm_mon || tm.tm_mday != asked.tm_mday)
        return std::nullopt;
    // The clock counts nanoseconds in 64 bits: about the years 1678 to 2262.
    constexpr auto kMin = duration_cast<seconds>(system_clock::duration::min()).count() + 1;
    constexpr auto kMax = duration_cast<seconds>(system_clock::duration::max()).count() - 1;
    if (t < kMin || t > kMax)
        return std::nullopt;
    return system_clock::from_time_t(t);
}

// The text has the exact shape of the pattern: a digit for every letter of y M d H m s,
// the other characters literally. strptime alone would also take one-digit fields and
// leading blanks, which the stored form never has.
bool HasShape(std::string_view text, std::string_view pattern) {
    if (text.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char p = pattern[i];
        const bool digit = p == 'y' || p == 'M' || p == 'd' || p == 'H' || p == 'm' || p == 's';
        if (digit ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != p)
            return false;
    }
    return true;
}

std::optional<system_clock::time_point> Read(std::string_view text, std::string_view pattern,
                                             const char* strptimeFormat) {
    if (!HasShape(text, pattern))
        return std::nullopt;
    const std::string copy(text);
    std::tm tm{};
    const char* end = strptime(copy.c_str(), strptimeFormat, &tm);
    if (end == nullptr || *end != '\0' || tm.tm_year + 1900 < 1)
        return std::nullopt;
    return FromLocalTm(tm);
}

}  // namespace

std::string DateToString(engine::Clock::time_point dt) {
    const std::tm tm = LocalTm(dt);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", tm.tm_year + 1900, tm.tm_mon + 1,
                       tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::string NowDateToString() {
    return DateToString(engine::Clock::Now());
}

engine::Clock::time_point StringToDate(std::string_view dt) {
    if (auto full = Read(dt, DateFormat, "%Y-%m-%dT%H:%M:%SZ"))
        return *full;
    if (auto shortForm = Read(dt, DateFormatShort, "%Y-%m-%dT%H:%MZ"))
        return *shortForm;
    return AddYears(engine::Clock::Now(), -100);
}

engine::Clock::time_point AddYears(engine::Clock::time_point dt, int years) {
    system_clock::duration fraction{};
    std::tm tm = LocalTm(dt, &fraction);
    tm.tm_year += years;
    if (tm.tm_mon == 1 && tm.tm_mday == 29) {
        const int y = tm.tm_year + 1900;
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        if (!leap)
            tm.tm_mday = 28;
    }
    auto moved = FromLocalTm(tm);
    // Only a date mktime cannot hold ends here; keep the distance in plain days then.
    if (!moved)
        return dt + years * days(365);
    return *moved + fraction;
}

}  // namespace ZRF::X
