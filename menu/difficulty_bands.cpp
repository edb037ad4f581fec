/*
 * Turns hexadecimal colour text into engine colours and picks one of three colour bands by a
 * difficulty number. Default passes four literals per band through hexToColor, so a mistyped
 * literal shows up at run time as a log warning and an opaque black shade, not as a build error.
 */
#include "menu/difficulty_bands.h"

#include "engine/core/hex.h"
#include "engine/core/log.h"

#include <string>

namespace {

constexpr engine::Color kFallback{0, 0, 0, 1};

BaseColorRange Band(const char* light, const char* norm, const char* dark, const char* title) {
    return {hexToColor(light), hexToColor(norm), hexToColor(dark), hexToColor(title)};
}

}  // namespace

const BaseColorRange& DifficultyBands::GetDifficultyBCR(int Diff) const {
    if (Diff == 3)
        return Yellow;
    if (Diff == 5)
        return Red;
    return Green;
}

DifficultyBands DifficultyBands::Default() {
    return {Band("C8F0C0", "3FA535", "1E6B18", "0F3A0C"),
            Band("FFF3B0", "E5B800", "8C7000", "4A3B00"),
            Band("FFC8C0", "D8362A", "84160F", "480904")};
}

engine::Color hexToColor(std::string_view hex) {
    std::string text(hex);
    // Searching again after each erase also removes repeated markers and markers in mid-text. The
    // length tests below must follow, since they count digits only.
    for (const char* cut : {"0x", "#"})
        for (std::size_t at; (at = text.find(cut)) != std::string::npos;)
            text.erase(at, std::string_view(cut).size());
    int bytes[4] = {0, 0, 0, 255};
    const bool withAlpha = text.size() == 8;
    if (text.size() < 6) {
        engine::Log::Warning("hexToColor: '{}' is not a colour", std::string(hex));
        return kFallback;
    }
    // Two digits make one channel: "E5" gives 14 * 16 + 5 = 229. Alpha keeps its preset 255 unless
    // exactly eight characters remain.
    for (int i = 0; i < (withAlpha ? 4 : 3); ++i) {
        const int hi = engine::HexValue(text[2 * i]), lo = engine::HexValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            engine::Log::Warning("hexToColor: '{}' is not a colour", std::string(hex));
            return kFallback;
        }
        bytes[i] = hi * 16 + lo;
    }
    return engine::Color::Rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
}
