#pragma once
// Every finished download counts in the player's pending increments (App::UDIA), which the
// running totals take over at their next commit.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace content {

// One more download of `size` units (bytes of a file, characters of a text): the count goes
// up by one, the kilobytes by size / 1000, and the increments are marked updated.
void CountDownload(std::int64_t size);
// Characters (code points) of UTF-8 text.
std::size_t Utf8Length(std::string_view text);

}  // namespace content
