#pragma once
// The texts the data explorer gets from the cloud and from export files, brought into the
// form its record lists read.
#include <string>
#include <string_view>

namespace reply_text {

// "" gives {"Results":null}; a text whose first 12 characters hold "Results" stays as it
// is; anything else (a bare array) is wrapped as {"Results": text}.
std::string ConvertJSON(std::string_view JSON);

// A level-state reply (a level-code to level-state object, bare or under "States" or
// "Results") as the bare object.
std::string LevelStatesObject(std::string_view JSON);

// A reply for a log line: replies may hold account details, so only their start is
// logged, with the full length.
std::string Excerpt(std::string_view text);

}  // namespace reply_text
