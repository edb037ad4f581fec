#pragma once
// Shortened texts for logs and error records: replies and sections can be long and hold
// the player's data, so only their start is ever logged.
#include <cstddef>
#include <string>
#include <string_view>

namespace cloud_client {

// The first `max` characters of UTF-8 text (never a broken character at the end).
std::string FirstChars(std::string_view text, std::size_t max);
// FirstChars with "..." added when something was cut off: the form logs use.
std::string Excerpt(std::string_view text, std::size_t max = 100);

}  // namespace cloud_client
