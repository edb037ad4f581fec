#pragma once
// Splits a label's text into runs of one style each, as the window draws them: <b>, <i>,
// <color=#rrggbb[aa]> (or a colour name), <size=N> and <alpha=#aa> nest and close with their
// end tags; the interface's other known tags are dropped; anything else in angle brackets,
// unclosed tags included, is plain text. Without rich text the whole text is one run.
#include "engine/core/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;  // unset: the label's colour
    std::optional<float> size;   // unset: the label's size; pixels of the canvas (not scaled)
    std::optional<float> alpha;  // unset: 1
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Neighbouring runs of the same style are joined; empty runs are left out.
std::vector<TextRun> ParseRichText(std::string_view text, bool rich);

// "#rgb", "#rrggbb", "#rrggbbaa" or a common colour name ("red", "white", ...).
std::optional<Color> ParseColor(std::string_view text);

}  // namespace engine::sdl
