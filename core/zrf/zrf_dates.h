#pragma once
// The one place that writes and reads the date texts of every stored record. Dates are the
// local time as it stands, followed by a literal "Z" that carries no meaning: stored data
// and the server compare these texts, so the form must never change.
#include "engine/core/clock.h"

#include <string>
#include <string_view>

namespace ZRF::X {

inline constexpr std::string_view DateFormat = "yyyy-MM-ddTHH:mm:ssZ";
// A shorter form, still read (older records).
inline constexpr std::string_view DateFormatShort = "yyyy-MM-ddTHH:mmZ";

// dt as local time in DateFormat; fractions of a second are dropped.
std::string DateToString(engine::Clock::time_point dt);
// engine::Clock::Now() in DateFormat.
std::string NowDateToString();
// Reads DateFormat, else DateFormatShort (seconds 0). Anything else (empty, malformed,
// impossible dates such as 31 February, years the clock cannot hold, before 1678 or after
// 2262) reads as now minus 100 years: callers treat that
// as "long ago" and never see a failure.
engine::Clock::time_point StringToDate(std::string_view dt);

// The same calendar moment a number of years earlier or later (29 February becomes the
// 28th in a year without one).
engine::Clock::time_point AddYears(engine::Clock::time_point dt, int years);

}  // namespace ZRF::X
