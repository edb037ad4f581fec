#pragma once
// The main menu's three colour bands by difficulty (green, yellow, red), and the colour
// text reader the menu's looks are written in.
#include "core/app/app.h"

#include <string_view>

struct DifficultyBands {
    BaseColorRange Green, Yellow, Red;

    // 3: Yellow; 5: Red; any other value: Green.
    const BaseColorRange& GetDifficultyBCR(int Diff) const;

    // The menu's own bands.
    static DifficultyBands Default();
};

// "RRGGBB" or "RRGGBBAA" after any "0x" and "#" are taken out; alpha 255 without its two
// digits. Text with fewer than six hexadecimal digits, or other characters, gives opaque
// black rather than a colour read past the text.
engine::Color hexToColor(std::string_view hex);
