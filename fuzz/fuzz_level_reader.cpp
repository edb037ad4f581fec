// Level files come from the network: any text gives a level or the one error, never a crash,
// and a level that reads passes its own checks.
#include "play/level_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    levelobj level("fuzz", "fuzz.json");
    if (!ReadLevelJSON(text, level) && !CheckLevelForPlay(level).empty())
        std::abort();  // a level that reads must be playable
    return 0;
}
