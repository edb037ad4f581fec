// The engine's JSON utility on records of every field kind it handles: any text reads or
// gives an error value, and what reads is written back as text that reads the same.
#include "engine/json/json.h"
#include "tests/engine/json/records.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = engine::json::FromJson<records::Profile>(text);
    if (!read.ok())
        return 0;
    const std::string written = engine::json::ToJson(read.value());
    auto again = engine::json::FromJson<records::Profile>(written);
    if (!again.ok() || engine::json::ToJson(again.value()) != written)
        std::abort();  // written text must read back to the same record
    return 0;
}
